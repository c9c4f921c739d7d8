#!/usr/bin/env python3
"""Writes every quiz level of the game: assets/levels/quiz/<Scene>.json and its question lists
under assets/questions/.

Lists that follow a rule (sums, tables, division facts, time, length, money, mass, volume,
decimals, place value, rounding, patterns, ordinal numbers, Roman numerals, column sums) are made
here from a fixed seed per level, so a run always writes the same files; the hand-written items
(word problems, the picture question) come from tools/content/handwritten.json and are merged in.
Each list is ordered in three tiers of difficulty; a question's tier decides its bonus, and the
quiz asks `questionsPerGroup` correct answers of a tier before it moves on to the next one; the
group is large enough that the question limit, not the end of the third tier, ends a game.

Texts follow the Malaysian primary syllabus: "tambah", "tolak", "×", "÷", "RM2.50", "jam",
"minit", decimal point ".", thousands from 10 000 up grouped with a space. Answers stay short
(at most 8 characters, or two words of at most 8) so that each fits one line of its button, or two.

    python3 tools/content/quiz_content.py           writes the files
    python3 tools/content/quiz_content.py --check   fails when a committed file differs
    python3 tools/content/quiz_content.py --scores  the perfect and the 80 % pupil's scores
"""

import argparse
import json
import os
import random
import sys
import zlib

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
HANDWRITTEN = os.path.join(ROOT, "tools", "content", "handwritten.json")
MAX_ANSWER = 8
FIGURE_SPACE = "\u2007"  # as wide as a digit, "+" and "−" in the game's font
FIGURE_DASH = "\u2012"


# ---- number texts as Malaysian schools write them ----
def num(n):
    """Whole numbers: 9999 as it stands, 10 000 and above grouped in threes with a space."""
    s = str(n)
    if abs(n) < 10000:
        return s
    out = ""
    while len(s) > 3:
        out = " " + s[-3:] + out
        s = s[:-3]
    return s + out


def dec(x, places):
    """A decimal with at most `places` places, trailing zeros dropped ("0.5", "1.25", "3")."""
    s = f"{x:.{places}f}".rstrip("0").rstrip(".")
    return s


def rm(sen):
    """Money in ringgit and sen: 250 sen is "RM2.50"."""
    return f"RM{sen // 100}.{sen % 100:02d}"


ROMAN = [(100, "C"), (90, "XC"), (50, "L"), (40, "XL"), (10, "X"), (9, "IX"), (5, "V"), (4, "IV"), (1, "I")]


def roman(n):
    out = ""
    for value, letters in ROMAN:
        while n >= value:
            out += letters
            n -= value
    return out


ORDINALS = ["pertama", "kedua", "ketiga", "keempat", "kelima", "keenam", "ketujuh", "kelapan",
            "kesembilan", "kesepuluh"]
PLACES = [(1, "sa"), (10, "puluh"), (100, "ratus"), (1000, "ribu"), (10000, "puluh ribu"),
          (100000, "ratus ribu")]


# ---- distractors ----
def near_numbers(rng, answer, spread, low=0):
    """Three different wrong whole numbers close to the answer, none below `low`."""
    wrong = []
    steps = [1, -1, 2, -2, spread, -spread, 10, -10, spread + 1, 3, -3]
    rng.shuffle(steps)
    for step in steps:
        value = answer + step
        if value >= low and value != answer and value not in wrong:
            wrong.append(value)
        if len(wrong) == 3:
            break
    return wrong


def item(question, correct, wrong):
    assert len(wrong) == 3 and correct not in wrong and len(set(wrong)) == 3, (question, correct, wrong)
    for text in [correct] + wrong:
        words = text.split(" ")
        assert len(text) <= MAX_ANSWER or (len(words) == 2 and max(map(len, words)) <= MAX_ANSWER), (question, text)
    return {"q": question, "a": correct, "wrong": wrong}


def numeric(question, answer, wrong, fmt=num):
    return item(question, fmt(answer), [fmt(w) for w in wrong])


def unique(make, count, rng):
    """`count` different items (question and answers) from `make(rng)`."""
    seen, out = set(), []
    for _ in range(count * 50):
        it = make(rng)
        key = (it["q"], it["a"], tuple(sorted(it["wrong"])))
        if key not in seen:
            seen.add(key)
            out.append(it)
        if len(out) == count:
            return out
    raise RuntimeError(f"not enough different questions after {out[-1]['q']!r}")


# ---- arithmetic ----
def add_item(a, b, rng, form="sum"):
    q = f"Berapakah {num(a)} + {num(b)}?" if form == "sum" else f"{num(a)} tambah {num(b)} sama dengan berapa?"
    return numeric(q, a + b, near_numbers(rng, a + b, 10))


