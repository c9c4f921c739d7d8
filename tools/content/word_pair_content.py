#!/usr/bin/env python3
"""Writes the word and text-pair levels whose lists follow a rule.

The word levels (assets/levels/words/QM_GameWord*.json and the lists under assets/words/):
numbers into words, numbers from smallest to largest and from largest to smallest, answers from
smallest to largest, and solved questions rebuilt word by word. The text-pair levels
(assets/levels/matching/QM_GameTextText2..5.json): 12-hour and 24-hour times, equal fractions
(pie and bar pictures drawn by tools/pictures/make_pictures.py, named by their simplest
fraction, written and checked here too), equal percentages, and questions with their answers. The months-and-days level is
written by hand and is not touched here.

Every list is drawn from a fixed seed, so a run writes the same files; `--check` compares the
committed files with what a run would write and fails on any difference (a test runs it).

Rules every entry keeps, so that the games can be won and only the intended answer counts:
- A word entry is a sentence of at most MAX_TILES tiles (the grid's rows) of distinct tiles, and
  no other order of its tiles reads the same once the tiles are joined without spaces (the word
  game compares the joined text). A tile that holds a sum keeps its inner spaces as no-break
  spaces, so the game sees it as one tile.
- Sizes of a word level run without a gap from the smallest (the game ends at a missing size).
- In a pair level every first text and every partner is unique, and the last level of a pair
  game holds more than one pair.
- A level shows no number past its school year's range (Year 1 within 100, Year 2 within 1 000,
  Year 3 within 10 000, Year 4 within 100 000, Year 5 within 1 000 000).
- The model of the pupil's and the slow pupil's games reaches each level's threshold often
  enough that the played check (ten of ten, eight of ten) has room to spare.

Run from the repository root:  python3 tools/content/word_pair_content.py [--check] [--scores]
"""

import argparse
import itertools
import json
import os
import random
import re
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "pictures"))
import make_pictures  # noqa: E402  (the pictures' own drawing, beside this tool)

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
ASSETS = os.path.join(ROOT, "assets")
SEED = 19
MAX_TILES = 6
NBSP = "\u00a0"
MINUS = "\u2212"
TIMES = "\u00d7"
DIVIDE = "\u00f7"

# ---- Malay number words, as Malaysian schools write them ----
ONES = ["kosong", "satu", "dua", "tiga", "empat", "lima", "enam", "tujuh", "lapan", "sembilan"]


def words_below_thousand(n):
    parts = []
    hundreds, rest = divmod(n, 100)
    if hundreds:
        parts.append("seratus" if hundreds == 1 else ONES[hundreds] + " ratus")
    if rest == 10:
        parts.append("sepuluh")
    elif rest == 11:
        parts.append("sebelas")
    elif 12 <= rest <= 19:
        parts.append(ONES[rest - 10] + " belas")
    elif rest >= 20:
        tens, ones = divmod(rest, 10)
        parts.append(ONES[tens] + " puluh" + (" " + ONES[ones] if ones else ""))
    elif rest:
        parts.append(ONES[rest])
    return " ".join(parts)


def number_words(n):
    if n == 0:
        return "kosong"
    thousands, rest = divmod(n, 1000)
    parts = []
    if thousands:
        parts.append("seribu" if thousands == 1 else words_below_thousand(thousands) + " ribu")
    if rest:
        parts.append(words_below_thousand(rest))
    return " ".join(parts)


# ---- word entries ----
def tiles(entry):
    return entry.split(" ")


def one_reading(entry):
    """True when the tiles are distinct and no other order of them reads the same joined."""
    pieces = tiles(entry)
    if len(set(pieces)) != len(pieces) or len(pieces) > MAX_TILES:
        return False
    joined = "".join(pieces)
    return sum(1 for order in itertools.permutations(pieces) if "".join(order) == joined) == 1


