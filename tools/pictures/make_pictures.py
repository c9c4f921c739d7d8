#!/usr/bin/env python3
"""Writes the matching game's pictures: assets/pictures/<set>/<name>.svg.

Every picture is drawn here for the project in one style: a 200 x 200 canvas, thick dark
outlines (#2F3A4A), flat fills from one small palette and no text elements (the SVG rasteriser
has none), so numerals are drawn with a stroke font of straight segments. A picture's file name
is its Malay name exactly as the partner button reads it ("segi empat sama", "pukul 3:00"),
because the game names a sprite after its file.

Run from the repository root:  python3 tools/pictures/make_pictures.py
"""

import math
import os

INK = "#2F3A4A"
PAPER = "#FFFFFF"
BLUE = "#4FA3D1"
ORANGE = "#F2A541"
GREEN = "#5BB36A"
RED = "#E06C5A"
PURPLE = "#9B7BD1"
YELLOW = "#F5C84C"
TEAL = "#3FB8AF"
GREY = "#C9D1D9"
SILVER = "#D5DCE3"
GOLD = "#E8B64C"
EMPTY = "#F4F1EA"
LINE = 7

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "pictures")


def svg(body):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="200" height="200" '
            'viewBox="0 0 200 200">\n' + body + '</svg>\n')


def poly(points, fill, stroke=INK, width=LINE):
    pts = " ".join(f"{x:.1f},{y:.1f}" for x, y in points)
    return (f'  <polygon points="{pts}" fill="{fill}" stroke="{stroke}" stroke-width="{width}" '
            'stroke-linejoin="round"/>\n')


def regular(n, radius, cx=100, cy=104, turn=-90):
    return [(cx + radius * math.cos(math.radians(turn + 360 * i / n)),
             cy + radius * math.sin(math.radians(turn + 360 * i / n))) for i in range(n)]


# ---- stroke font: glyphs on a 4 x 6 grid, y down ----
GLYPHS = {
    "0": [[(1, 0), (3, 0), (4, 1), (4, 5), (3, 6), (1, 6), (0, 5), (0, 1), (1, 0)]],
    "1": [[(0.8, 1.2), (2.2, 0), (2.2, 6)], [(0.8, 6), (3.6, 6)]],
    "2": [[(0, 1.2), (1, 0), (3, 0), (4, 1), (4, 2.2), (0, 6), (4, 6)]],
    "3": [[(0, 0.6), (1, 0), (3, 0), (4, 1), (4, 2), (3, 2.9), (1.6, 2.9)],
          [(3, 2.9), (4, 3.8), (4, 5), (3, 6), (1, 6), (0, 5.4)]],
    "4": [[(3, 6), (3, 0), (0, 4.2), (4, 4.2)]],
    "5": [[(4, 0), (0.4, 0), (0, 2.8), (3, 2.6), (4, 3.6), (4, 5), (3, 6), (1, 6), (0, 5.3)]],
    "6": [[(3.6, 0.4), (2.6, 0), (1.2, 0), (0, 1.4), (0, 5), (1, 6), (3, 6), (4, 5), (4, 3.6),
           (3, 2.7), (1, 2.7), (0, 3.6)]],
    "7": [[(0, 0), (4, 0), (1.4, 6)]],
    "8": [[(1, 0), (3, 0), (4, 1), (4, 1.9), (3, 2.9), (1, 2.9), (0, 3.9), (0, 5), (1, 6), (3, 6),
           (4, 5), (4, 3.9), (3, 2.9), (1, 2.9), (0, 1.9), (0, 1), (1, 0)]],
    "9": [[(0.4, 5.6), (1.4, 6), (2.8, 6), (4, 4.6), (4, 1), (3, 0), (1, 0), (0, 1), (0, 2.4),
           (1, 3.3), (3, 3.3), (4, 2.4)]],
    "R": [[(0, 6), (0, 0), (3, 0), (4, 1), (4, 2), (3, 3), (0, 3)], [(2, 3), (4, 6)]],
    "M": [[(0, 6), (0, 0), (2, 3.4), (4, 0), (4, 6)]],
}


