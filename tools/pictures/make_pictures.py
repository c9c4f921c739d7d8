#!/usr/bin/env python3
"""Draws the matching game's pictures: assets/pictures/<set>/<name>.svg.

Every picture is drawn here for the project in one style: a 200 x 200 canvas, thick dark
outlines (#2F3A4A), flat fills from one small palette and no text elements (the SVG rasteriser
has none). A picture's file name is its Malay name exactly as the partner button reads it
("satu perdua"), because the game names a sprite after its file. The content tool
(tools/content/word_pair_content.py) writes these pictures with its levels and checks them;
running this file alone writes the pictures only.

Run from the repository root:  python3 tools/pictures/make_pictures.py
"""

import math
import os

INK = "#2F3A4A"
BLUE = "#4FA3D1"
ORANGE = "#F2A541"
EMPTY = "#F4F1EA"
LINE = 7

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")


def svg(body):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="200" height="200" '
            'viewBox="0 0 200 200">\n' + body + '</svg>\n')


# ---- equal fractions: a fraction drawn with more parts, named by its simplest form ----
DENOMINATORS = {2: "perdua", 3: "pertiga", 4: "perempat", 5: "perlima", 6: "perenam"}
NUMERATORS = {1: "satu", 2: "dua", 3: "tiga", 4: "empat", 5: "lima"}
# (shaded parts, parts, drawing): every simplest form appears once, so every name is one picture.
EQUAL_FRACTIONS = [(2, 4, "pie"), (2, 6, "pie"), (4, 6, "pie"), (2, 8, "pie"), (6, 8, "pie"),
                   (2, 12, "pie"), (10, 12, "pie"), (2, 10, "bar"), (4, 10, "bar"), (6, 10, "bar"),
                   (8, 10, "bar")]


def simplest_name(top, bottom):
    divisor = math.gcd(top, bottom)
    return f"{NUMERATORS[top // divisor]} {DENOMINATORS[bottom // divisor]}"


def pie(top, bottom):
    body = ""
    r = 86
    for i in range(bottom):
        a0 = math.radians(-90 + 360 * i / bottom)
        a1 = math.radians(-90 + 360 * (i + 1) / bottom)
        d = (f"M100,100 L{100 + r * math.cos(a0):.1f},{100 + r * math.sin(a0):.1f} "
             f"A{r},{r} 0 0 1 {100 + r * math.cos(a1):.1f},{100 + r * math.sin(a1):.1f} Z")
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


def equal_fractions():
    """The pictures of the equal-fractions level: {path under assets/: SVG text}."""
    draw = {"pie": pie, "bar": bar}
    return {f"pictures/pecahan-setara/{simplest_name(top, bottom)}.svg": svg(draw[kind](top, bottom))
            for top, bottom, kind in EQUAL_FRACTIONS}


def main():
    for path, text in equal_fractions().items():
        full = os.path.join(ROOT, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as out:
            out.write(text)


if __name__ == "__main__":
    main()