def pick_by_size(rng, candidates, sizes, per_size):
    """`per_size` entries of each size in `sizes`, drawn from the candidates that read one way."""
    by_size = {size: [] for size in sizes}
    for entry in candidates:
        size = len(tiles(entry["word"]))
        if size in by_size and one_reading(entry["word"]) and entry not in by_size[size]:
            by_size[size].append(entry)
    chosen = []
    for size in sizes:
        pool = by_size[size]
        if len(pool) < per_size:
            sys.exit(f"only {len(pool)} entries of {size} tiles")
        chosen.extend(rng.sample(pool, per_size))
    return chosen


def numbers_into_words(rng):
    """Year 1: the numbers to 100 whose names take two and three words."""
    candidates = [{"word": number_words(n), "textHint": str(n)} for n in range(12, 100)]
    return pick_by_size(rng, candidates, [2, 3], 8)


def number_orderings(rng, descending):
    """Year 1: sets of whole numbers up to 100 that share digits, so that place value decides."""
    candidates = []
    for size in (3, 4, 5):
        for _ in range(400):
            digits = rng.sample(range(1, 10), 3)
            pool = sorted({int("".join(map(str, p))) for p in itertools.permutations(digits, 2)} |
                          {rng.randint(10, 99) for _ in range(3)} | {digits[0], digits[1] * 10})
            values = sorted(rng.sample(pool, size), reverse=descending)
            candidates.append({"word": " ".join(map(str, values)),
                               "textHint": "besar \u2192 kecil" if descending else "kecil \u2192 besar"})
    return pick_by_size(rng, candidates, [3, 4, 5], 6)


def expression(rng):
    """A Year 1 sum or difference within 100, and its value."""
    if rng.random() < 0.5:
        a, b = rng.randint(2, 40), rng.randint(2, 40)
        return f"{a} + {b}", a + b
    a = rng.randint(10, 60)
    b = rng.randint(2, a - 1)
    return f"{a} {MINUS} {b}", a - b


def answer_orderings(rng):
    candidates = []
    for size in (3, 4, 5):
        for _ in range(400):
            chosen = {}
            while len(chosen) < size:
                text, value = expression(rng)
                if value not in chosen:
                    chosen[value] = text
            order = sorted(chosen)
            candidates.append({"word": " ".join(chosen[v].replace(" ", NBSP) for v in order),
                               "textHint": "kecil \u2192 besar"})
    return pick_by_size(rng, candidates, [3, 4, 5], 6)


def solved_questions(rng):
    """Year 1 worked sentences of adding and subtracting: in numerals ("12 − 5 = 7", five tiles),
    then in words with one-word numbers ("sembilan tolak empat sama dengan lima", six tiles). The
    hint shows the question; the game takes any true order of the tiles as well ("5 + 3 = 8" for
    "3 + 5 = 8")."""
    signs = {"+": ("+", "tambah"), "-": (MINUS, "tolak"), "x": (TIMES, "darab"), "/": (DIVIDE, "bahagi")}

    def fact(kind, top):
        if kind == "+":
            a, b = rng.randint(1, top), rng.randint(1, top)
            return a, b, a + b
        if kind == "-":
            a = rng.randint(2, 2 * top)
            b = rng.randint(1, a - 1)
            return a, b, a - b
        if kind == "x":
            a, b = rng.randint(2, top), rng.randint(2, top)
            return a, b, a * b
        b, c = rng.randint(2, top), rng.randint(2, top)
        return b * c, b, c

    candidates = []
    for _ in range(600):
        kind = rng.choice("+-")
        a, b, c = fact(kind, 9)
        sign, word = signs[kind]
        candidates.append({"word": f"{a} {sign} {b} = {c}", "textHint": f"{a} {sign} {b} = ?"})
        a, b, c = fact(kind, 5)
        if max(a, b, c) <= 11 and min(a, b, c) >= 1:
            candidates.append({"word": f"{number_words(a)} {word} {number_words(b)} sama dengan "
                                       f"{number_words(c)}",
                               "textHint": f"{a} {sign} {b} = ?"})
    return pick_by_size(rng, candidates, [5, 6], 6)