def text(chars, cx, cy, height, color=INK, width=None):
    """Numerals and the letters R, M as round-capped strokes, centred on (cx, cy)."""
    scale = height / 6
    advance = 5.4 * scale
    total = advance * len(chars) - 1.4 * scale
    x0 = cx - total / 2
    y0 = cy - height / 2
    stroke = width or max(3.0, height / 7)
    out = ""
    for i, ch in enumerate(chars):
        for line in GLYPHS[ch]:
            d = " ".join(f"{'M' if j == 0 else 'L'}{x0 + i * advance + x * scale:.1f},"
                         f"{y0 + y * scale:.1f}" for j, (x, y) in enumerate(line))
            out += (f'  <path d="{d}" fill="none" stroke="{color}" stroke-width="{stroke:.1f}" '
                    'stroke-linecap="round" stroke-linejoin="round"/>\n')
    return out


# ---- shapes ----
def shapes():
    star = []
    for i in range(10):
        r = 88 if i % 2 == 0 else 38
        a = math.radians(-90 + 36 * i)
        star.append((100 + r * math.cos(a), 106 + r * math.sin(a)))
    return {
        "bulatan": f'  <circle cx="100" cy="100" r="82" fill="{BLUE}" stroke="{INK}" stroke-width="{LINE}"/>\n',
        "segi tiga": poly([(100, 18), (184, 170), (16, 170)], ORANGE),
        "segi empat sama": poly([(25, 25), (175, 25), (175, 175), (25, 175)], GREEN),
        "segi empat tepat": poly([(10, 55), (190, 55), (190, 145), (10, 145)], RED),
        "pentagon": poly(regular(5, 88, cy=108), PURPLE),
        "heksagon": poly(regular(6, 88, cy=100, turn=0), YELLOW),
        "oktagon": poly(regular(8, 88, cy=100, turn=22.5), TEAL),
        "bujur": f'  <ellipse cx="100" cy="100" rx="88" ry="56" fill="{ORANGE}" stroke="{INK}" stroke-width="{LINE}"/>\n',
        "rombus": poly([(100, 12), (170, 100), (100, 188), (30, 100)], BLUE),
        "trapezium": poly([(55, 50), (145, 50), (190, 155), (10, 155)], GREEN),
        "bintang": poly(star, YELLOW),
        "semibulatan": (f'  <path d="M14,140 A86,86 0 0 1 186,140 Z" fill="{PURPLE}" stroke="{INK}" '
                        f'stroke-width="{LINE}" stroke-linejoin="round"/>\n'),
    }


# ---- clocks ----
def clock(hour, minute):
    cx = cy = 100
    body = (f'  <circle cx="{cx}" cy="{cy}" r="90" fill="{PAPER}" stroke="{INK}" stroke-width="8"/>\n')
    for i in range(60):
        if i % 5:
            continue
        a = math.radians(i * 6 - 90)
        r0 = 72 if i % 15 else 66
        body += (f'  <line x1="{cx + r0 * math.cos(a):.1f}" y1="{cy + r0 * math.sin(a):.1f}" '
                 f'x2="{cx + 82 * math.cos(a):.1f}" y2="{cy + 82 * math.sin(a):.1f}" stroke="{INK}" '
                 f'stroke-width="{5 if i % 15 == 0 else 3}" stroke-linecap="round"/>\n')
    for label, angle in (("12", -90), ("3", 0), ("6", 90), ("9", 180)):
        a = math.radians(angle)
        body += text(label, cx + 50 * math.cos(a), cy + 50 * math.sin(a), 20, GREY, 4)
    hour_angle = math.radians((hour % 12 + minute / 60) * 30 - 90)
    minute_angle = math.radians(minute * 6 - 90)
    body += (f'  <line x1="{cx}" y1="{cy}" x2="{cx + 68 * math.cos(minute_angle):.1f}" '
             f'y2="{cy + 68 * math.sin(minute_angle):.1f}" stroke="{BLUE}" stroke-width="8" '
             'stroke-linecap="round"/>\n')
    body += (f'  <line x1="{cx}" y1="{cy}" x2="{cx + 44 * math.cos(hour_angle):.1f}" '
             f'y2="{cy + 44 * math.sin(hour_angle):.1f}" stroke="{INK}" stroke-width="12" '
             'stroke-linecap="round"/>\n')
    body += f'  <circle cx="{cx}" cy="{cy}" r="8" fill="{RED}"/>\n'
    return body


