#!/usr/bin/env python3
"""Makes the game's launcher icons from its own art: the red locomotive as the garage shows it.

Reads the garage screenshot (docs/screenshots/garage_first_train.png, drawn by the game itself),
cuts the square around the locomotive, scales it down by area averaging to each of the usual
hicolor sizes, rounds its corners and writes packaging/icons/hicolor/NxN/apps/<id>.png.
Plain Python (zlib), repeatable: a rerun on the same screenshot writes the same bytes.

    python3 tools/make_icons.py [SCREENSHOT [OUTDIR]]
"""
import os
import struct
import sys
import zlib

APP_ID = "com.korvane.tambrel"
SIZES = (16, 24, 32, 48, 64, 128, 256)
# The square around the locomotive in the 1280 x 720 garage picture: left, top, side.
CROP = (676, 248, 316)
# Corner radius as a share of the side, as launchers round their tiles.
CORNER = 0.18


def read_png(path):
    """(width, height, rows of (r, g, b, a) tuples) of an 8-bit RGB or RGBA PNG."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(path + " is not a PNG file")
    pos, idat = 8, b""
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or colour not in (2, 6) or interlace:
                raise ValueError(path + ": only 8-bit RGB or RGBA without interlacing is read")
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    channels = 4 if colour == 6 else 3
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        unfilter(kind, line, previous, channels)
        rows.append([tuple(line[x * channels:x * channels + channels]) + ((255,) if channels == 3 else ())
                     for x in range(width)])
        previous = line
    return width, height, rows


def unfilter(kind, line, previous, bpp):
    for i in range(len(line)):
        left = line[i - bpp] if i >= bpp else 0
        up = previous[i]
        if kind == 1:
            line[i] = (line[i] + left) & 0xFF
        elif kind == 2:
            line[i] = (line[i] + up) & 0xFF
        elif kind == 3:
            line[i] = (line[i] + (left + up) // 2) & 0xFF
        elif kind == 4:
            corner = previous[i - bpp] if i >= bpp else 0
            p = left + up - corner
            pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
            line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 0xFF


def write_png(path, rows):
    raw = b"".join(b"\x00" + bytes(c for px in row for c in px) for row in rows)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", len(rows[0]), len(rows), 8, 6, 0, 0, 0)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9))
                  + chunk(b"IEND", b""))


def weights(source, target):
    """For each target index, the (source index, share) pairs of its footprint, shares summing to 1."""
    scale = source / target
    out = []
    for i in range(target):
        lo, hi = i * scale, (i + 1) * scale
        row, j = [], int(lo)
        while j < hi and j < source:
            share = min(hi, j + 1) - max(lo, j)
            if share > 0:
                row.append((j, share / scale))
            j += 1
        out.append(row)
    return out


def scale_down(rows, size):
    """The square picture scaled to size x size by averaging the area each pixel covers."""
    taps = weights(len(rows), size)
    across = [[tuple(sum(row[j][c] * w for j, w in tap) for c in range(4)) for tap in taps] for row in rows]
    return [[tuple(sum(across[j][x][c] * w for j, w in tap) for c in range(4)) for x in range(size)]
            for tap in taps]


def corner_alpha(x, y, size):
    """Coverage of pixel (x, y) by a square of this size with rounded corners, sampled 4 x 4."""
    radius = CORNER * size
    covered = 0
    for sy in range(4):
        for sx in range(4):
            px, py = x + (sx + 0.5) / 4, y + (sy + 0.5) / 4
            cx = min(max(px, radius), size - radius)
            cy = min(max(py, radius), size - radius)
            covered += (px - cx) ** 2 + (py - cy) ** 2 <= radius * radius
    return covered / 16


def icon(square, size):
    rows = scale_down(square, size)
    return [[tuple(int(round(min(255, max(0, v)))) for v in px[:3]) + (int(round(px[3] * corner_alpha(x, y, size))),)
             for x, px in enumerate(row)] for y, row in enumerate(rows)]


def main():
    top = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    source = sys.argv[1] if len(sys.argv) > 1 else os.path.join(top, "docs", "screenshots", "garage_first_train.png")
    out_dir = sys.argv[2] if len(sys.argv) > 2 else os.path.join(top, "packaging", "icons", "hicolor")
    width, height, rows = read_png(source)
    left, upper, side = CROP
    if left + side > width or upper + side > height:
        raise SystemExit(source + " is smaller than the garage picture the crop is made for")
    square = [row[left:left + side] for row in rows[upper:upper + side]]
    for size in SIZES:
        folder = os.path.join(out_dir, "%dx%d" % (size, size), "apps")
        os.makedirs(folder, exist_ok=True)
        path = os.path.join(folder, APP_ID + ".png")
        write_png(path, icon(square, size))
        print(path)


if __name__ == "__main__":
    main()