# ---- text pairs ----
def twelve_hour(hour, minute):
    """The 12-hour time as Malaysian schools write it ("3.15 petang"), or none for the times
    whose part of the day is not agreed (around noon, midnight and dusk) and the small hours."""
    if 6 <= hour <= 11:
        part = "pagi"
    elif 13 <= hour <= 17:
        part = "petang"
    elif 20 <= hour <= 23:
        part = "malam"
    else:
        return None
    shown = hour if hour <= 12 else hour - 12
    return f"{shown}.{minute:02d} {part}"


def times(rng):
    """Year 3's first times in the 24-hour system: the whole and the half hours."""
    slots = [(h, m) for h in range(24) for m in (0, 30) if twelve_hour(h, m)]
    chosen = rng.sample(slots, 16)
    return [{"firstText": twelve_hour(h, m), "secondText": f"jam {h:02d}{m:02d}"} for h, m in chosen]


def percentages(rng):
    """Year 3's percentages: a percentage is so many hundredths; the tens also as tenths."""
    pairs = []
    for percent in rng.sample([1, 5, 10, 15, 20, 25, 30, 40, 45, 50, 60, 70, 75, 80, 90, 99], 14):
        partner = f"{percent // 10}/10" if percent % 10 == 0 and rng.random() < 0.5 else f"{percent}/100"
        pairs.append({"firstText": f"{percent}%", "secondText": partner})
    return pairs


def questions_and_answers(rng):
    pairs, answers = [], set()
    kinds = "+-x/" * 4
    for kind in kinds:
        while True:
            # Year 2: sums and differences within 100, the tables 2, 3, 4, 5 and 10.
            if kind == "+":
                a, b = rng.randint(11, 60), rng.randint(5, 39)
                question, answer = f"{a} + {b}", a + b
            elif kind == "-":
                a = rng.randint(30, 99)
                b = rng.randint(5, a - 5)
                question, answer = f"{a} {MINUS} {b}", a - b
            elif kind == "x":
                a, b = rng.choice([2, 3, 4, 5, 10]), rng.randint(2, 10)
                question, answer = f"{a} {TIMES} {b}", a * b
            else:
                b, c = rng.choice([2, 3, 4, 5, 10]), rng.randint(2, 10)
                question, answer = f"{b * c} {DIVIDE} {b}", c
            if answer not in answers and all(p["firstText"] != question for p in pairs):
                break
        answers.add(answer)
        pairs.append({"firstText": question, "secondText": str(answer)})
    return pairs


# ---- level descriptions ----
def word_level(scene, year, topic, title, how_to, caption, list_name, entries, settings):
    level = {"scene": scene, "year": year, "topic": topic, "title": title, "howTo": how_to,
             "hintCaption": caption, "list": f"words/{list_name}.json"}
    level.update(settings)
    return {f"levels/words/{scene}.json": level, f"words/{list_name}.json": {"entries": entries}}


def pair_level(scene, year, topic, label, title, settings, pairs=(), pictures=()):
    level = {"scene": scene, "year": year, "topic": topic, "label": label, "title": title,
             "kind": "ImageText" if pictures else "TextText"}
    level.update(settings)
    level["pairs"] = list(pairs)
    level["pictures"] = list(pictures)
    return {f"levels/matching/{scene}.json": level}


WORD_SETTINGS = {"timeBonusPerLevel": 30, "wordsPerLevel": 5, "lettersIncrease": 1,
                 "showHintAtStart": True, "randomizeList": True}


