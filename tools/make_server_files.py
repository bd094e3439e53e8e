#!/usr/bin/env python3
"""Draws the local server's sample pictures into assets/server-files/.

The default common document points the start-up advert at main/ads/skyferry_ad.jpg and the
promoted games at allicons/: for each game a portrait picture NAME.jpg, a landscape picture
NAME_L.jpg and an icon NAME_I.png, NAME being the last part of its package identifier. Each
game gets a colour, an emblem and its title in a blocky hand-drawn type.

Plain Python (zlib only; the JPEG writer is a small baseline encoder below), repeatable: a rerun
writes the same bytes. Usage: make_server_files.py [OUTPUT_FOLDER]
"""
import math
import os
import struct
import sys
import zlib

ADVERT = ("main/ads/skyferry_ad.jpg", "skyferry")
GAMES = ["harbourcrane", "skyferry", "tramtown"]
PORTRAIT = (338, 600)
LANDSCAPE = (600, 372)
ICON = 128

# ---------------------------------------------------------------------------------------------
# Drawing: a picture is a list of rows of [r, g, b, a] lists, painted shape by shape.
# ---------------------------------------------------------------------------------------------


def canvas(width, height, top, bottom):
    rows = []
    for y in range(height):
        t = y / max(1, height - 1)
        colour = [round(top[i] + (bottom[i] - top[i]) * t) for i in range(3)]
        rows.append([colour + [255] for _ in range(width)])
    return rows


def paint(pixels, x0, y0, x1, y1, colour, inside=lambda x, y: True):
    height, width = len(pixels), len(pixels[0])
    for y in range(max(0, int(y0)), min(height, int(math.ceil(y1)))):
        row = pixels[y]
        for x in range(max(0, int(x0)), min(width, int(math.ceil(x1)))):
            if inside(x + 0.5, y + 0.5):
                row[x][:3] = colour


def rect(pixels, x, y, w, h, colour):
    paint(pixels, x, y, x + w, y + h, colour)


def disc(pixels, cx, cy, r, colour):
    paint(pixels, cx - r, cy - r, cx + r, cy + r, colour, lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r)


def rounded(pixels, x, y, w, h, r, colour):
    def inside(px, py):
        dx = max(x + r - px, 0, px - (x + w - r))
        dy = max(y + r - py, 0, py - (y + h - r))
        return dx * dx + dy * dy <= r * r

    paint(pixels, x, y, x + w, y + h, colour, inside)


def trapezoid(pixels, x, y, w, h, inset, colour):
    """Wide at the top, narrower by inset on each side at the bottom (a hull)."""
    paint(pixels, x, y, x + w, y + h, colour,
          lambda px, py: x + inset * (py - y) / h <= px <= x + w - inset * (py - y) / h)


