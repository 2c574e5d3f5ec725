#!/usr/bin/env python3
"""Draw the workbench's toolbar images (25 x 17, one per button, named by command id) and its
window icon into workbench/ui/resources/, and write the resource list kirt.qrc.

Standard library only: every picture is drawn here pixel by pixel and written as PNG.
Run from anywhere: tools/make_toolbar_images.py
"""
import os
import struct
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "workbench", "ui", "resources")

INK = (16, 16, 16, 255)
GREY = (128, 128, 128, 255)
LIGHT = (192, 192, 192, 255)
WHITE = (255, 255, 255, 255)
YELLOW = (236, 200, 64, 255)
DARK_YELLOW = (160, 120, 16, 255)
BLUE = (32, 64, 160, 255)
GREEN = (0, 140, 60, 255)
RED = (200, 30, 30, 255)
SKIN = (250, 220, 180, 255)
CLEAR = (0, 0, 0, 0)

# 5 x 7 letters of the element tools.
GLYPHS = {
    "C": [".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."],
    "I": [".###.", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."],
    "R": ["####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"],
    "S": [".####", "#....", "#....", ".###.", "....#", "....#", "####."],
    "E": ["#####", "#....", "#....", "####.", "#....", "#....", "#####"],
    "F": ["#####", "#....", "#....", "####.", "#....", "#....", "#...."],
    "T": ["#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."],
    "G": [".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".###."],
    "Y": ["#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."],
    "0": [".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."],
    "1": ["..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."],
    "?": [".###.", "#...#", "....#", "...#.", "..#..", ".....", "..#.."],
}


class Picture:
    def __init__(self, width, height, background=CLEAR):
        self.width = width
        self.height = height
        self.px = [[background] * width for _ in range(height)]

    def set(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.px[y][x] = colour

    def rect(self, x0, y0, x1, y1, colour, fill=None):
        """Outline (and optional fill) of the box with corners (x0, y0) and (x1, y1) included."""
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                edge = x in (x0, x1) or y in (y0, y1)
                if edge:
                    self.set(x, y, colour)
                elif fill:
                    self.set(x, y, fill)

    def line(self, x0, y0, x1, y1, colour):
        dx, dy = abs(x1 - x0), -abs(y1 - y0)
        sx, sy = (1 if x0 < x1 else -1), (1 if y0 < y1 else -1)
        err = dx + dy
        while True:
            self.set(x0, y0, colour)
            if x0 == x1 and y0 == y1:
                return
            e2 = 2 * err
            if e2 >= dy:
                err += dy
                x0 += sx
            if e2 <= dx:
                err += dx
                y0 += sy

    def circle(self, cx, cy, r, colour, fill=None):
        for y in range(cy - r, cy + r + 1):
            for x in range(cx - r, cx + r + 1):
                d = (x - cx) ** 2 + (y - cy) ** 2
                if d <= r * r:
                    inner = d <= (r - 1) ** 2
                    self.set(x, y, fill if (inner and fill) else colour if not inner else self.px[y][x])

    def text(self, x, y, letters, colour):
        for letter in letters:
            for row, bits in enumerate(GLYPHS[letter]):
                for col, bit in enumerate(bits):
                    if bit == "#":
                        self.set(x + col, y + row, colour)
            x += 6

    def png(self):
        raw = b"".join(b"\x00" + b"".join(struct.pack("4B", *p) for p in row) for row in self.px)

        def chunk(tag, data):
            body = tag + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 6, 0, 0, 0)
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9))
                + chunk(b"IEND", b""))


def button():
    return Picture(25, 17)


def blank_page():
    p = button()
    p.rect(7, 1, 17, 15, INK, WHITE)
    p.line(14, 1, 17, 4, INK)
    p.line(14, 1, 14, 4, INK)
    p.line(14, 4, 17, 4, INK)
    return p


