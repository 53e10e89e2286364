#!/usr/bin/python3
"""Makes the ten standard stroked fonts (trip.chr ... bold.chr) in this folder
from the Hershey font data of Debian's hershey-fonts-data package.

Usage:  /usr/bin/python3 fonts/hershey2chr.py [--hershey DIR] [OUTPUT_DIR]

DIR defaults to /usr/share/hershey-fonts, OUTPUT_DIR to this script's folder.
Python 3 and its standard library only. Every input file is read and
checked before anything is written, so a bad input leaves the fonts as
they were.

Hershey input (.jhf): one glyph a line for the codes 32, 33, ... in order.
Columns 1-5 hold a glyph number, columns 6-8 the count of coordinate pairs
that follow (the first pair included); then the pairs, two characters each,
a value being the character's code minus that of "R". The first pair is the
glyph's left and right edge; " R" lifts the pen; every other pair is a
point, y pointing down. A line that does not keep to this is refused with a
message naming the file and the line.

Every face used here is drawn on the same grid: capitals from y -12 down to
the base line at 9, descenders down to 16. Each font is scaled so that its
capitals have the height in pixels they have at its own size, and laid out
tight: a glyph's ink starts at its origin and its width ends a set number
of blank columns after the ink, so that a string measures what it inks
(see FONTS).

Output: the 4-byte signature, a line of free text ended by 0x1A, the
stroke header offset (128) and the four-character internal name, zeros up
to the header at 128: "+", character count N, first code F, stroke data
offset S, top and bottom, then N stroke offsets, N widths and the strokes.
A stroke is a 16-bit little-endian word: X in bits 0-6, Y in bits 8-14
(7-bit two's complement, Y up), bits 7 and 15 the operation (move 1/0,
draw 1/1, end 0/0).
"""
import argparse
import math
import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent
HERSHEY_DIR = Path("/usr/share/hershey-fonts")

# Internal name (also the file name), Hershey face, then the font at its own
# size (size 4), in pixels: the height of capitals (ink rows, base line
# included), the rows above them that complete the font's height (text
# placed by its top has its capitals that far down), the width of one grid
# unit across as a share of one up, the blank columns between two glyphs'
# ink (None: Hershey's own edges), the advance of a space, and how many grid
# units right of each stroke it is drawn again (once, one unit over, makes a
# bold face of a triplex one). The capitals, widths and spacing of TRIP,
# LITT, SANS and GOTH are those of the classic fonts at their own size; the
# others take TRIP's capitals and depth and the Hershey glyphs' own
# proportions. The roman triplex comes from timesrb.jhf rather than
# rowmant.jhf, whose "J" has no width.
FONTS = [
    ("TRIP", "timesrb", 22, 10, 0.90, 3, 16, 0),  # roman triplex
    ("LITT", "futural", 7, 3, 0.74, 2, 6, 0),  # roman simplex, for small text
    ("SANS", "futuram", 22, 11, 1.18, 2, 15, 0),  # roman duplex, a sans serif
    ("GOTH", "gothiceng", 22, 11, 0.92, 3, 16, 0),  # gothic English
    ("SCRI", "scripts", 22, 10, 1.0, None, 16, 0),  # script simplex
    ("SIMP", "rowmans", 22, 10, 1.0, 3, 16, 0),  # roman simplex
    ("TSCR", "scriptc", 22, 10, 1.0, None, 16, 0),  # script complex, the heaviest script
    ("LCOM", "timesr", 22, 10, 1.0, 3, 16, 0),  # roman complex
    ("EURO", "futuram", 22, 10, 0.75, 3, 12, 0),  # roman duplex, condensed
    ("BOLD", "timesrb", 22, 10, 1.0, 3, 16, 1),  # roman triplex, emboldened
]

FIRST_CODE, LAST_CODE = 32, 126
CAP_TOP, BASE_LINE, DESCENDER = -12, 9, 16
HEADER_AT = 128
MOVE, DRAW, END = 0x0080, 0x8080, 0x0000


class Refused(Exception):
    pass


def parse_glyph(text):
    """(left, right, strokes) of one glyph line; raises ValueError."""
    if len(text) < 8:
        raise ValueError("shorter than the 8 columns of number and count")
    number, count = text[:5], text[5:8]
    if not number.strip().isdigit():
        raise ValueError(f"glyph number {number!r} is not a number")
    if not count.strip().isdigit() or int(count) < 1:
        raise ValueError(f"pair count {count!r} is not a number of at least 1")
    pairs = text[8:]
    if len(pairs) != 2 * int(count):
        raise ValueError(f"{len(pairs)} coordinate characters where the count asks for {2 * int(count)}")
    strokes, current = [], []
    for i in range(0, len(pairs), 2):
        pair = pairs[i : i + 2]
        if i > 0 and pair == " R":
            if current:
                strokes.append(current)
            current = []
            continue
        if not all("!" <= c <= "~" for c in pair):
            raise ValueError(f"coordinate pair {pair!r} in columns {9 + i}-{10 + i}")
        x, y = ord(pair[0]) - ord("R"), ord(pair[1]) - ord("R")
        if i == 0:
            left, right = x, y
            if left > right:
                raise ValueError(f"left edge {left} lies right of right edge {right}")
            if left == right and len(pairs) > 2:
                raise ValueError("a glyph with strokes has no width")
        else:
            current.append((x, y))
    if current:
        strokes.append(current)
    return left, right, strokes