CLOCK_TIMES = [(3, 0), (6, 0), (9, 0), (12, 0), (1, 30), (4, 30), (7, 15), (10, 45)]


def clocks():
    return {f"pukul {h}:{m:02d}": clock(h, m) for h, m in CLOCK_TIMES}


# ---- money: coins by size and metal, notes by colour, all with their value ----
def coin(value, radius, metal):
    body = (f'  <circle cx="100" cy="100" r="{radius}" fill="{metal}" stroke="{INK}" stroke-width="{LINE}"/>\n'
            f'  <circle cx="100" cy="100" r="{radius - 14}" fill="none" stroke="{INK}" '
            'stroke-width="3" stroke-dasharray="4 6"/>\n')
    return body + text(value, 100, 100, radius * 0.8)


def note(value, color):
    body = (f'  <rect x="6" y="44" width="188" height="112" rx="12" fill="{color}" stroke="{INK}" '
            f'stroke-width="{LINE}"/>\n'
            f'  <circle cx="160" cy="100" r="26" fill="{PAPER}" fill-opacity="0.55" stroke="{INK}" '
            'stroke-width="3"/>\n')
    body += text("RM", 46, 76, 22)
    body += text(value, 70, 120, 40)
    return body


def money():
    pictures = {
        "5 sen": coin("5", 52, SILVER),
        "10 sen": coin("10", 62, SILVER),
        "20 sen": coin("20", 74, GOLD),
        "50 sen": coin("50", 86, GOLD),
    }
    for value, color in (("1", BLUE), ("5", GREEN), ("10", RED), ("20", ORANGE), ("50", TEAL),
                         ("100", PURPLE)):
        pictures["RM" + value] = note(value, color)
    return pictures


# ---- fractions: pies and bars with the shaded parts ----
DENOMINATORS = {2: "perdua", 3: "pertiga", 4: "perempat", 5: "perlima", 6: "perenam", 8: "perlapan"}
NUMERATORS = {1: "satu", 2: "dua", 3: "tiga", 4: "empat", 5: "lima"}


def fraction_name(top, bottom):
    return f"{NUMERATORS[top]} {DENOMINATORS[bottom]}"


def pie(top, bottom):
    body = ""
    r = 86
    for i in range(bottom):
        a0 = math.radians(-90 + 360 * i / bottom)
        a1 = math.radians(-90 + 360 * (i + 1) / bottom)
        large = 1 if bottom == 1 else 0
        d = (f"M100,100 L{100 + r * math.cos(a0):.1f},{100 + r * math.sin(a0):.1f} "
             f"A{r},{r} 0 {large} 1 {100 + r * math.cos(a1):.1f},{100 + r * math.sin(a1):.1f} Z")
        fill = ORANGE if i < top else EMPTY
        body += f'  <path d="{d}" fill="{fill}" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>\n'
    return body + f'  <circle cx="100" cy="100" r="{r}" fill="none" stroke="{INK}" stroke-width="{LINE}"/>\n'


def bar(top, bottom):
    body = ""
    x0, width = 10, 180
    step = width / bottom
    for i in range(bottom):
        fill = BLUE if i < top else EMPTY
        body += (f'  <rect x="{x0 + i * step:.1f}" y="64" width="{step:.1f}" height="72" fill="{fill}" '
                 f'stroke="{INK}" stroke-width="5"/>\n')
    return body + (f'  <rect x="{x0}" y="64" width="{width}" height="72" fill="none" stroke="{INK}" '
                   f'stroke-width="{LINE}"/>\n')


PIES = [(1, 2), (1, 3), (1, 4), (2, 3), (3, 4), (1, 6)]
BARS = [(1, 5), (2, 5), (3, 5), (4, 5), (5, 6), (3, 8)]


def fractions():
    pictures = {fraction_name(t, b): pie(t, b) for t, b in PIES}
    pictures.update({fraction_name(t, b): bar(t, b) for t, b in BARS})
    return pictures


def main():
    for folder, pictures in (("bentuk", shapes()), ("jam", clocks()), ("wang", money()),
                             ("pecahan", fractions())):
        os.makedirs(os.path.join(ROOT, folder), exist_ok=True)
        for name, body in pictures.items():
            with open(os.path.join(ROOT, folder, name + ".svg"), "w", encoding="utf-8") as out:
                out.write(svg(body))


if __name__ == "__main__":
    main()