def sub_item(a, b, rng, form="sum"):
    q = f"Berapakah {num(a)} − {num(b)}?" if form == "sum" else f"{num(a)} tolak {num(b)} sama dengan berapa?"
    return numeric(q, a - b, near_numbers(rng, a - b, 10))


def mul_item(a, b, rng):
    return numeric(f"Berapakah {a} × {b}?", a * b, near_numbers(rng, a * b, max(a, b)))


def div_item(a, b, rng):
    return numeric(f"Berapakah {a * b} ÷ {b}?", a, near_numbers(rng, a, 2, low=1))


def missing_factor(a, b, rng):
    return numeric(f"{a} × ? = {a * b}", b, near_numbers(rng, b, 2, low=1))


def tier_add(level):
    def make(rng):
        if level == 1:
            a = rng.randint(1, 9)
            b = rng.randint(1, 10 - a)
        elif level == 2:
            a, b = rng.randint(10, 89), rng.randint(10, 89)
            if (a % 10) + (b % 10) >= 10 or a + b > 99:
                return make(rng)
        else:
            a, b = rng.randint(100, 899), rng.randint(15, 99)
            if (a % 10) + (b % 10) < 10:
                return make(rng)
        return add_item(a, b, rng, rng.choice(["sum", "words"]))
    return make


def tier_sub(level):
    def make(rng):
        if level == 1:
            a = rng.randint(2, 10)
            b = rng.randint(1, a - 1)
        elif level == 2:
            a, b = rng.randint(20, 99), rng.randint(10, 89)
            if a % 10 < b % 10 or b >= a:
                return make(rng)
        else:
            a, b = rng.randint(200, 999), rng.randint(15, 99)
            if a % 10 >= b % 10:
                return make(rng)
        return sub_item(a, b, rng, rng.choice(["sum", "words"]))
    return make


def tier_tables(tables, high=10):
    return lambda rng: mul_item(*rng.sample([rng.choice(tables), rng.randint(1, high)], 2), rng) \
        if rng.random() < 0.3 else mul_item(rng.choice(tables), rng.randint(1, high), rng)


def tier_division(divisors, high=10):
    return lambda rng: div_item(rng.randint(1, high), rng.choice(divisors), rng)


def tier_missing(tables):
    return lambda rng: missing_factor(rng.choice(tables), rng.randint(2, 12), rng)


def tier_mental(ops, step):
    """Mental sums and differences and table facts, mixed; `step` 1 to 3 makes them harder."""
    low, high = [(2, 6), (2, 9), (6, 12)][step - 1]

    def make(rng):
        op = rng.choice(ops)
        if op == "+":
            return add_item(rng.randint(11, 20 * step + 29), rng.randint(5 * step, 10 * step + 19), rng)
        if op == "-":
            a = rng.randint(20 * step + 10, 30 * step + 69)
            return sub_item(a, rng.randint(5 * step, a - 10), rng)
        if op == "x":
            return mul_item(rng.randint(low, high), rng.randint(2, 12), rng)
        return div_item(rng.randint(low, high), rng.randint(2, 12), rng)
    return make


def tier_mul_big(rng):
    a, b = rng.randint(12, 49), rng.randint(2, 5)
    return numeric(f"Berapakah {a} × {b}?", a * b, near_numbers(rng, a * b, 10))


def tier_div_big(rng):
    a, b = rng.randint(11, 40), rng.randint(2, 5)
    return numeric(f"Berapakah {a * b} ÷ {b}?", a, near_numbers(rng, a, 10, low=1))


# ---- measures ----
def tier_time(level):
    def make(rng):
        if level == 1:
            kind = rng.choice(["jam", "hari", "minggu"])
            if kind == "jam":
                h = rng.randint(1, 5)
                return numeric(f"{h} jam = ? minit", 60 * h, near_numbers(rng, 60 * h, 30, low=1))
            if kind == "hari":
                d = rng.randint(1, 3)
                return numeric(f"{d} hari = ? jam", 24 * d, near_numbers(rng, 24 * d, 12, low=1))
            w = rng.randint(1, 4)
            return numeric(f"{w} minggu = ? hari", 7 * w, near_numbers(rng, 7 * w, 5, low=1))
        if level == 2:
            h, m = rng.randint(1, 4), rng.choice([5, 10, 15, 20, 25, 30, 40, 45, 50])
            return numeric(f"{h} jam {m} minit = ? minit", 60 * h + m, near_numbers(rng, 60 * h + m, 40, low=1))
        h1, m1 = rng.randint(1, 3), rng.choice([10, 15, 20, 25, 30, 35, 40, 45])
        h2, m2 = rng.randint(1, 3), rng.choice([10, 15, 20, 25, 30, 35, 40, 45])
        total = 60 * (h1 + h2) + m1 + m2
        return numeric(f"{h1} jam {m1} minit + {h2} jam {m2} minit = ? minit", total,
                       near_numbers(rng, total, 60, low=1))
    return make