def read_face(path):
    """The glyphs of codes FIRST_CODE ... LAST_CODE of a .jhf file."""
    try:
        lines = path.read_bytes().decode("ascii").split("\n")
    except (OSError, UnicodeDecodeError) as e:
        raise Refused(f"{path}: cannot read: {e}")
    if lines and lines[-1] == "":
        lines.pop()
    need = LAST_CODE - FIRST_CODE + 1
    if len(lines) < need:
        raise Refused(f"{path}:{len(lines) + 1}: {len(lines)} glyph lines, {need} needed")
    glyphs = []
    for n, line in enumerate(lines[:need], start=1):
        try:
            glyphs.append(parse_glyph(line.rstrip("\r")))
        except ValueError as e:
            raise Refused(f"{path}:{n}: {e}")
    h_strokes = glyphs[ord("H") - FIRST_CODE][2]
    ys = [y for s in h_strokes for _, y in s]
    if not ys or (min(ys), max(ys)) != (CAP_TOP, BASE_LINE):
        raise Refused(f"{path}:{ord('H') - FIRST_CODE + 1}: H does not stand on the common grid")
    return glyphs


def nearest(v):
    return math.floor(v + 0.5)


def seven_bit(v, what):
    if not -64 <= v <= 63:
        raise Refused(f"{what}: {v} does not fit the 7 bits of a stroke")
    return v & 0x7F


def word(op, x, y, what):
    return (op | seven_bit(x, what) | seven_bit(y, what) << 8).to_bytes(2, "little")


def ink_columns(glyph):
    """Leftmost and rightmost grid x of a glyph's strokes, or None."""
    xs = [x for stroke in glyph[2] for x, _ in stroke]
    return (min(xs), max(xs)) if xs else None


def strokes_of(glyph, origin, scale_x, scale_y, bolder, what):
    """The glyph's stroke words, grid x `origin` on x 0, and the column
    after its rightmost ink (0 for a glyph without strokes)."""
    out, right = bytearray(), 0
    for stroke, shift in ((s, d) for s in glyph[2] for d in range(bolder + 1)):
        points = [(nearest((x - origin) * scale_x) + shift, nearest((BASE_LINE - y) * scale_y)) for x, y in stroke]
        right = max(right, max(x for x, _ in points) + 1)
        out += word(MOVE, *points[0], what)
        pen, drawn = points[0], False
        for p in points[1:]:
            if p != pen:
                out += word(DRAW, *p, what)
                pen, drawn = p, True
        if not drawn:  # a dot: keep one point of it
            out += word(DRAW, *points[0], what)
    return out + word(END, 0, 0, what), right


def chr_font(name, face, glyphs, capitals, above, wide, gap, space, bolder):
    """Capitals `capitals` pixels high stand on the base line, `above` rows
    below the top of the font's height. Each glyph's ink starts at its
    origin and its width runs `gap` columns past the ink, so text measures
    about what it inks; with no gap the glyphs keep Hershey's own edges,
    which the joined letters of a script need."""
    scale_y = (capitals - 1) / (BASE_LINE - CAP_TOP)
    scale_x = scale_y * wide
    bottom = -nearest((DESCENDER - BASE_LINE) * scale_y)
    top = capitals - 1 + above + bottom
    if top < capitals - 1 or top > 127:
        raise Refused(f"{name}: {above} rows above the capitals do not fit the font's top")
    widths, strokes = [], []
    for code, glyph in enumerate(glyphs, start=FIRST_CODE):
        ink = ink_columns(glyph)
        tight = gap is not None and ink is not None
        origin = ink[0] if tight else glyph[0]
        data, right = strokes_of(glyph, origin, scale_x, scale_y, bolder, f"{name} code {code}")
        own = nearest((glyph[1] - glyph[0]) * scale_x) + bolder
        width = space if code == ord(" ") else right + gap if tight else own
        if width > 255:
            raise Refused(f"{name} code {code}: a width of {width} does not fit a byte")
        widths.append(width)
        strokes.append(data)
    if sum(len(s) for s in strokes[:-1]) > 0xFFFF:
        raise Refused(f"{name}: strokes run past the 16-bit offsets")
    text = f"{name} stroked font from the Hershey {face} data, see ORIGIN.md\r\n"
    return chr_image(name, text, FIRST_CODE, top, bottom, widths, strokes)


def chr_image(name, text, first, top, bottom, widths, strokes):
    """A stroked font file: `strokes` holds each character's stroke words,
    end word included, from code `first` on."""
    count = len(widths)
    head = bytearray(b"PK\x08\x08" + text.encode("ascii") + b"\x1a")
    head += HEADER_AT.to_bytes(2, "little") + name.encode("ascii")
    head += bytes(HEADER_AT - len(head))

    header = bytearray(17)
    header[0] = ord("+")
    header[2:4] = count.to_bytes(2, "little")
    header[5] = first
    header[6:8] = (17 + 3 * count).to_bytes(2, "little")
    header[9] = top
    header[11] = bottom & 0xFF
    offset = 0
    for s in strokes:
        header += offset.to_bytes(2, "little")
        offset += len(s)
    header += bytes(widths)
    return bytes(head + header + b"".join(strokes))


def main():
    parser = argparse.ArgumentParser(description="Makes the standard stroked fonts from Hershey data.")
    parser.add_argument("--hershey", type=Path, default=HERSHEY_DIR, help="folder of the .jhf files")
    parser.add_argument("output", type=Path, nargs="?", default=HERE, help="folder the .chr files go to")
    args = parser.parse_args()
    try:
        faces = {face: read_face(args.hershey / f"{face}.jhf") for face in sorted({f[1] for f in FONTS})}
        fonts = {f[0]: chr_font(f[0], f[1], faces[f[1]], *f[2:]) for f in FONTS}
    except Refused as e:
        print(f"hershey2chr: {e}", file=sys.stderr)
        return 1
    args.output.mkdir(parents=True, exist_ok=True)
    for name, data in fonts.items():
        (args.output / f"{name.lower()}.chr").write_bytes(data)
    return 0


if __name__ == "__main__":
    sys.exit(main())