def files():
    rng = random.Random(SEED)
    pictures = make_pictures.equal_fractions()
    out = {}
    out.update(word_level(
        "QM_GameWord", 1, "Nombor bulat hingga 100: menulis nombor dalam perkataan", "Nombor dalam Perkataan",
        "Ketik satu petak, kemudian petak lain untuk menukar tempatnya. Susun perkataan supaya sama dengan nombor.",
        "Susun perkataan untuk nombor ini:", "nombor-dalam-perkataan", numbers_into_words(rng),
        dict(WORD_SETTINGS, time=240, wordsPerLevel=7, bonusPerLevel=150)))
    out.update(word_level(
        "QM_GameWord2", 1, "Nombor bulat hingga 100: menyusun nombor tertib menaik", "Susun Menaik",
        "Ketik dua petak untuk menukar tempatnya. Susun nombor dari nilai terkecil ke nilai terbesar.",
        "Dari nilai terkecil ke terbesar:", "nombor-menaik", number_orderings(rng, False),
        dict(WORD_SETTINGS, time=240, bonusPerLevel=150)))
    out.update(word_level(
        "QM_GameWord3", 1, "Nombor bulat hingga 100: menyusun nombor tertib menurun", "Susun Menurun",
        "Ketik dua petak untuk menukar tempatnya. Susun nombor dari nilai terbesar ke nilai terkecil.",
        "Dari nilai terbesar ke terkecil:", "nombor-menurun", number_orderings(rng, True),
        dict(WORD_SETTINGS, time=240, bonusPerLevel=150)))
    out.update(word_level(
        "QM_GameWord4", 1, "Tambah dan tolak dalam lingkungan 100: membanding nilai jawapan", "Susun Jawapan",
        "Kira jawapan setiap soalan. Susun soalan dari jawapan terkecil ke jawapan terbesar.",
        "Dari jawapan terkecil ke terbesar:", "jawapan-menaik", answer_orderings(rng),
        dict(WORD_SETTINGS, time=300, bonusPerLevel=150)))
    out.update(word_level(
        "QM_GameWord5", 1, "Tambah dan tolak: menulis ayat matematik", "Selesaikan Soalan",
        "Selesaikan soalan. Susun petak supaya menjadi ayat matematik yang lengkap.",
        "Selesaikan soalan ini:", "soalan-diselesaikan", solved_questions(rng),
        dict(WORD_SETTINGS, time=360, bonusPerLevel=200)))
    out.update(pair_level(
        "QM_GameTextText2", 3, "Masa dan waktu: sistem 12 jam dan sistem 24 jam", "Sistem 24 Jam",
        "Padankan waktu dengan sistem 24 jam",
        {"time": 200, "pairsPerLevel": 4, "increase": 2, "maximum": 6, "bonusPerPair": 200},
        pairs=times(rng)))
    out.update(pair_level(
        "QM_GameTextText3", 3, "Pecahan: pecahan setara", "Pecahan Setara",
        "Padankan gambar dengan pecahan setara",
        {"time": 200, "pairsPerLevel": 3, "increase": 1, "maximum": 4, "bonusPerPair": 250},
        pictures=sorted(pictures)))
    out.update(pair_level(
        "QM_GameTextText4", 3, "Peratus: peratus dan pecahan perseratus yang sama nilai", "Peratus",
        "Padankan peratus dengan nilai yang sama",
        {"time": 200, "pairsPerLevel": 4, "increase": 2, "maximum": 6, "bonusPerPair": 200},
        pairs=percentages(rng)))
    out.update(pair_level(
        "QM_GameTextText5", 2, "Tambah, tolak, darab dan bahagi: soalan dan jawapan", "Soalan dan Jawapan",
        "Padankan soalan dengan jawapannya",
        {"time": 200, "pairsPerLevel": 4, "increase": 2, "maximum": 6, "bonusPerPair": 150},
        pairs=questions_and_answers(rng)))
    made = {path: json.dumps(content, ensure_ascii=False, indent=4) + "\n" for path, content in out.items()}
    made.update(pictures)
    return made


