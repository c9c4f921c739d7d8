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
"minit", decimal point ".", whole numbers from 1 000 up grouped in threes with a space, the minus
sign "−". Each level keeps to the range of its school year (Year 1 within 100, Year 2 within 1 000,
Year 3 within 10 000, Year 4 within 100 000, Years 5 and 6 up to 1 000 000 and beyond), and no
question text stands twice in one list, so no game asks the same question twice. Answers stay short
(at most 8 characters, or two words of at most 8) so that each fits one line of its button, or two.

    python3 tools/content/quiz_content.py           writes the files
    python3 tools/content/quiz_content.py --check   fails when a committed file differs, or when a
                                                    level breaks its year's order, range, repeats
                                                    or margin
    python3 tools/content/quiz_content.py --scores  the perfect, the pupil's and the slow pupil's
                                                    scores and pass rates
"""

import argparse
import json
import os
import random
import re
import sys
import zlib

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
HANDWRITTEN = os.path.join(ROOT, "tools", "content", "handwritten.json")
MAX_ANSWER = 8
FIGURE_SPACE = "\u2007"  # as wide as a digit, "+" and "−" in the game's font
FIGURE_DASH = "\u2012"


# ---- number texts as Malaysian schools write them ----
def num(n):
    """Whole numbers: 999 as it stands, 1 000 and above grouped in threes with a space."""
    s = str(n)
    if abs(n) < 1000:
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


def unique(make, count, rng, seen):
    """`count` items from `make(rng)` whose question texts are new to `seen` (the texts already
    in the list), which they join."""
    out = []
    for _ in range(count * 200):
        it = make(rng)
        if it["q"] not in seen:
            seen.add(it["q"])
            out.append(it)
        if len(out) == count:
            return out
    raise RuntimeError(f"only {len(out)} of {count} different questions")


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
    """Year 1, within 100: within 10, two digits without regrouping, with regrouping."""
    def make(rng):
        if level == 1:
            a = rng.randint(1, 9)
            b = rng.randint(1, 10 - a)
        elif level == 2:
            a, b = rng.randint(10, 89), rng.randint(2, 89)
            if (a % 10) + (b % 10) >= 10 or a + b > 99:
                return make(rng)
        else:
            a, b = rng.randint(11, 89), rng.randint(5, 89)
            if (a % 10) + (b % 10) < 10 or a + b > 100:
                return make(rng)
        return add_item(a, b, rng, rng.choice(["sum", "words"]))
    return make


def tier_sub(level):
    """Year 1, within 100: within 10, two digits without regrouping, with regrouping."""
    def make(rng):
        if level == 1:
            a = rng.randint(2, 10)
            b = rng.randint(1, a - 1)
        elif level == 2:
            a, b = rng.randint(20, 99), rng.randint(2, 89)
            if a % 10 < b % 10 or b >= a:
                return make(rng)
        else:
            a, b = rng.randint(21, 100), rng.randint(5, 89)
            if a % 10 >= b % 10 or b >= a:
                return make(rng)
        return sub_item(a, b, rng, rng.choice(["sum", "words"]))
    return make


def tier_tables(tables, high=10):
    return lambda rng: mul_item(*rng.sample([rng.choice(tables), rng.randint(1, high)], 2), rng) \
        if rng.random() < 0.3 else mul_item(rng.choice(tables), rng.randint(1, high), rng)


def tier_division(divisors, high=10):
    return lambda rng: div_item(rng.randint(1, high), rng.choice(divisors), rng)


def tier_missing(tables, high=12):
    return lambda rng: missing_factor(rng.choice(tables), rng.randint(2, high), rng)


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
                d = rng.randint(1, 4)
                return numeric(f"{d} hari = ? jam", 24 * d, near_numbers(rng, 24 * d, 12, low=1))
            w = rng.randint(1, 5)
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


def tier_measure(unit, level, step=1):
    """Year 2 measures in one unit, within 1 000: sums within 100, sums of larger amounts, then
    differences. `step` is the unit's usual step (10 gram, 50 mililiter)."""
    def make(rng):
        if level == 1:
            a, b = rng.randint(2, 60), rng.randint(2, 39)
            if a + b > 100:
                return make(rng)
        else:
            a, b = rng.randint(10, 700 // step) * step, rng.randint(5, 300 // step) * step
        if level == 3:
            a, b = max(a, b), min(a, b)
            if a == b:
                return make(rng)
            value, q = a - b, f"{num(a)} {unit} − {num(b)} {unit} = ? {unit}"
        else:
            value, q = a + b, f"{num(a)} {unit} + {num(b)} {unit} = ? {unit}"
        if value > 1000:
            return make(rng)
        return numeric(q, value, near_numbers(rng, value, 10 * step, low=1))
    return make


def tier_money(level):
    """Year 1 money, within 100: sums of sen, sums of ringgit, then change from ringgit."""
    def make(rng):
        if level == 1:
            a, b = rng.randint(1, 12) * 5, rng.randint(1, 8) * 5
            if a + b > 100:
                return make(rng)
            return numeric(f"{a} sen + {b} sen = ? sen", a + b, near_numbers(rng, a + b, 10, low=1))
        a, b = rng.randint(5, 70), rng.randint(2, 29)
        if level == 2:
            if a + b > 100:
                return make(rng)
            answer, q = a + b, f"RM{a} + RM{b} = ?"
        else:
            if b >= a:
                return make(rng)
            answer, q = a - b, f"RM{a} − RM{b} = ?"
        return item(q, f"RM{answer}", [f"RM{w}" for w in near_numbers(rng, answer, 10, low=1)])
    return make


def tier_decimal(level):
    """Year 3 decimals: tenths and hundredths as fractions and as decimals."""
    def make(rng):
        if level == 1:
            n = rng.randint(1, 9)
            if rng.random() < 0.5:
                return item(f"Tukar 0.{n} kepada pecahan.", f"{n}/10", [f"{n}/100", f"1/{n}", f"10/{n}"])
            wrong = [f"0.0{n}", f"{n}.0" if n != 1 else "10", f"0.{n + 1 if n < 9 else n - 1}"]
            return item(f"Tukar {n}/10 kepada perpuluhan.", f"0.{n}", wrong)
        n = rng.randint(1, 99)
        if n % 10 == 0:
            return make(rng)
        if level == 2:
            return item(f"Tukar {n}/100 kepada perpuluhan.", f"0.{n:02d}", [dec(n / 10, 1), dec(n / 1000, 3), str(n)])
        return item(f"Tukar 0.{n:02d} kepada pecahan.", f"{n}/100", [f"{n}/10", f"{n}/1000", f"1/{n}"])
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
        shown = sorted(numbers | {answer})
        rng.shuffle(shown)
        return numeric(f"Nombor manakah nombor {word}?\n{',  '.join(num(n) for n in shown)}", answer, sorted(numbers))
    return make


def tier_pattern(steps, low, high, down=False):
    """Counting on (or back) in `steps`; every number shown and the answer lie in low … high."""
    def make(rng):
        step = rng.choice(steps)
        start = rng.randint(low, high - 4 * step) // step * step
        if start < low:
            return make(rng)
        seq = [start + step * i for i in range(5)]
        if down:
            seq.reverse()
        answer = seq[4]
        wrong = list(dict.fromkeys(w for w in (answer + step, answer - step, answer + 1, answer - 1, answer + 2 * step)
                                   if w >= 0 and w != answer))
        rng.shuffle(wrong)
        return numeric("Apakah nombor seterusnya?\n" + ",  ".join(num(n) for n in seq[:4]) + ",  ?", answer, wrong[:3])
    return make


ORDINAL_ROWS = ["ABCDEFGH", "IJKLMNOP", "QRSTUVWX"]


def tier_ordinal(positions, side):
    """Year 1 ordinal numbers: the place of a letter in a row of eight, counted from the left
    (or from the right), for the places in `positions` (0 is "pertama"). Up to "kelapan": longer
    words do not fit an answer button."""
    def make(rng):
        letters = rng.choice(ORDINAL_ROWS)
        index = rng.choice(positions)
        at = index if side == "kiri" else len(letters) - 1 - index
        wrong = rng.sample([o for i, o in enumerate(ORDINALS[:8]) if abs(i - index) in (1, 2, 3)], 3)
        return item(f"Huruf {letters[at]} berada di kedudukan keberapa dari {side}?\n{' '.join(letters)}",
                    ORDINALS[index], wrong)
    return make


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
        if a + b > 10000:  # Year 3 stays within 10 000
            return make(rng)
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
PATH_TIERS = [200, 260, 340]
DRILL_TIERS = [150, 200, 250]
FAST_TIERS = [350, 450, 550]


def level(scene, title, year, topic, tiers, bonuses, time, limit=10, group=4, per_tier=12, categories=None):
    return {"scene": scene, "title": title, "year": year, "topic": topic, "tiers": tiers,
            "bonuses": bonuses, "time": time, "limit": limit, "group": group, "perTier": per_tier,
            "categories": categories}


Y2_TABLES = [2, 3, 4, 5, 10]  # the Year 2 tables; 6 to 9 follow in Year 3


def levels():
    # The learning path: each level in the earliest year its topic is taught, with its easiest cases.
    out = [
        level("QM_Game1", "Kuiz Tambah", 1, "Tambah dalam lingkungan 100", [tier_add(1), tier_add(2), tier_add(3)], PATH_TIERS, 30),
        level("QM_Game2", "Kuiz Tolak", 1, "Tolak dalam lingkungan 100", [tier_sub(1), tier_sub(2), tier_sub(3)], PATH_TIERS, 30),
        level("QM_Game3", "Kuiz Darab", 2, "Darab: sifir 2, 3, 4, 5 dan 10",
              [tier_tables([2, 5, 10]), tier_tables([3, 4]), tier_missing(Y2_TABLES, 10)], PATH_TIERS, 30),
        level("QM_Game4", "Kuiz Bahagi", 2, "Bahagi: fakta bahagi sifir 2, 3, 4, 5 dan 10",
              [tier_division([2, 5, 10]), tier_division([3, 4]), tier_division(Y2_TABLES)], PATH_TIERS, 30),
        level("QM_Game5", "Masa / Waktu", 2, "Masa: jam, minit, hari dan minggu", [tier_time(1), tier_time(2), tier_time(3)], PATH_TIERS, 30),
        level("QM_Game6", "Panjang", 2, "Panjang: sentimeter dan meter dalam lingkungan 1 000",
              [tier_measure("sentimeter", 1), tier_measure("meter", 2), tier_measure("sentimeter", 3)], PATH_TIERS, 30),
        level("QM_Game7", "Wang", 1, "Wang: sen dan ringgit dalam lingkungan RM100", [tier_money(1), tier_money(2), tier_money(3)], PATH_TIERS, 30),
        level("QM_Game8", "Jisim", 2, "Jisim: gram dan kilogram dalam lingkungan 1 000",
              [tier_measure("kilogram", 1), tier_measure("gram", 2, 10), tier_measure("gram", 3, 10)], PATH_TIERS, 30),
        level("QM_Game9", "Isi Padu Cecair", 2, "Isi padu cecair: mililiter dan liter dalam lingkungan 1 000",
              [tier_measure("liter", 1), tier_measure("mililiter", 2, 10), tier_measure("mililiter", 3, 10)], PATH_TIERS, 30),
        level("QM_Game10", "Perpuluhan", 3, "Perpuluhan: persepuluh dan perseratus",
              [tier_decimal(1), tier_decimal(2), tier_decimal(3)], PATH_TIERS, 30),
    ]
    # Latih Tubi: the Year 2 tables and their division, then Year 3's, then the Year 4 drills.
    def table(scene, t, year):
        return level(scene, f"Sifir {t}", year, f"Sifir {t}",
                     [lambda rng: mul_item(*rng.sample([t, rng.randint(1, 5)], 2), rng),
                      lambda rng: mul_item(*rng.sample([t, rng.randint(6, 12 if t > 10 else 10)], 2), rng),
                      tier_missing([t], 12 if t > 10 else 10)], DRILL_TIERS, 15, per_tier=8)

    def mixed(scene, title, tables, year, time, high=10, fast=False):
        return level(scene, title, year, f"Sifir bercampur: {title.lower()}",
                     [tier_tables(tables, 5), tier_tables(tables, high), tier_missing(tables, high)],
                     FAST_TIERS if fast else DRILL_TIERS, time, limit=12 if fast else 10)

    def division(scene, title, divisors, year, time, high=10, fast=False):
        return level(scene, title, year, f"Fakta bahagi: {title.lower()}",
                     [tier_division(divisors, 5), tier_division(divisors, high), tier_division(divisors, high)],
                     FAST_TIERS if fast else DRILL_TIERS, time, limit=12 if fast else 10)

    for i, t in enumerate(Y2_TABLES, start=1):
        out.append(table(f"QM_GameH{i}", t, 2))
    out += [mixed("QM_GameH6", "Sifir 2 hingga 5 dan 10", Y2_TABLES, 2, 15),
            division("QM_GameH7", "Bahagi 2 hingga 5 dan 10", Y2_TABLES, 2, 15)]
    for i, t in enumerate([6, 7, 8, 9], start=8):
        out.append(table(f"QM_GameH{i}", t, 3))
    out += [mixed("QM_GameH12", "Sifir 6 hingga 9", [6, 7, 8, 9], 3, 15),
            division("QM_GameH13", "Bahagi 6 hingga 9", [6, 7, 8, 9], 3, 15),
            mixed("QM_GameH14", "Sifir 2 hingga 10", list(range(2, 11)), 3, 14),
            division("QM_GameH15", "Bahagi 2 hingga 10", list(range(2, 11)), 3, 14),
            level("QM_GameH16", "Tambah dan Tolak", 3, "Kira mental: tambah dan tolak",
                  [tier_mental(["+", "-"], 1), tier_mental(["+", "-"], 2), tier_mental(["+", "-"], 3)], DRILL_TIERS, 14),
            level("QM_GameH17", "Darab dan Bahagi", 3, "Kira mental: darab dan bahagi",
                  [tier_mental(["x", "/"], 1), tier_mental(["x", "/"], 2), tier_mental(["x", "/"], 3)], DRILL_TIERS, 14),
            table("QM_GameH18", 11, 4),
            table("QM_GameH19", 12, 4),
            mixed("QM_GameH20", "Sifir 10 hingga 12", [10, 11, 12], 4, 14, high=12, fast=True),
            division("QM_GameH21", "Bahagi 10 hingga 12", [10, 11, 12], 4, 14, high=12, fast=True),
            mixed("QM_GameH22", "Sifir Campur", list(range(2, 13)), 4, 14, high=12, fast=True),
            division("QM_GameH23", "Bahagi Campur", list(range(2, 13)), 4, 14, high=12, fast=True)]
    drills = [("QM_GameH24", "Campur Cepat 1", ["+", "-", "x"], 14), ("QM_GameH25", "Campur Cepat 2", ["+", "-", "/"], 14),
              ("QM_GameH26", "Campur Cepat 3", ["+", "-", "x", "/"], 13), ("QM_GameH27", "Campur Cepat 4", ["x", "/"], 13),
              ("QM_GameH28", "Campur Cepat 5", ["+", "-", "x", "/"], 12), ("QM_GameH29", "Campur Cepat 6", ["x", "/"], 12),
              ("QM_GameH30", "Campur Cepat 7", ["+", "-", "x", "/"], 11)]
    for scene, title, ops, time in drills:
        out.append(level(scene, title, 4, "Kira mental: " + title.lower(),
                         [tier_mental(ops, 1), tier_mental(ops, 2), tier_mental(ops, 3)], FAST_TIERS, time, limit=12, group=4))
    # Nombor: Year 1's numbers to 100 first, then Year 2's to 1 000, Year 3's, Year 4's and Year 5's.
    out += [
        level("QM_GameN1", "Nilai Tempat", 1, "Nilai tempat hingga 100", [tier_place(10, 50), tier_place(51, 99), tier_place(10, 99)], DRILL_TIERS, 25),
        level("QM_GameN2", "Nilai Digit", 1, "Nilai digit hingga 100", [tier_digit_value(10, 50), tier_digit_value(51, 99), tier_digit_value(10, 99)], DRILL_TIERS, 25),
        level("QM_GameN3", "Banding Nombor", 1, "Banding nombor hingga 100", [tier_compare(1, 20), tier_compare(10, 99), tier_compare(40, 100)], DRILL_TIERS, 25),
        level("QM_GameN4", "Pola Nombor", 1, "Pola nombor: membilang 2, 5 dan 10 hingga 100", [tier_pattern([2], 0, 40), tier_pattern([5], 0, 100), tier_pattern([2, 10], 40, 100)], DRILL_TIERS, 25),
        level("QM_GameN5", "Nombor Ordinal", 1, "Nombor ordinal: pertama hingga kelapan",
              [tier_ordinal(range(0, 4), "kiri"), tier_ordinal(range(4, 8), "kiri"), tier_ordinal(range(0, 8), "kanan")], DRILL_TIERS, 25),
        level("QM_GameN6", "Ganjil dan Genap", 2, "Nombor ganjil dan nombor genap hingga 1 000", [tier_odd_even(1, 20), tier_odd_even(21, 99), tier_odd_even(100, 999)], DRILL_TIERS, 25),
        level("QM_GameN7", "Bundar ke Puluh", 2, "Membundarkan kepada puluh terdekat hingga 1 000", [tier_rounding([10], 11, 99), tier_rounding([10], 101, 499), tier_rounding([10], 500, 999)], DRILL_TIERS, 25),
        level("QM_GameN8", "Pola Menurun", 2, "Pola nombor menurun: 2, 5, 10 dan 100 hingga 1 000", [tier_pattern([2, 5], 0, 100, True), tier_pattern([10], 0, 500, True), tier_pattern([50, 100], 0, 1000, True)], DRILL_TIERS, 25),
        level("QM_GameN9", "Nilai hingga 1 000", 2, "Nilai tempat dan nilai digit hingga 1 000", [tier_place(100, 999), tier_digit_value(100, 499), tier_digit_value(500, 999)], DRILL_TIERS, 25),
        level("QM_GameN10", "Bundar ke Ratus", 3, "Membundarkan kepada ratus dan ribu terdekat hingga 10 000", [tier_rounding([100], 101, 999), tier_rounding([100], 1001, 9999), tier_rounding([1000], 1001, 9999)], DRILL_TIERS, 25),
        level("QM_GameN11", "Pola Ratus", 3, "Pola nombor: membilang 25, 50, 100 dan 1 000 hingga 10 000", [tier_pattern([25, 50], 0, 1000), tier_pattern([100], 0, 5000), tier_pattern([500, 1000], 0, 10000)], DRILL_TIERS, 25),
        level("QM_GameN12", "Nombor Besar", 4, "Banding nombor hingga 100 000", [tier_compare(1000, 9999), tier_compare(10000, 99999), tier_compare(10000, 99999)], DRILL_TIERS, 25),
        level("QM_GameN13", "Angka Roman hingga 50", 4, "Angka Roman hingga 50", [tier_roman_read(20), tier_roman_read(50), tier_roman_write(1, 50)], DRILL_TIERS, 25),
        level("QM_GameN14", "Angka Roman hingga 100", 5, "Angka Roman hingga 100", [tier_roman_read(100), tier_roman_write(40, 100), tier_roman_write(51, 100)], DRILL_TIERS, 25),
        level("QM_GameN15", "Campuran Nombor", 5, "Nombor hingga 1 000 000: nilai, bundar dan angka Roman", None, DRILL_TIERS, 25,
              categories=[("Nilai Digit", "Nilai", [tier_digit_value(10000, 99999), tier_digit_value(100000, 999999), tier_place(100000, 999999)]),
                          ("Bundarkan", "Bundar", [tier_rounding([1000], 10001, 99999), tier_rounding([10000], 10001, 99999), tier_rounding([10000], 100001, 949999)]),
                          ("Angka Roman", "Roman", [tier_roman_read(100), tier_roman_write(1, 100), tier_roman_write(40, 100)])]),
        level("QM_GameVertical", "Kira Lajur", 3, "Tambah dan tolak cara lazim: mengumpul semula hingga 10 000",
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
    # The hand-written questions are taken first, so no made one repeats them.
    seen = {extra["q"] for extra in handwritten.get(scene, [])}
    for index, make in enumerate(tiers):
        try:
            made = unique(make, per_tier, rng, seen)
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


def files(made_lists=None):
    """Every file this tool owns: path inside the repository -> text. Each level's lists join
    `made_lists`, when given, as (level, items)."""
    made_lists = [] if made_lists is None else made_lists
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
                made_lists.append((lv, items))
                out["assets/" + path] = question_list(f"{lv['title']}: {name}", items, lv["time"])
                described.append({"name": name, "list": path, "icon": ""})
            out[f"assets/levels/quiz/{scene}.json"] = description(lv, None, described)
            continue
        path = f"questions/{scene}.xml"
        items = tiered_items(scene, lv["tiers"], lv["bonuses"], lv["perTier"], handwritten)
        made_lists.append((lv, items))
        out["assets/" + path] = question_list(lv["title"], items, lv["time"])
        out[f"assets/levels/quiz/{scene}.json"] = description(lv, path)
    return out


# ---- the rules every level keeps ----
# The largest number a level of each school year may show (Year 6 goes beyond a million).
YEAR_RANGE = {1: 100, 2: 1000, 3: 10000, 4: 100000, 5: 1000000, 6: None}
NUMBER = re.compile(r"\d{1,3}(?: \d{3})+|\d+")


def numbers_in(text):
    return [int(n.replace(" ", "")) for n in NUMBER.findall(text)]


def screen_order(scene):
    """(screen, position) of a level on the Nombor and Latih Tubi screens, else None."""
    for prefix in ("QM_GameN", "QM_GameH"):
        if scene.startswith(prefix) and scene[len(prefix):].isdigit():
            return prefix, int(scene[len(prefix):])
    return None


def rule_breaks(made_lists):
    """What breaks the rules: a number past the year's range (in a question or its right
    answer), a question text twice in a list, a year lower than the one before on its screen.
    `made_lists` holds (level, list items) pairs."""
    problems = []
    years = {}
    for lv, items in made_lists:
        top = YEAR_RANGE[lv["year"]]
        seen = set()
        for it in items:
            if it["q"] in seen:
                problems.append(f"{lv['scene']}: the question {it['q']!r} twice")
            seen.add(it["q"])
            past = [n for n in numbers_in(it["q"]) + numbers_in(it["a"]) if top is not None and n > top]
            if past:
                problems.append(f"{lv['scene']} (Year {lv['year']}): {past[0]} past {top} in {it['q']!r}")
        place = screen_order(lv["scene"])
        if place:
            years.setdefault(place[0], {})[place[1]] = lv["year"]
    for screen, by_number in years.items():
        ordered = [by_number[n] for n in sorted(by_number)]
        for n, (before, after) in enumerate(zip(ordered, ordered[1:]), start=2):
            if after < before:
                problems.append(f"{screen}{n}: Year {after} after Year {before}")
    return problems


# ---- scores the controller would give ----
# The demo's paces: right four times in five at two to three seconds a tap, and the slow pupil,
# right three times in four at about three seconds a tap. A game counts as passed in the model
# when the score reaches the threshold; the pupil must pass in 99 % of model games and the slow
# pupil in 95 %, so that ten played games (ten of ten, eight of ten) pass with room to spare.
PACES = {"pupil": (0.8, 2.5), "slow": (0.75, 3.0)}
MODEL_NEED = {"pupil": 0.99, "slow": 0.95}
MODEL_RUNS = 1000


def play(bonus_list, group, limit, lives, rng, p, time=None, tap=0.0):
    """One game by the controller's rules: the list sorted by bonus, `group` correct answers of a
    tier before the jump to the next, `limit` questions. A tap is right with probability p; a
    wrong tap halves the bonus, a second costs a life and the question. With a tap time, a
    question whose taps do not fit its `time` runs out and costs a life."""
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
        elif time is not None and 2 * tap >= time:
            lives -= 1
            if lives <= 0:
                return score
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
    """Per level: threshold, the perfect score, and per pace the tenth-percentile score and the
    share of model runs that reach the threshold."""
    rows = []
    for lv in levels():
        bonus_list = [b for b in lv["bonuses"] for _ in range(lv["perTier"])]
        perfect = play(bonus_list, lv["group"], lv["limit"], 3, random.Random(0), 1.0)
        t = threshold(lv["scene"])
        paces = {}
        for name, (p, tap) in PACES.items():
            rng = random.Random(19)
            runs = sorted(play(bonus_list, lv["group"], lv["limit"], 3, rng, p, lv["time"], tap) for _ in range(MODEL_RUNS))
            paces[name] = (runs[len(runs) // 10], sum(r >= t for r in runs) / len(runs))
        rows.append((lv["scene"], t, perfect, paces))
    return rows


def margin_breaks():
    problems = []
    for scene, t, perfect, paces in scores():
        if scene in LAST_LEVELS:
            continue
        for name, (_, reached) in paces.items():
            if reached < MODEL_NEED[name]:
                problems.append(f"{scene}: the {name} pace reaches {t} in {reached:.1%} of model games")
    return problems


# The last level of a screen opens nothing, so no threshold applies to it.
LAST_LEVELS = {"QM_GameH30", "QM_GameN15", "QM_GameVertical"}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="fail when a committed file differs or a level breaks a rule")
    parser.add_argument("--scores", action="store_true", help="print the expected scores per level")
    args = parser.parse_args()
    if args.scores:
        print("| Level | Threshold | Perfect | pupil tenth percentile | pupil runs reaching it | slow tenth percentile | slow runs reaching it |")
        print("|---|---|---|---|---|---|---|")
        for scene, t, perfect, paces in scores():
            (pl, pr), (sl, sr) = paces["pupil"], paces["slow"]
            print(f"| {scene} | {t} | {perfect:.0f} | {pl:.0f} | {pr:.1%} | {sl:.0f} | {sr:.1%} |")
        return 0
    made_lists = []
    made = files(made_lists)
    problems = rule_breaks(made_lists) + margin_breaks()
    if problems:
        print("Levels that break the rules:", file=sys.stderr)
        for problem in problems:
            print("  " + problem, file=sys.stderr)
        return 1
    stale = []
    for path, text in made.items():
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