def open_folder():
    p = button()
    p.rect(4, 4, 9, 6, DARK_YELLOW, YELLOW)
    p.rect(4, 6, 19, 14, DARK_YELLOW, YELLOW)
    for y in range(9, 15):
        p.line(7 + (14 - y) // 2, y, 21 - (14 - y) // 2, y, YELLOW)
    p.line(7, 9, 21, 9, DARK_YELLOW)
    p.line(4, 14, 19, 14, DARK_YELLOW)
    return p


def disk():
    p = button()
    p.rect(5, 1, 19, 15, INK, BLUE)
    p.rect(8, 1, 16, 6, INK, WHITE)
    p.rect(8, 10, 16, 15, INK, LIGHT)
    p.rect(13, 11, 14, 14, INK, INK)
    return p


def printer():
    p = button()
    p.rect(8, 1, 16, 6, INK, WHITE)
    p.rect(4, 6, 20, 12, INK, LIGHT)
    p.rect(7, 11, 17, 15, INK, WHITE)
    p.set(18, 8, GREEN)
    return p


def question():
    p = button()
    p.text(10, 2, "?", INK)
    p.line(4, 3, 4, 12, INK)
    p.line(4, 3, 9, 8, INK)
    p.line(4, 12, 6, 10, INK)
    p.line(6, 10, 8, 14, INK)
    return p


def pointing_hand():
    p = button()
    p.rect(10, 1, 12, 9, INK, SKIN)       # index finger
    p.rect(8, 8, 18, 15, INK, SKIN)       # fist
    p.rect(5, 9, 8, 11, INK, SKIN)        # thumb
    for x in (13, 15):
        p.line(x, 8, x, 10, INK)
    return p


def label(letters):
    p = button()
    width = 6 * len(letters) - 1
    p.text((25 - width) // 2, 5, letters, INK)
    return p


def bond_arrow():
    p = button()
    p.line(3, 9, 21, 9, INK)
    p.line(3, 10, 21, 10, INK)
    p.line(3, 5, 3, 14, INK)          # causal stroke
    for x in range(14, 23):           # half arrow: tip (22, 9), barb (14, 4) above the line
        p.line(x, 4 + (x - 14) * 5 // 8, x, 9, INK)
    return p


def causality():
    """Two bonds whose strokes are set for the user: the strokes green, a tick above."""
    p = button()
    for y, stroke_x in ((9, 3), (14, 21)):
        p.line(3, y, 21, y, INK)
        p.line(stroke_x, y - 3, stroke_x, y + 3, GREEN)
        p.line(stroke_x + (1 if stroke_x < 12 else -1), y - 3, stroke_x + (1 if stroke_x < 12 else -1), y + 3, GREEN)
    for x in range(15, 23):           # half arrow of the upper bond
        p.line(x, 5 + (x - 15) * 4 // 7, x, 9, INK)
    p.line(6, 3, 8, 5, GREEN)         # tick
    p.line(8, 5, 12, 0, GREEN)
    return p


def clock():
    p = button()
    p.circle(12, 8, 7, INK, WHITE)
    p.line(12, 8, 12, 3, INK)
    p.line(12, 8, 16, 10, RED)
    return p


def computer():
    p = button()
    p.rect(5, 1, 19, 11, INK, LIGHT)
    p.rect(7, 3, 17, 9, INK, BLUE)
    p.rect(10, 12, 14, 13, INK, GREY)
    p.rect(4, 14, 20, 15, INK, LIGHT)
    return p


def graph():
    p = button()
    p.rect(3, 1, 21, 15, GREY, WHITE)
    p.line(5, 2, 5, 13, INK)
    p.line(5, 13, 20, 13, INK)
    points = [(6, 12), (8, 8), (10, 5), (12, 4), (14, 6), (16, 9), (18, 10), (20, 9)]
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        p.line(x0, y0, x1, y1, RED)
    return p


def quick_run():
    """Run and plot in one: a green play triangle before a small plot with its curve."""
    p = button()
    for x in range(2, 10):            # the triangle, pointing right
        half = (10 - x) * 6 // 8
        p.line(x, 8 - half, x, 8 + half, GREEN)
    p.rect(11, 2, 23, 14, GREY, WHITE)
    p.line(12, 3, 12, 13, INK)
    p.line(12, 13, 22, 13, INK)
    points = [(13, 12), (15, 7), (17, 5), (19, 6), (21, 6)]
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        p.line(x0, y0, x1, y1, RED)
    return p


def icon():
    p = Picture(32, 32, WHITE)
    p.rect(0, 0, 31, 31, BLUE)
    p.text(2, 4, "1", INK)
    p.text(21, 4, "C", INK)
    p.line(9, 7, 19, 7, INK)
    p.line(15, 4, 19, 7, INK)
    p.line(9, 4, 9, 10, INK)
    p.text(2, 20, "0", INK)
    p.text(21, 20, "R", INK)
    p.line(9, 23, 19, 23, INK)
    p.line(15, 20, 19, 23, INK)
    p.line(4, 12, 4, 18, INK)
    p.line(2, 17, 4, 18, INK)
    return p


def main():
    images = {
        1100: blank_page(), 1110: open_folder(), 1120: disk(), 1160: printer(), 1170: question(),
        1200: pointing_hand(),
        1210: label("C"), 1220: label("I"), 1230: label("R"), 1240: label("SE"), 1250: label("SF"),
        1260: label("TF"), 1270: label("GY"), 1280: label("0"), 1290: label("1"),
        1300: bond_arrow(), 1310: clock(), 1320: computer(), 1330: graph(), 1340: causality(),
        1350: quick_run(),
    }
    os.makedirs(os.path.join(ROOT, "toolbar"), exist_ok=True)
    names = []
    for ident, picture in images.items():
        name = "toolbar/%d.png" % ident
        with open(os.path.join(ROOT, name), "wb") as f:
            f.write(picture.png())
        names.append(name)
    with open(os.path.join(ROOT, "icon.png"), "wb") as f:
        f.write(icon().png())
    names.append("icon.png")
    with open(os.path.join(ROOT, "kirt.qrc"), "w") as f:
        f.write("<!DOCTYPE RCC>\n<!-- Written by tools/make_toolbar_images.py -->\n")
        f.write('<RCC version="1.0">\n<qresource prefix="/kirt">\n')
        for name in names:
            f.write("  <file>%s</file>\n" % name)
        f.write("</qresource>\n</RCC>\n")


if __name__ == "__main__":
    main()