# ---- scores: the perfect game and the demo's two paces ----
# The pupil is right four times in five at two to three seconds a tap, the slow pupil three
# times in four at about three seconds a tap.
PACES = {"pupil": (0.8, 2.5), "slow": (0.75, 3.0)}
# Shares of model games that must reach the threshold, so that ten played games pass ten of ten
# (the pupil) and eight of ten (the slow pupil) with room to spare.
MODEL_NEED = {"pupil": 0.99, "slow": 0.95}
MODEL_RUNS = 200
SWAP_ANIMATION = 0.4
WORD_SPAWN = 0.5
WORD_CHECK = 0.2
LEVEL_UP_PAUSE = 0.2
PAIR_LEVEL_UP = 0.5
WRONG_PAIR = 3.0
# The highest score a level must reach on any screen that lists it; the last level of every
# screen it stands on opens nothing.
THRESHOLDS = {"QM_GameWord": 1500, "QM_GameWord2": 1500, "QM_GameWord3": 1500, "QM_GameWord4": 1500,
              "QM_GameWord5": 1500, "QM_GameTextText": 2000, "QM_GameTextText2": 2400,
              "QM_GameTextText3": 2000, "QM_GameTextText4": 2000}
HAND_WRITTEN_LEVELS = ["levels/matching/QM_GameTextText.json"]


def word_game(level, entries, rng, pace):
    """The word game by its rules: sizes from the smallest, `wordsPerLevel` entries a size, the
    countdown stopped over level-ups and growing at each. The pupil swaps the first tile out of
    place into place, or (when its pace errs) two tiles at random."""
    right, tap = PACES[pace] if pace else (1.0, 0.05)
    sizes = {}
    for entry in entries:
        sizes.setdefault(len(tiles(entry["word"])), []).append(entry)
    for pool in sizes.values():
        rng.shuffle(pool)
    size, left, score = min(sizes), level["time"], 0
    while size in sizes:
        for entry in sizes[size][:level["wordsPerLevel"]]:
            order = tiles(entry["word"])
            shown = order[:]
            while shown == order:
                rng.shuffle(shown)
            left -= WORD_SPAWN
            while shown != order:
                if rng.random() > right:
                    i, j = rng.sample(range(len(shown)), 2)
                else:
                    i = next(k for k in range(len(shown)) if shown[k] != order[k])
                    j = shown.index(order[i])
                shown[i], shown[j] = shown[j], shown[i]
                left -= 2 * tap + SWAP_ANIMATION
                if left <= 0:
                    return score
            score += level["bonusPerLevel"]
            left -= WORD_CHECK
        left += level["timeBonusPerLevel"]
        size += level["lettersIncrease"]
    return score


def pair_game(level, rng, pace):
    right, tap = PACES[pace] if pace else (1.0, 0.1)
    total = len(level["pairs"]) + len(level["pictures"])
    count, done, left, score = level["pairsPerLevel"], 0, level["time"], 0
    while done < total:
        for _ in range(min(count, total - done)):
            while rng.random() > right:
                left -= 2 * tap + WRONG_PAIR
            left -= 2 * tap
            if left <= 0:
                return score
            score += level["bonusPerPair"]
        done += min(count, total - done)
        left -= PAIR_LEVEL_UP
        count = min(count + level["increase"], level["maximum"])
    return score


def level_sizes(level):
    """The number of pairs of each level of a pair game, in order."""
    total = len(level["pairs"]) + len(level["pictures"])
    count, sizes = level["pairsPerLevel"], []
    while total > 0:
        sizes.append(min(count, total))
        total -= sizes[-1]
        count = min(count + level["increase"], level["maximum"])
    return sizes


