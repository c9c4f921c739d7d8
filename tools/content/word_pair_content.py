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
- In a pair level every first text and every partner is unique.

Run from the repository root:  python3 tools/content/word_pair_content.py [--check] [--scores]
"""

import argparse
import fractions
import itertools
import json
import os
import random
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
    candidates = [{"word": number_words(n), "textHint": str(n)} for n in range(12, 1000)]
    return pick_by_size(rng, candidates, [2, 3, 4, 5], 8)


def number_orderings(rng, descending):
    """Sets of whole numbers up to 1000 that share digits, so that place value decides."""
    candidates = []
    for size in (3, 4, 5):
        for _ in range(400):
            digits = rng.sample(range(1, 10), 3)
            pool = sorted({int("".join(map(str, p))) for p in itertools.permutations(digits)} |
                          {rng.randint(100, 999) for _ in range(3)} |
                          {int(f"{digits[0]}{digits[1]}"), int(f"{digits[1]}0{digits[2]}")})
            values = sorted(rng.sample(pool, size), reverse=descending)
            candidates.append({"word": " ".join(map(str, values)),
                               "textHint": "besar \u2192 kecil" if descending else "kecil \u2192 besar"})
    return pick_by_size(rng, candidates, [3, 4, 5], 6)


def expression(rng):
    """A sum, difference or product of the Year 2 and Year 3 facts, and its value."""
    kind = rng.choice("+-x")
    if kind == "+":
        a, b = rng.randint(2, 30), rng.randint(2, 30)
        return f"{a} + {b}", a + b
    if kind == "-":
        a = rng.randint(10, 50)
        b = rng.randint(2, a - 1)
        return f"{a} {MINUS} {b}", a - b
    a, b = rng.randint(2, 10), rng.choice([2, 3, 4, 5, 10])
    return f"{a} {TIMES} {b}", a * b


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
    """Worked sentences: in numerals ("12 − 5 = 7", five tiles), then in words with one-word
    numbers ("sembilan tolak empat sama dengan lima", six tiles). The hint shows the question,
    which fixes the order (a sum read the other way round is true as well)."""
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
        kind = rng.choice("+-x/")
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
    slots = [(h, m) for h in range(24) for m in (0, 5, 15, 20, 30, 45, 50) if twelve_hour(h, m)]
    chosen = rng.sample(slots, 16)
    return [{"firstText": twelve_hour(h, m), "secondText": f"jam {h:02d}{m:02d}"} for h, m in chosen]


def decimal_text(value):
    text = f"{float(value):.2f}".rstrip("0").rstrip(".")
    return text


def percentages(rng):
    pairs = []
    for percent in (1, 5, 10, 20, 25, 30, 40, 50, 60, 70, 75, 80, 90, 100):
        value = fractions.Fraction(percent, 100)
        as_fraction = f"{value.numerator}/{value.denominator}" if value.denominator != 1 else "1"
        partner = rng.choice([as_fraction, decimal_text(value)]) if value.denominator != 1 else "1"
        pairs.append({"firstText": f"{percent}%", "secondText": partner})
    return pairs


def questions_and_answers(rng):
    pairs, answers = [], set()
    kinds = "+-x/" * 4
    for kind in kinds:
        while True:
            if kind == "+":
                a, b = rng.randint(11, 60), rng.randint(5, 39)
                question, answer = f"{a} + {b}", a + b
            elif kind == "-":
                a = rng.randint(30, 99)
                b = rng.randint(5, a - 5)
                question, answer = f"{a} {MINUS} {b}", a - b
            elif kind == "x":
                a, b = rng.randint(3, 9), rng.randint(3, 9)
                question, answer = f"{a} {TIMES} {b}", a * b
            else:
                b, c = rng.randint(2, 9), rng.randint(3, 9)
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
        "QM_GameWord", 2, "Nombor bulat hingga 1000: menulis nombor dalam perkataan", "Susun Nombor",
        "Ketik satu petak, kemudian petak lain untuk menukar tempatnya. Susun perkataan supaya sama dengan nombor.",
        "Susun perkataan untuk nombor ini:", "nombor-dalam-perkataan", numbers_into_words(rng),
        dict(WORD_SETTINGS, time=150, bonusPerLevel=100)))
    out.update(word_level(
        "QM_GameWord2", 2, "Nombor bulat hingga 1000: menyusun nombor tertib menaik", "Susun Menaik",
        "Ketik dua petak untuk menukar tempatnya. Susun nombor dari nilai terkecil ke nilai terbesar.",
        "Dari nilai terkecil ke terbesar:", "nombor-menaik", number_orderings(rng, False),
        dict(WORD_SETTINGS, time=150, bonusPerLevel=150)))
    out.update(word_level(
        "QM_GameWord3", 2, "Nombor bulat hingga 1000: menyusun nombor tertib menurun", "Susun Menurun",
        "Ketik dua petak untuk menukar tempatnya. Susun nombor dari nilai terbesar ke nilai terkecil.",
        "Dari nilai terbesar ke terkecil:", "nombor-menurun", number_orderings(rng, True),
        dict(WORD_SETTINGS, time=150, bonusPerLevel=150)))
    out.update(word_level(
        "QM_GameWord4", 3, "Tambah, tolak dan darab: membanding nilai jawapan", "Susun Jawapan",
        "Kira jawapan setiap soalan. Susun soalan dari jawapan terkecil ke jawapan terbesar.",
        "Dari jawapan terkecil ke terbesar:", "jawapan-menaik", answer_orderings(rng),
        dict(WORD_SETTINGS, time=200, bonusPerLevel=150)))
    out.update(word_level(
        "QM_GameWord5", 3, "Tambah, tolak, darab dan bahagi: menulis ayat matematik", "Selesaikan Soalan",
        "Selesaikan soalan. Susun petak supaya menjadi ayat matematik yang lengkap.",
        "Selesaikan soalan ini:", "soalan-diselesaikan", solved_questions(rng),
        dict(WORD_SETTINGS, time=240, bonusPerLevel=200)))
    out.update(pair_level(
        "QM_GameTextText2", 4, "Masa dan waktu: sistem 12 jam dan sistem 24 jam", "Sistem 24 Jam",
        "Padankan waktu dengan sistem 24 jam",
        {"time": 150, "pairsPerLevel": 4, "increase": 2, "maximum": 6, "bonusPerPair": 200},
        pairs=times(rng)))
    out.update(pair_level(
        "QM_GameTextText3", 3, "Pecahan: pecahan setara", "Pecahan Setara",
        "Padankan gambar dengan pecahan setara",
        {"time": 180, "pairsPerLevel": 3, "increase": 1, "maximum": 4, "bonusPerPair": 250},
        pictures=sorted(pictures)))
    out.update(pair_level(
        "QM_GameTextText4", 5, "Peratus: peratus, pecahan dan perpuluhan yang sama nilai", "Peratus",
        "Padankan peratus dengan nilai yang sama",
        {"time": 150, "pairsPerLevel": 4, "increase": 2, "maximum": 6, "bonusPerPair": 200},
        pairs=percentages(rng)))
    out.update(pair_level(
        "QM_GameTextText5", 3, "Tambah, tolak, darab dan bahagi: soalan dan jawapan", "Soalan dan Jawapan",
        "Padankan soalan dengan jawapannya",
        {"time": 150, "pairsPerLevel": 4, "increase": 2, "maximum": 6, "bonusPerPair": 150},
        pairs=questions_and_answers(rng)))
    made = {path: json.dumps(content, ensure_ascii=False, indent=4) + "\n" for path, content in out.items()}
    made.update(pictures)
    return made


# ---- scores: the perfect game and an 80 %-correct pupil at two seconds a tap ----
TAP = 2.0
SWAP_ANIMATION = 0.4
WORD_SPAWN = 0.5
WORD_CHECK = 0.2
LEVEL_UP_PAUSE = 0.2
PAIR_LEVEL_UP = 0.5
WRONG_PAIR = 3.0
RIGHT = 0.8


def word_game(level, entries, rng, pupil):
    """The word game by its rules: sizes from the smallest, `wordsPerLevel` entries a size, the
    countdown stopped over level-ups and growing at each. The pupil swaps the first tile out of
    place into place, or (one time in five) two tiles at random."""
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
                if pupil and rng.random() > RIGHT:
                    i, j = rng.sample(range(len(shown)), 2)
                else:
                    i = next(k for k in range(len(shown)) if shown[k] != order[k])
                    j = shown.index(order[i])
                shown[i], shown[j] = shown[j], shown[i]
                left -= (2 * TAP if pupil else 0.1) + SWAP_ANIMATION
                if left <= 0:
                    return score
            score += level["bonusPerLevel"]
            left -= WORD_CHECK
        left += level["timeBonusPerLevel"]
        size += level["lettersIncrease"]
    return score


def pair_game(level, rng, pupil):
    total = len(level["pairs"]) + len(level["pictures"])
    count, done, left, score = level["pairsPerLevel"], 0, level["time"], 0
    while done < total:
        for _ in range(min(count, total - done)):
            while pupil and rng.random() > RIGHT:
                left -= 2 * TAP + WRONG_PAIR
            left -= 2 * TAP if pupil else 0.2
            if left <= 0:
                return score
            score += level["bonusPerPair"]
        done += min(count, total - done)
        left -= PAIR_LEVEL_UP
        count = min(count + level["increase"], level["maximum"])
    return score


def scores(made):
    rows = []
    for path, text in sorted(made.items()):
        if not path.startswith("levels/"):
            continue
        level = json.loads(text)
        if path.startswith("levels/words/"):
            entries = json.loads(made[level["list"]])["entries"]
            play = lambda rng, pupil: word_game(level, [dict(e) for e in entries], rng, pupil)
        else:
            play = lambda rng, pupil: pair_game(level, rng, pupil)
        perfect = play(random.Random(0), False)
        pupil = sorted(play(random.Random(seed), True) for seed in range(10))
        rows.append((level["scene"], perfect, pupil))
    return rows


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="fail when a committed file differs")
    parser.add_argument("--scores", action="store_true", help="print the perfect and pupil scores")
    args = parser.parse_args()
    made = files()
    if args.scores:
        for scene, perfect, pupil in scores(made):
            print(f"{scene:18} perfect {perfect:5}  pupil (10 runs, lowest to highest) {pupil}")
        return 0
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