# Capitals and digits, 5 x 7, one string per row ("#" = ink).
GLYPHS = {
    "A": [".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"],
    "B": ["####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."],
    "C": [".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."],
    "E": ["#####", "#....", "#....", "####.", "#....", "#....", "#####"],
    "F": ["#####", "#....", "#....", "####.", "#....", "#....", "#...."],
    "H": ["#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"],
    "K": ["#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"],
    "L": ["#....", "#....", "#....", "#....", "#....", "#....", "#####"],
    "M": ["#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"],
    "N": ["#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", "#...#"],
    "O": [".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
    "P": ["####.", "#...#", "#...#", "####.", "#....", "#....", "#...."],
    "R": ["####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"],
    "S": [".####", "#....", "#....", ".###.", "....#", "....#", "####."],
    "T": ["#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."],
    "U": ["#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
    "W": ["#...#", "#...#", "#...#", "#.#.#", "#.#.#", "##.##", "#...#"],
    "Y": ["#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."],
    " ": ["....."] * 7,
}


def text_width(text, scale):
    return (len(text) * 6 - 1) * scale


def write(pixels, text, cx, y, scale, colour):
    """Text centred on cx, its top at y."""
    x = cx - text_width(text, scale) / 2
    for letter in text:
        for row, line in enumerate(GLYPHS[letter]):
            for column, ink in enumerate(line):
                if ink == "#":
                    rect(pixels, x + column * scale, y + row * scale, scale, scale, colour)
        x += 6 * scale


def fitted_scale(text, width, largest):
    return max(1, min(largest, int(width * 0.86 // text_width(text, 1))))


# ---------------------------------------------------------------------------------------------
# The three games: colours, emblem (drawn in a box of size s at x, y) and title.
# ---------------------------------------------------------------------------------------------


def crane(pixels, x, y, s):
    steel, sea = [250, 196, 40], [20, 70, 120]
    rect(pixels, x, y + s * 0.82, s, s * 0.18, sea)
    rect(pixels, x + s * 0.18, y + s * 0.12, s * 0.1, s * 0.72, steel)    # mast
    rect(pixels, x + s * 0.05, y + s * 0.12, s * 0.9, s * 0.08, steel)    # jib
    rect(pixels, x + s * 0.72, y + s * 0.2, s * 0.02, s * 0.34, [40, 40, 40])  # cable
    rect(pixels, x + s * 0.62, y + s * 0.54, s * 0.22, s * 0.16, [220, 60, 50])  # container
    rect(pixels, x + s * 0.1, y + s * 0.76, s * 0.3, s * 0.08, [60, 60, 70])  # base


def ferry(pixels, x, y, s):
    disc(pixels, x + s * 0.25, y + s * 0.25, s * 0.13, [255, 255, 255])   # clouds
    disc(pixels, x + s * 0.38, y + s * 0.22, s * 0.16, [255, 255, 255])
    disc(pixels, x + s * 0.52, y + s * 0.27, s * 0.11, [255, 255, 255])
    rect(pixels, x + s * 0.35, y + s * 0.46, s * 0.3, s * 0.14, [250, 250, 250])  # cabin
    for i in range(3):
        rect(pixels, x + s * (0.39 + i * 0.09), y + s * 0.5, s * 0.05, s * 0.05, [60, 130, 200])
    trapezoid(pixels, x + s * 0.12, y + s * 0.6, s * 0.76, s * 0.18, s * 0.1, [200, 50, 60])
    rect(pixels, x + s * 0.48, y + s * 0.34, s * 0.05, s * 0.12, [40, 40, 50])   # funnel


def tram(pixels, x, y, s):
    for i, h in enumerate([0.5, 0.7, 0.4, 0.62]):   # houses behind
        rect(pixels, x + s * i * 0.25, y + s * (0.78 - h), s * 0.22, s * h, [90 - i * 8, 60, 110 + i * 10])
    rect(pixels, x, y + s * 0.14, s, s * 0.015, [30, 30, 30])                 # overhead wire
    rect(pixels, x + s * 0.48, y + s * 0.15, s * 0.015, s * 0.2, [30, 30, 30])  # pole
    rounded(pixels, x + s * 0.08, y + s * 0.35, s * 0.84, s * 0.38, s * 0.08, [240, 200, 40])
    for i in range(4):
        rect(pixels, x + s * (0.15 + i * 0.18), y + s * 0.42, s * 0.12, s * 0.12, [200, 235, 250])
    rect(pixels, x, y + s * 0.78, s, s * 0.04, [70, 70, 70])                  # rails
    disc(pixels, x + s * 0.28, y + s * 0.74, s * 0.05, [40, 40, 40])
    disc(pixels, x + s * 0.72, y + s * 0.74, s * 0.05, [40, 40, 40])


STYLE = {
    "harbourcrane": ("HARBOUR CRANE", [120, 190, 230], [30, 90, 150], crane),
    "skyferry": ("SKY FERRY", [90, 170, 250], [190, 230, 255], ferry),
    "tramtown": ("TRAM TOWN", [250, 150, 80], [120, 60, 120], tram),
}


def poster(game, width, height):
    """The advert or promoted-game picture: title, emblem and a play button."""
    title, top, bottom, emblem = STYLE[game]
    pixels = canvas(width, height, top, bottom)
    landscape = width > height
    scale = fitted_scale(title, width, 9)
    write(pixels, title, width / 2 + scale // 2, height * 0.06 + scale // 2, scale, [20, 20, 40])
    write(pixels, title, width / 2, height * 0.06, scale, [255, 255, 255])
    size = min(width * 0.8, height * (0.55 if landscape else 0.5))
    emblem(pixels, (width - size) / 2, height * (0.2 if landscape else 0.22), size)
    button_w, button_h = width * 0.5, height * (0.12 if landscape else 0.08)
    bx, by = (width - button_w) / 2, height * 0.84
    rounded(pixels, bx, by, button_w, button_h, button_h / 2, [40, 180, 80])
    label = fitted_scale("PLAY NOW", button_w, max(1, int(button_h * 0.6 // 7)))
    write(pixels, "PLAY NOW", width / 2, by + (button_h - 7 * label) / 2, label, [255, 255, 255])
    return pixels


def icon(game):
    """A square badge with rounded, transparent corners."""
    title, top, bottom, emblem = STYLE[game]
    pixels = canvas(ICON, ICON, top, bottom)
    emblem(pixels, ICON * 0.1, ICON * 0.06, ICON * 0.8)
    initials = "".join(word[0] for word in title.split())
    write(pixels, initials, ICON / 2, ICON * 0.8, 3, [255, 255, 255])
    radius = ICON * 0.18
    for y, row in enumerate(pixels):
        for x, px in enumerate(row):
            dx = max(radius - (x + 0.5), 0, (x + 0.5) - (ICON - radius))
            dy = max(radius - (y + 0.5), 0, (y + 0.5) - (ICON - radius))
            px[3] = 0 if dx * dx + dy * dy > radius * radius else 255
    return pixels


# ---------------------------------------------------------------------------------------------
# PNG
# ---------------------------------------------------------------------------------------------


def png_bytes(pixels):
    raw = b"".join(b"\x00" + bytes(c for px in row for c in px) for row in pixels)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", len(pixels[0]), len(pixels), 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) +
            chunk(b"IEND", b""))


# ---------------------------------------------------------------------------------------------
# JPEG: baseline, 4:4:4, the example quantisation and Huffman tables of the JPEG standard.
# ---------------------------------------------------------------------------------------------

ZIGZAG = [
    0, 1, 8, 16, 9, 2, 3, 10, 17, 24, 32, 25, 18, 11, 4, 5,
    12, 19, 26, 33, 40, 48, 41, 34, 27, 20, 13, 6, 7, 14, 21, 28,
    35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23, 30, 37, 44, 51,
    58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63,
]

LUMA_QUANT = [
    16, 11, 10, 16, 24, 40, 51, 61, 12, 12, 14, 19, 26, 58, 60, 55,
    14, 13, 16, 24, 40, 57, 69, 56, 14, 17, 22, 29, 51, 87, 80, 62,
    18, 22, 37, 56, 68, 109, 103, 77, 24, 35, 55, 64, 81, 104, 113, 92,
    49, 64, 78, 87, 103, 121, 120, 101, 72, 92, 95, 98, 112, 100, 103, 99,
]
CHROMA_QUANT = [
    17, 18, 24, 47, 99, 99, 99, 99, 18, 21, 26, 66, 99, 99, 99, 99,
    24, 26, 56, 99, 99, 99, 99, 99, 47, 66, 99, 99, 99, 99, 99, 99,
] + [99] * 32

DC_LUMA = ([0, 1, 5, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0], list(range(12)))
DC_CHROMA = ([0, 3, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0], list(range(12)))
AC_LUMA = ([0, 2, 1, 3, 3, 2, 4, 3, 5, 5, 4, 4, 0, 0, 1, 0x7D], [
    0x01, 0x02, 0x03, 0x00, 0x04, 0x11, 0x05, 0x12, 0x21, 0x31, 0x41, 0x06, 0x13, 0x51, 0x61, 0x07,
    0x22, 0x71, 0x14, 0x32, 0x81, 0x91, 0xA1, 0x08, 0x23, 0x42, 0xB1, 0xC1, 0x15, 0x52, 0xD1, 0xF0,
    0x24, 0x33, 0x62, 0x72, 0x82, 0x09, 0x0A, 0x16, 0x17, 0x18, 0x19, 0x1A, 0x25, 0x26, 0x27, 0x28,
    0x29, 0x2A, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39, 0x3A, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49,
    0x4A, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58, 0x59, 0x5A, 0x63, 0x64, 0x65, 0x66, 0x67, 0x68, 0x69,
    0x6A, 0x73, 0x74, 0x75, 0x76, 0x77, 0x78, 0x79, 0x7A, 0x83, 0x84, 0x85, 0x86, 0x87, 0x88, 0x89,
    0x8A, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97, 0x98, 0x99, 0x9A, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7,
    0xA8, 0xA9, 0xAA, 0xB2, 0xB3, 0xB4, 0xB5, 0xB6, 0xB7, 0xB8, 0xB9, 0xBA, 0xC2, 0xC3, 0xC4, 0xC5,
    0xC6, 0xC7, 0xC8, 0xC9, 0xCA, 0xD2, 0xD3, 0xD4, 0xD5, 0xD6, 0xD7, 0xD8, 0xD9, 0xDA, 0xE1, 0xE2,
    0xE3, 0xE4, 0xE5, 0xE6, 0xE7, 0xE8, 0xE9, 0xEA, 0xF1, 0xF2, 0xF3, 0xF4, 0xF5, 0xF6, 0xF7, 0xF8,
    0xF9, 0xFA,
])
AC_CHROMA = ([0, 2, 1, 2, 4, 4, 3, 4, 7, 5, 4, 4, 0, 1, 2, 0x77], [
    0x00, 0x01, 0x02, 0x03, 0x11, 0x04, 0x05, 0x21, 0x31, 0x06, 0x12, 0x41, 0x51, 0x07, 0x61, 0x71,
    0x13, 0x22, 0x32, 0x81, 0x08, 0x14, 0x42, 0x91, 0xA1, 0xB1, 0xC1, 0x09, 0x23, 0x33, 0x52, 0xF0,
    0x15, 0x62, 0x72, 0xD1, 0x0A, 0x16, 0x24, 0x34, 0xE1, 0x25, 0xF1, 0x17, 0x18, 0x19, 0x1A, 0x26,
    0x27, 0x28, 0x29, 0x2A, 0x35, 0x36, 0x37, 0x38, 0x39, 0x3A, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48,
    0x49, 0x4A, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58, 0x59, 0x5A, 0x63, 0x64, 0x65, 0x66, 0x67, 0x68,
    0x69, 0x6A, 0x73, 0x74, 0x75, 0x76, 0x77, 0x78, 0x79, 0x7A, 0x82, 0x83, 0x84, 0x85, 0x86, 0x87,
    0x88, 0x89, 0x8A, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97, 0x98, 0x99, 0x9A, 0xA2, 0xA3, 0xA4, 0xA5,
    0xA6, 0xA7, 0xA8, 0xA9, 0xAA, 0xB2, 0xB3, 0xB4, 0xB5, 0xB6, 0xB7, 0xB8, 0xB9, 0xBA, 0xC2, 0xC3,
    0xC4, 0xC5, 0xC6, 0xC7, 0xC8, 0xC9, 0xCA, 0xD2, 0xD3, 0xD4, 0xD5, 0xD6, 0xD7, 0xD8, 0xD9, 0xDA,
    0xE2, 0xE3, 0xE4, 0xE5, 0xE6, 0xE7, 0xE8, 0xE9, 0xEA, 0xF2, 0xF3, 0xF4, 0xF5, 0xF6, 0xF7, 0xF8,
    0xF9, 0xFA,
])

COSINES = [[(math.sqrt(0.125) if u == 0 else 0.5) * math.cos((2 * x + 1) * u * math.pi / 16) for x in range(8)]
           for u in range(8)]


def scaled(table, quality):
    factor = 5000 / quality if quality < 50 else 200 - 2 * quality
    return [max(1, min(255, int((q * factor + 50) // 100))) for q in table]


def codes(table):
    """value -> (code, length) of a canonical Huffman table given as (counts per length, values)."""
    counts, values = table
    result, code, k = {}, 0, 0
    for length in range(1, 17):
        for _ in range(counts[length - 1]):
            result[values[k]] = (code, length)
            code += 1
            k += 1
        code <<= 1
    return result


class BitWriter:
    def __init__(self):
        self.out = bytearray()
        self.acc = 0
        self.count = 0

    def put(self, value, length):
        self.acc = (self.acc << length) | (value & ((1 << length) - 1))
        self.count += length
        while self.count >= 8:
            self.count -= 8
            byte = (self.acc >> self.count) & 0xFF
            self.out.append(byte)
            if byte == 0xFF:
                self.out.append(0x00)
        self.acc &= (1 << self.count) - 1

    def finish(self):
        if self.count:
            self.put((1 << (8 - self.count)) - 1, 8 - self.count)
        return bytes(self.out)


def magnitude(value):
    size = abs(value).bit_length()
    return size, value if value >= 0 else value + (1 << size) - 1


def dct(block):
    """8 x 8 forward DCT of a row-major block of level-shifted samples."""
    rows = [[sum(COSINES[u][x] * block[y * 8 + x] for x in range(8)) for u in range(8)] for y in range(8)]
    return [sum(COSINES[v][y] * rows[y][u] for y in range(8)) for v in range(8) for u in range(8)]


def encode_block(bits, block, quant, previous_dc, dc_codes, ac_codes):
    coefficients = dct(block)
    zz = [int(round(coefficients[ZIGZAG[i]] / quant[ZIGZAG[i]])) for i in range(64)]
    size, value = magnitude(zz[0] - previous_dc)
    bits.put(*dc_codes[size])
    if size:
        bits.put(value, size)
    run = 0
    for coefficient in zz[1:]:
        if coefficient == 0:
            run += 1
            continue
        while run > 15:
            bits.put(*ac_codes[0xF0])
            run -= 16
        size, value = magnitude(coefficient)
        bits.put(*ac_codes[(run << 4) | size])
        bits.put(value, size)
        run = 0
    if run:
        bits.put(*ac_codes[0x00])
    return zz[0]


def jpeg_bytes(pixels, quality=90):
    height, width = len(pixels), len(pixels[0])
    planes = [[], [], []]
    for row in pixels:
        for r, g, b, _ in row:
            planes[0].append(0.299 * r + 0.587 * g + 0.114 * b - 128)
            planes[1].append(-0.168736 * r - 0.331264 * g + 0.5 * b)
            planes[2].append(0.5 * r - 0.418688 * g - 0.081312 * b)
    quants = [scaled(LUMA_QUANT, quality), scaled(CHROMA_QUANT, quality)]
    dc = [codes(DC_LUMA), codes(DC_CHROMA)]
    ac = [codes(AC_LUMA), codes(AC_CHROMA)]

    bits = BitWriter()
    previous = [0, 0, 0]
    for by in range(0, height, 8):
        for bx in range(0, width, 8):
            for c in range(3):
                t = 0 if c == 0 else 1
                # Edge blocks repeat the last row and column.
                block = [planes[c][min(by + y, height - 1) * width + min(bx + x, width - 1)]
                         for y in range(8) for x in range(8)]
                previous[c] = encode_block(bits, block, quants[t], previous[c], dc[t], ac[t])
    data = bits.finish()

    def segment(marker, body):
        return struct.pack(">BBH", 0xFF, marker, len(body) + 2) + body

    out = b"\xFF\xD8"
    out += segment(0xE0, b"JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00")
    for t, quant in enumerate(quants):
        out += segment(0xDB, bytes([t]) + bytes(quant[ZIGZAG[i]] for i in range(64)))
    out += segment(0xC0, struct.pack(">BHHB", 8, height, width, 3) + bytes([1, 0x11, 0, 2, 0x11, 1, 3, 0x11, 1]))
    for kind, table in ((0x00, DC_LUMA), (0x10, AC_LUMA), (0x01, DC_CHROMA), (0x11, AC_CHROMA)):
        out += segment(0xC4, bytes([kind]) + bytes(table[0]) + bytes(table[1]))
    out += segment(0xDA, bytes([3, 1, 0x00, 2, 0x11, 3, 0x11, 0, 63, 0]))
    return out + data + b"\xFF\xD9"


# ---------------------------------------------------------------------------------------------


def save(folder, relative, data):
    path = os.path.join(folder, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as out:
        out.write(data)
    print(path)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "assets", "server-files")
    # The game is played in landscape; the advert link is the same for both orientations.
    save(out, ADVERT[0], jpeg_bytes(poster(ADVERT[1], *LANDSCAPE)))
    for game in GAMES:
        save(out, "allicons/%s.jpg" % game, jpeg_bytes(poster(game, *PORTRAIT)))
        save(out, "allicons/%s_L.jpg" % game, jpeg_bytes(poster(game, *LANDSCAPE)))
        save(out, "allicons/%s_I.png" % game, png_bytes(icon(game)))


if __name__ == "__main__":
    main()