def scores(made):
    """Per level: the perfect score and, per pace, the model games' scores, lowest first."""
    rows = []
    texts = dict(made)
    for path in HAND_WRITTEN_LEVELS:
        with open(os.path.join(ASSETS, path), encoding="utf-8") as f:
            texts[path] = f.read()
    for path, text in sorted(texts.items()):
        if not path.startswith("levels/"):
            continue
        level = json.loads(text)
        if path.startswith("levels/words/"):
            entries = json.loads(texts[level["list"]])["entries"]
            play = lambda rng, pace: word_game(level, [dict(e) for e in entries], rng, pace)
        else:
            play = lambda rng, pace: pair_game(level, rng, pace)
        perfect = play(random.Random(0), None)
        runs = {pace: sorted(play(random.Random(seed), pace) for seed in range(MODEL_RUNS)) for pace in PACES}
        rows.append((level["scene"], level, perfect, runs))
    return rows


# The largest number a level of each school year may show (Year 6 goes beyond a million).
YEAR_RANGE = {1: 100, 2: 1000, 3: 10000, 4: 100000, 5: 1000000, 6: None}


def shown_texts(level, texts):
    """What a level shows the pupil: its entries and hints, or its pairs' texts."""
    if "list" in level:
        return [t for e in json.loads(texts[level["list"]])["entries"] for t in (e["word"], e.get("textHint") or "")]
    return [t for p in level["pairs"] for t in (p["firstText"], p["secondText"])] + list(level["pictures"])


def rule_breaks(made):
    """Levels that show a number past their year's range or an entry or pair twice, whose model
    games fall short of their threshold too often, or whose pair game ends with a level of a
    single pair."""
    problems = []
    for scene, level, perfect, runs in scores(made):
        texts = dict(made)
        if "list" in level:
            words = [e["word"] for e in json.loads(texts[level["list"]])["entries"]]
        else:
            words = [p["firstText"] for p in level["pairs"]] + [p["secondText"] for p in level["pairs"]]
        if len(set(words)) != len(words):
            problems.append(f"{scene}: an entry or pair text twice")
        top = YEAR_RANGE[level["year"]]
        past = [int(n) for text in shown_texts(level, texts) for n in re.findall(r"\d+", text.replace(NBSP, ""))
                if top is not None and int(n) > top]
        if past:
            problems.append(f"{scene} (Year {level['year']}): {past[0]} past {top}")
        if "pairsPerLevel" in level and level_sizes(level)[-1] < 2:
            problems.append(f"{scene}: its last level holds one pair")
        threshold = THRESHOLDS.get(scene)
        if threshold is None:
            continue
        for pace, scored in runs.items():
            reached = sum(s >= threshold for s in scored) / len(scored)
            if reached < MODEL_NEED[pace]:
                problems.append(f"{scene}: the {pace} pace reaches {threshold} in {reached:.0%} of model games")
    return problems


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="fail when a committed file differs or a level breaks a rule")
    parser.add_argument("--scores", action="store_true", help="print the perfect score and each pace's model games")
    args = parser.parse_args()
    made = files()
    if args.scores:
        for scene, level, perfect, runs in scores(made):
            threshold = THRESHOLDS.get(scene)
            line = f"{scene:18} threshold {threshold or '-':>5}  perfect {perfect:5}"
            for pace, scored in runs.items():
                reached = sum(s >= threshold for s in scored) / len(scored) if threshold else 1
                line += f"  {pace}: lowest {scored[0]:5}, tenth {scored[len(scored) // 10]:5}, {reached:.0%} reach it"
            print(line)
        return 0
    problems = rule_breaks(made)
    if problems:
        print("Levels that break the rules:\n  " + "\n  ".join(problems))
        return 1
    differ = []
    for path, text in made.items():
        full = os.path.join(ASSETS, path)
        if args.check:
            try:
                with open(full, encoding="utf-8") as f:
                    if f.read() != text:
                        differ.append(path)
            except OSError:
                differ.append(path)
        else:
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w", encoding="utf-8") as f:
                f.write(text)
    if differ:
        print("differs from what tools/content/word_pair_content.py writes: " + ", ".join(differ))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