def tier_convert(big, small, factor, level, places=0):
    """Unit changes of one measure: whole big units, big and small units, small to big."""
    def make(rng):
        if level == 1:
            n = rng.randint(1, 9)
            if rng.random() < 0.5:
                return numeric(f"{num(n * factor)} {small} = ? {big}", n, near_numbers(rng, n, 1, low=1))
            return numeric(f"{n} {big} = ? {small}", n * factor, near_numbers(rng, n * factor, factor // 10, low=1))
        if level == 2:
            n, m = rng.randint(1, 9), rng.randint(1, factor // 10 - 1) * 10 if factor > 100 else rng.randint(1, 99)
            value = n * factor + m
            return numeric(f"{n} {big} {m} {small} = ? {small}", value,
                           near_numbers(rng, value, factor // 10, low=1))
        tenths = rng.randint(11, 95)
        if tenths % 10 == 0:
            return make(rng)
        value = tenths * factor // 10
        answer = tenths / 10
        wrong = [answer + d for d in rng.sample([0.1, -0.1, 1, -1, 0.5], 3)]
        return item(f"{num(value)} {small} = ? {big}", dec(answer, 1), [dec(w, 1) for w in wrong])
    return make


def tier_money(level):
    def make(rng):
        if level == 1:
            r = rng.randint(1, 9)
            if rng.random() < 0.5:
                return numeric(f"{100 * r} sen = RM?", r, near_numbers(rng, r, 1, low=1))
            return numeric(f"RM{r} = ? sen", 100 * r, near_numbers(rng, 100 * r, 50, low=1))
        a = rng.randint(1, 40) * 10 if level == 2 else rng.randint(101, 1500) // 5 * 5
        b = rng.randint(1, 30) * 10 if level == 2 else rng.randint(55, 900) // 5 * 5
        if rng.random() < 0.5:
            answer, q = a + b, f"{rm(a)} + {rm(b)} = ?"
        else:
            a, b = max(a, b), min(a, b)
            if a == b:
                return make(rng)
            answer, q = a - b, f"{rm(a)} − {rm(b)} = ?"
        wrong = [answer + d for d in rng.sample([10, -10, 100, -100, 5, 50], 3) if answer + d > 0][:3]
        if len(wrong) < 3:
            return make(rng)
        return item(q, rm(answer), [rm(w) for w in wrong])
    return make


def tier_decimal(level):
    def make(rng):
        if level == 1:
            n = rng.randint(1, 9)
            if rng.random() < 0.5:
                return item(f"Tukar 0.{n} kepada pecahan.", f"{n}/10", [f"{n}/100", f"1/{n}", f"10/{n}"])
            wrong = [f"0.0{n}", f"{n}.0" if n != 1 else "10", f"0.{n + 1 if n < 9 else n - 1}"]
            return item(f"Tukar {n}/10 kepada perpuluhan.", f"0.{n}", wrong)
        if level == 2:
            a, b = rng.randint(1, 8), rng.randint(1, 8)
            if a + b > 9 and rng.random() < 0.5:
                return make(rng)
            x, y = a / 10 + rng.randint(0, 3), b / 10
            answer = round(x + y, 1)
            wrong = [round(answer + d, 1) for d in rng.sample([0.1, -0.1, 1, -1, 0.2], 3)]
            if min(wrong) <= 0:
                return make(rng)
            return item(f"Berapakah {dec(x, 1)} + {dec(y, 1)}?", dec(answer, 1), [dec(w, 1) for w in wrong])
        a, b = rng.randint(120, 950), rng.randint(11, 99)
        if a <= b or a % 10 == 0 or (a - b) % 10 == 0:
            return make(rng)
        answer = (a - b) / 100
        wrong = [round(answer + d, 2) for d in rng.sample([0.01, -0.01, 0.1, -0.1, 1], 3)]
        if min(wrong) <= 0:
            return make(rng)
        return item(f"Berapakah {dec(a / 100, 2)} − {dec(b / 100, 2)}?", dec(answer, 2), [dec(w, 2) for w in wrong])
    return make


# ---- number sense ----
def tier_place(low, high):
    names = [name for _, name in PLACES]

    def make(rng):
        n = rng.randint(low, high)
        digits = str(n)
        position = rng.randint(0, len(digits) - 1)
        digit = digits[position]
        if digits.count(digit) > 1:
            return make(rng)
        place = len(digits) - 1 - position
        wrong = rng.sample([p for p in names[:max(4, len(digits))] if p != names[place]], 3)
        return item(f"Apakah nilai tempat digit {digit} dalam {num(n)}?", names[place], wrong)
    return make


def tier_digit_value(low, high):
    def make(rng):
        n = rng.randint(low, high)
        digits = str(n)
        position = rng.randint(0, len(digits) - 2)
        digit = digits[position]
        if digit == "0" or digits.count(digit) > 1:
            return make(rng)
        place = len(digits) - 1 - position
        value = int(digit) * 10 ** place
        # The usual slips: the digit at a neighbouring place, the digit alone, the whole number.
        wrong = [int(digit) * 10 ** k for k in (place - 1, place + 1, place - 2) if k >= 0] + [n]
        wrong = [w for w in dict.fromkeys(wrong) if w != value and len(num(w)) <= MAX_ANSWER][:3]
        if len(wrong) < 3:
            return make(rng)
        return numeric(f"Apakah nilai digit {digit} dalam {num(n)}?", value, wrong)
    return make


def tier_compare(low, high):
    def make(rng):
        largest = rng.random() < 0.5
        base = rng.randint(low, high)
        spread = max(5, base // 20)
        numbers = {base}
        while len(numbers) < 4:
            numbers.add(max(low, min(high, base + rng.randint(-spread, spread))))
        numbers = sorted(numbers)
        answer = numbers[-1] if largest else numbers[0]
        rng.shuffle(numbers)
        word = "paling besar" if largest else "paling kecil"
        return numeric(f"Nombor manakah yang {word}?\n{',  '.join(num(n) for n in numbers)}", answer,
                       [n for n in numbers if n != answer])
    return make


def tier_rounding(places, low, high):
    def make(rng):
        place = rng.choice(places)
        n = rng.randint(low, high)
        if n % place == 0:
            return make(rng)
        answer = (n + place // 2) // place * place
        down, up = n // place * place, n // place * place + place
        wrong = list(dict.fromkeys(w for w in (down, up, answer + place, answer - place, n // (place // 10 or 1) * (place // 10 or 1))
                                   if w != answer and w > 0))[:3]
        if len(wrong) < 3:
            return make(rng)
        name = dict(PLACES)[place]
        return numeric(f"Bundarkan {num(n)} kepada {name} yang terdekat.", answer, wrong)
    return make


def tier_odd_even(low, high):
    def make(rng):
        even = rng.random() < 0.5
        numbers = set()
        while len(numbers) < 3:
            n = rng.randint(low, high)
            if (n % 2 == 0) != even:
                numbers.add(n)
        answer = rng.randint(low, high) // 2 * 2 + (0 if even else 1)
        if answer > high or answer in numbers:
            return make(rng)
        word = "genap" if even else "ganjil"
        return numeric(f"Nombor manakah nombor {word}?", answer, sorted(numbers))
    return make


def tier_pattern(steps, low, high, down=False):
    def make(rng):
        step = rng.choice(steps)
        start = rng.randint(low, high) // step * step
        if down:
            start += 4 * step
        seq = [start + (-step if down else step) * i for i in range(5)]
        if min(seq) < 0:
            return make(rng)
        answer = seq[4]
        wrong = list(dict.fromkeys(w for w in (answer + step, answer - step, answer + 1, answer - 1, answer + 2 * step)
                                   if w >= 0 and w != answer))
        rng.shuffle(wrong)
        return numeric("Apakah nombor seterusnya?\n" + ",  ".join(num(n) for n in seq[:4]) + ",  ?", answer, wrong[:3])
    return make


def tier_ordinal(rng):
    letters = "ABCDEFGH"  # up to "kelapan": longer words do not fit an answer button
    index = rng.randint(0, 7)
    wrong = rng.sample([o for i, o in enumerate(ORDINALS[:8]) if abs(i - index) in (1, 2, 3)], 3)
    return item(f"Huruf {letters[index]} berada di kedudukan ke berapa?\n{' '.join(letters)}",
                ORDINALS[index], wrong)


def tier_roman_read(high):
    def make(rng):
        n = rng.randint(1, high)
        return numeric(f"Apakah nilai angka Roman {roman(n)}?", n, near_numbers(rng, n, 10, low=1))
    return make


def tier_roman_write(low, high):
    def make(rng):
        n = rng.randint(low, high)
        wrong = list(dict.fromkeys(roman(w) for w in near_numbers(rng, n, 10, low=1)))
        if len(wrong) < 3 or any(len(w) > MAX_ANSWER for w in wrong) or len(roman(n)) > MAX_ANSWER:
            return make(rng)
        return item(f"Tulis {n} dalam angka Roman.", roman(n), wrong)
    return make


# ---- the column level ----
def column(a, b, op):
    """The sum as a column: the numbers right-aligned, the sign before the second, a rule below.
    Figure spaces and the figure dash are digit-wide, so the columns line up."""
    width = max(len(str(a)), len(str(b))) + 1
    top = str(a).rjust(width, FIGURE_SPACE)
    bottom = op + str(b).rjust(width - 1, FIGURE_SPACE)
    return f"{top}\n{bottom}\n{FIGURE_DASH * width}"


def tier_column(level):
    def make(rng):
        digits = 2 if level == 1 else 3 if level == 2 else 4
        a = rng.randint(10 ** (digits - 1), 10 ** digits - 1)
        b = rng.randint(10 ** (digits - 1), 10 ** digits - 1)
        if rng.random() < 0.5:
            if (a % 10) + (b % 10) < 10:  # at least one carry
                return make(rng)
            return numeric("Tambah.\n" + column(a, b, "+"), a + b, near_numbers(rng, a + b, 10))
        a, b = max(a, b), min(a, b)
        if a % 10 >= b % 10:  # at least one borrow
            return make(rng)
        return numeric("Tolak.\n" + column(a, b, "−"), a - b, near_numbers(rng, a - b, 10))
    return make


# ---- levels ----
PATH_TIERS = [150, 220, 320]
DRILL_TIERS = [120, 160, 220]
FAST_TIERS = [300, 400, 500]


def level(scene, title, year, topic, tiers, bonuses, time, limit=10, group=4, per_tier=12, categories=None):
    return {"scene": scene, "title": title, "year": year, "topic": topic, "tiers": tiers,
            "bonuses": bonuses, "time": time, "limit": limit, "group": group, "perTier": per_tier,
            "categories": categories}


def levels():
    out = [
        level("QM_Game1", "Kuiz Tambah", 1, "Tambah dalam lingkungan 1000", [tier_add(1), tier_add(2), tier_add(3)], PATH_TIERS, 30),
        level("QM_Game2", "Kuiz Tolak", 1, "Tolak dalam lingkungan 1000", [tier_sub(1), tier_sub(2), tier_sub(3)], PATH_TIERS, 30),
        level("QM_Game3", "Kuiz Darab", 2, "Darab: sifir dan darab dua digit",
              [tier_tables([2, 5, 10]), tier_tables([3, 4]), tier_mul_big], PATH_TIERS, 30),
        level("QM_Game4", "Kuiz Bahagi", 2, "Bahagi: fakta asas dan bahagi dua digit",
              [tier_division([2, 5, 10]), tier_division([3, 4]), tier_div_big], PATH_TIERS, 30),
        level("QM_Game5", "Masa / Waktu", 3, "Masa: jam, minit, hari dan minggu", [tier_time(1), tier_time(2), tier_time(3)], PATH_TIERS, 30),
        level("QM_Game6", "Panjang", 3, "Panjang: meter, sentimeter dan kilometer",
              [tier_convert("meter", "sentimeter", 100, 1), tier_convert("kilometer", "meter", 1000, 2),
               tier_convert("meter", "sentimeter", 100, 3)], PATH_TIERS, 30),
        level("QM_Game7", "Wang", 2, "Wang: ringgit dan sen", [tier_money(1), tier_money(2), tier_money(3)], PATH_TIERS, 30),
        level("QM_Game8", "Jisim", 3, "Jisim: kilogram dan gram",
              [tier_convert("kilogram", "gram", 1000, 1), tier_convert("kilogram", "gram", 1000, 2),
               tier_convert("kilogram", "gram", 1000, 3)], PATH_TIERS, 30),
        level("QM_Game9", "Isi Padu Cecair", 3, "Isi padu cecair: liter dan mililiter",
              [tier_convert("liter", "mililiter", 1000, 1), tier_convert("liter", "mililiter", 1000, 2),
               tier_convert("liter", "mililiter", 1000, 3)], PATH_TIERS, 30),
        level("QM_Game10", "Perpuluhan", 4, "Perpuluhan: pecahan persepuluh, tambah dan tolak",
              [tier_decimal(1), tier_decimal(2), tier_decimal(3)], PATH_TIERS, 30),
    ]
    # H1–H11: one table each, in three steps of the multiplier.
    for i, table in enumerate(range(2, 13), start=1):
        out.append(level(f"QM_GameH{i}", f"Sifir {table}", 2 if table <= 5 else 3, f"Sifir {table}",
                         [lambda rng, t=table: mul_item(*rng.sample([t, rng.randint(1, 6)], 2), rng),
                          lambda rng, t=table: mul_item(*rng.sample([t, rng.randint(6, 12)], 2), rng),
                          tier_missing([table])], DRILL_TIERS, 15, per_tier=8))
    mixed = [("QM_GameH12", "Sifir 2 hingga 5", [2, 3, 4, 5], 15), ("QM_GameH13", "Sifir 6 hingga 9", [6, 7, 8, 9], 15),
             ("QM_GameH14", "Sifir 10 hingga 12", [10, 11, 12], 14), ("QM_GameH15", "Sifir 2 hingga 9", list(range(2, 10)), 12),
             ("QM_GameH16", "Sifir campur", list(range(2, 13)), 12)]
    for scene, title, tables, time in mixed:
        out.append(level(scene, title, 3, f"Sifir bercampur: {title.lower()}",
                         [tier_tables(tables, 5), tier_tables(tables, 12), tier_missing(tables)], DRILL_TIERS, time))
    division = [("QM_GameH17", "Bahagi 2 hingga 5", [2, 3, 4, 5], 15), ("QM_GameH18", "Bahagi 6 hingga 9", [6, 7, 8, 9], 15),
                ("QM_GameH19", "Bahagi 10 hingga 12", [10, 11, 12], 14), ("QM_GameH20", "Bahagi 2 hingga 9", list(range(2, 10)), 12),
                ("QM_GameH21", "Bahagi campur", list(range(2, 13)), 12)]
    for scene, title, divisors, time in division:
        fast = scene >= "QM_GameH20"
        out.append(level(scene, title, 3, f"Fakta bahagi: {title.lower()}",
                         [tier_division(divisors, 5), tier_division(divisors, 10), tier_division(divisors, 12)],
                         FAST_TIERS if fast else DRILL_TIERS, time, limit=12 if fast else 10))
    drills = [("QM_GameH22", "Darab dan Bahagi", ["x", "/"], 12), ("QM_GameH23", "Tambah dan Tolak", ["+", "-"], 12),
              ("QM_GameH24", "Campur Cepat 1", ["+", "-", "x"], 11), ("QM_GameH25", "Campur Cepat 2", ["+", "-", "/"], 10),
              ("QM_GameH26", "Campur Cepat 3", ["+", "-", "x", "/"], 9), ("QM_GameH27", "Campur Cepat 4", ["x", "/"], 8),
              ("QM_GameH28", "Campur Cepat 5", ["+", "-", "x", "/"], 8), ("QM_GameH29", "Campur Cepat 6", ["x", "/"], 7),
              ("QM_GameH30", "Campur Cepat 7", ["+", "-", "x", "/"], 6)]
    for scene, title, ops, time in drills:
        out.append(level(scene, title, 4, "Kira mental: " + title.lower(),
                         [tier_mental(ops, 1), tier_mental(ops, 2), tier_mental(ops, 3)], FAST_TIERS, time, limit=12, group=4))
    out += [
        level("QM_GameN1", "Nilai Tempat", 2, "Nilai tempat hingga 1000", [tier_place(10, 99), tier_place(100, 999), tier_place(1000, 9999)], DRILL_TIERS, 25),
        level("QM_GameN2", "Nilai Digit", 2, "Nilai digit hingga 10 000", [tier_digit_value(10, 99), tier_digit_value(100, 999), tier_digit_value(1000, 9999)], DRILL_TIERS, 25),
        level("QM_GameN3", "Banding Nombor", 2, "Banding nombor hingga 1000", [tier_compare(10, 99), tier_compare(100, 999), tier_compare(100, 999)], DRILL_TIERS, 25),
        level("QM_GameN4", "Nombor Besar", 4, "Banding nombor hingga 100 000", [tier_compare(1000, 9999), tier_compare(10000, 99999), tier_compare(10000, 99999)], DRILL_TIERS, 25),
        level("QM_GameN5", "Bundar ke Puluh", 2, "Membundarkan kepada puluh terdekat", [tier_rounding([10], 11, 99), tier_rounding([10], 101, 999), tier_rounding([10], 1001, 9999)], DRILL_TIERS, 25),
        level("QM_GameN6", "Bundar ke Ratus", 3, "Membundarkan kepada ratus dan ribu terdekat", [tier_rounding([100], 101, 999), tier_rounding([100], 1001, 9999), tier_rounding([1000], 1001, 9999)], DRILL_TIERS, 25),
        level("QM_GameN7", "Ganjil dan Genap", 2, "Nombor ganjil dan nombor genap", [tier_odd_even(1, 20), tier_odd_even(21, 99), tier_odd_even(100, 999)], DRILL_TIERS, 25),
        level("QM_GameN8", "Pola Nombor", 1, "Pola nombor: membilang 2, 5 dan 10", [tier_pattern([2], 0, 40), tier_pattern([5], 0, 80), tier_pattern([10], 0, 200)], DRILL_TIERS, 25),
        level("QM_GameN9", "Pola Menurun", 2, "Pola nombor menurun: 2, 5, 10 dan 100", [tier_pattern([2, 5], 0, 60, True), tier_pattern([10], 0, 300, True), tier_pattern([100], 0, 900, True)], DRILL_TIERS, 25),
        level("QM_GameN10", "Pola Ratus", 3, "Pola nombor: membilang 25, 50, 100 dan 1000", [tier_pattern([25, 50], 0, 500), tier_pattern([100], 0, 9000), tier_pattern([1000], 0, 80000)], DRILL_TIERS, 25),
        level("QM_GameN11", "Nombor Ordinal", 1, "Nombor ordinal: pertama hingga kelapan", [tier_ordinal, tier_ordinal, tier_ordinal], DRILL_TIERS, 25, per_tier=10),
        level("QM_GameN12", "Angka Roman 1", 4, "Angka Roman hingga 20", [tier_roman_read(10), tier_roman_read(20), tier_roman_write(1, 20)], DRILL_TIERS, 25),
        level("QM_GameN13", "Angka Roman 2", 4, "Angka Roman hingga 50", [tier_roman_read(50), tier_roman_write(11, 50), tier_roman_write(21, 50)], DRILL_TIERS, 25),
        level("QM_GameN14", "Angka Roman 3", 5, "Angka Roman hingga 100", [tier_roman_read(100), tier_roman_write(40, 100), tier_roman_write(51, 100)], DRILL_TIERS, 25),
        level("QM_GameN15", "Campuran Nombor", 5, "Nombor hingga 1 000 000: nilai, bundar dan angka Roman", None, DRILL_TIERS, 25,
              categories=[("Nilai Digit", "Nilai", [tier_digit_value(10000, 99999), tier_digit_value(100000, 999999), tier_place(100000, 999999)]),
                          ("Bundarkan", "Bundar", [tier_rounding([1000], 10001, 99999), tier_rounding([10000], 10001, 99999), tier_rounding([10000], 100001, 949999)]),
                          ("Angka Roman", "Roman", [tier_roman_read(100), tier_roman_write(1, 100), tier_roman_write(40, 100)])]),
        level("QM_GameVertical", "Kira Lajur", 3, "Tambah dan tolak cara lazim: mengumpul semula",
              [tier_column(1), tier_column(2), tier_column(3)], DRILL_TIERS, 40),
    ]
    return out


# ---- writing ----
def xml_escape(text):
    return text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


def question_list(title, items, time):
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             f"<!-- {xml_escape(title)}: written by tools/content/quiz_content.py; do not edit by hand. -->",
             "<Questions>"]
    for it in items:
        lines.append("  <record>")
        lines.append(f"    <Question>{xml_escape(it['q'])}</Question>")
        if it.get("image"):
            lines.append(f"    <Image>{xml_escape(it['image'])}</Image>")
        lines.append("    <Answers>")
        lines.append(f'      <Answer correct="true">{xml_escape(it["a"])}</Answer>')
        for wrong in it["wrong"]:
            lines.append(f'      <Answer correct="false">{xml_escape(wrong)}</Answer>')
        lines.append("    </Answers>")
        lines.append("    <Followup></Followup>")
        lines.append(f"    <Bonus>{it['bonus']}</Bonus>")
        lines.append(f"    <Time>{time}</Time>")
        lines.append("  </record>")
    lines.append("</Questions>")
    return "\n".join(lines) + "\n"


def tiered_items(scene, tiers, bonuses, per_tier, handwritten):
    rng = random.Random(zlib.crc32(scene.encode()))
    items = []
    for index, make in enumerate(tiers):
        try:
            made = unique(make, per_tier, rng)
        except RuntimeError as error:
            raise RuntimeError(f"{scene}, tier {index + 1}: {error}") from None
        for extra in handwritten.get(scene, []):
            if extra["tier"] == index + 1:
                made.append(item(extra["q"], extra["a"], extra["wrong"]) | {"image": extra.get("image")})
        for it in made:
            it["bonus"] = bonuses[index]
        items += made
    return items


def description(lv, list_path, categories=None):
    d = {"title": lv["title"], "year": lv["year"], "topic": lv["topic"]}
    if list_path:
        d["list"] = list_path
    d |= {"questionLimit": lv["limit"], "timePerQuestion": lv["time"], "bonusPerQuestion": lv["bonuses"][0],
          "lives": 3, "players": 1, "maximumMistakes": 2, "bonusLoss": 0.5, "questionsPerGroup": lv["group"],
          "randomizeQuestions": True, "randomizeAnswers": True, "sortQuestions": True}
    if categories:
        d["categories"] = categories
        d["randomizeCategories"] = True
    return json.dumps(d, ensure_ascii=False, indent=4) + "\n"


def files():
    """Every file this tool owns: path inside the repository -> text."""
    with open(HANDWRITTEN, encoding="utf-8") as f:
        handwritten = json.load(f)
    out = {}
    for lv in levels():
        scene = lv["scene"]
        if lv["categories"]:
            described = []
            for name, suffix, tiers in lv["categories"]:
                path = f"questions/{scene}_{suffix}.xml"
                items = tiered_items(f"{scene}_{suffix}", tiers, lv["bonuses"], lv["perTier"], handwritten)
                out["assets/" + path] = question_list(f"{lv['title']}: {name}", items, lv["time"])
                described.append({"name": name, "list": path, "icon": ""})
            out[f"assets/levels/quiz/{scene}.json"] = description(lv, None, described)
            continue
        path = f"questions/{scene}.xml"
        items = tiered_items(scene, lv["tiers"], lv["bonuses"], lv["perTier"], handwritten)
        out["assets/" + path] = question_list(lv["title"], items, lv["time"])
        out[f"assets/levels/quiz/{scene}.json"] = description(lv, path)
    return out


# ---- scores the controller would give ----
def play(bonus_list, group, limit, lives, rng, p):
    """One game by the controller's rules: the list sorted by bonus, `group` correct answers of a
    tier before the jump to the next, `limit` questions. A tap is right with probability p; a
    wrong tap halves the bonus, a second costs a life and the question."""
    order = sorted(bonus_list)
    score, count, asked, index = 0.0, 0, 0, -1
    while True:
        if count < group:
            index += 1
        else:
            b = order[index]
            while index < len(order) and order[index] <= b:
                index += 1
            count = 0
        asked += 1
        if asked > limit or index >= len(order):
            return score
        if rng.random() < p:
            score, count = score + order[index], count + 1
        elif rng.random() < p:
            score, count = score + order[index] / 2, count + 1
        else:
            lives -= 1
            if lives <= 0:
                return score


def threshold(scene):
    if scene.startswith("QM_GameH"):
        return 3000 if 20 <= int(scene[8:]) <= 29 else 1000
    if scene.startswith("QM_GameN") or scene == "QM_GameVertical":
        return 1000
    return 1400


def scores():
    rows = []
    for lv in levels():
        lists = [lv["tiers"]] if not lv["categories"] else [c[2] for c in lv["categories"]]
        bonus_list = [b for b in lv["bonuses"] for _ in range(lv["perTier"])]
        perfect = play(bonus_list, lv["group"], lv["limit"], 3, random.Random(0), 1.0)
        rng = random.Random(19)
        runs = sorted(play(bonus_list, lv["group"], lv["limit"], 3, rng, 0.8) for _ in range(1000))
        t = threshold(lv["scene"])
        reached = sum(r >= t for r in runs) / len(runs)
        rows.append((lv["scene"], t, perfect, runs[len(runs) // 2], runs[len(runs) // 10], reached, len(lists)))
    return rows


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="fail when a committed file differs")
    parser.add_argument("--scores", action="store_true", help="print the expected scores per level")
    args = parser.parse_args()
    if args.scores:
        print("| Level | Threshold | Perfect | 80 % median | 80 % tenth percentile | 80 % runs reaching it |")
        print("|---|---|---|---|---|---|")
        for scene, t, perfect, median, low, reached, _ in scores():
            print(f"| {scene} | {t} | {perfect:.0f} | {median:.0f} | {low:.0f} | {reached:.1%} |")
        return 0
    stale = []
    for path, text in files().items():
        full = os.path.join(ROOT, path)
        if args.check:
            try:
                with open(full, encoding="utf-8") as f:
                    same = f.read() == text
            except OSError:
                same = False
            if not same:
                stale.append(path)
            continue
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as f:
            f.write(text)
    if stale:
        print("These files differ from what tools/content/quiz_content.py makes:", file=sys.stderr)
        for path in stale:
            print("  " + path, file=sys.stderr)
        print("Run python3 tools/content/quiz_content.py and commit the result.", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
