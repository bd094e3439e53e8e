#!/usr/bin/env python3
"""Draws the game's tile and badge pictures into assets/sprites/ as PNG files.

The pictures are light and mostly white: the game tints each one with the colour of its state
(locked, unlocked, selected, key held or not) and rounds its corners, so a picture only adds
shading and pattern. Plain Python (zlib), repeatable: a rerun writes the same bytes.
"""
import math
import os
import struct
import sys
import zlib

SIZE = 128


def write_png(path, pixels):
    """pixels: rows of (r, g, b, a) tuples, values 0..255."""
    raw = b"".join(b"\x00" + bytes(c for px in row for c in px) for row in pixels)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", len(pixels[0]), len(pixels), 8, 6, 0, 0, 0)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def grey(v, a=255):
    v = max(0, min(255, int(round(v))))
    return (v, v, v, max(0, min(255, int(round(a)))))


def picture(shade):
    """shade(u, v) -> (value, alpha) with u, v in 0..1 from the top left."""
    rows = []
    for y in range(SIZE):
        v = (y + 0.5) / SIZE
        rows.append([grey(*shade((x + 0.5) / SIZE, v)) for x in range(SIZE)])
    return rows


def rim(u, v, width):
    """1 inside a band of this width along the edges, fading inwards."""
    d = min(u, v, 1 - u, 1 - v)
    return max(0.0, 1.0 - d / width)


def tile_unlocked(u, v):
    # Lit from above: bright top, a soft darker foot, a faint inner edge.
    return 255 - 40 * v - 25 * rim(u, v, 0.06), 255


def tile_locked(u, v):
    # Dimmed, with diagonal hatching that says "not yet".
    stripe = (math.floor((u + v) * 9) % 2) * 14
    return 215 - 30 * v - stripe, 255


def tile_selected(u, v):
    # A bright rim around a lit face: the chosen train stands out.
    return 235 - 30 * v + 20 * rim(u, v, 0.09), 255


def premium_locked(u, v):
    stripe = (math.floor((u - v) * 7) % 2) * 18
    return 200 - 35 * v - stripe, 255


def premium_unlocked(u, v):
    # A diagonal sheen across the face.
    sheen = max(0.0, 1.0 - abs((u + (1 - v)) - 1.0) * 4) * 30
    return 225 - 35 * v + sheen, 255


def disc_alpha(u, v):
    r = math.hypot(u - 0.5, v - 0.5) / 0.5
    return r, max(0.0, min(1.0, (1.0 - r) * SIZE / 2))


def key_filled(u, v):
    # A full, glossy badge: light at the upper left.
    r, a = disc_alpha(u, v)
    gloss = max(0.0, 1.0 - math.hypot(u - 0.35, v - 0.3) / 0.45) * 30
    return 225 + gloss - 25 * r, 255 * a


def key_outline(u, v):
    # Only a ring: the key not yet found.
    r, a = disc_alpha(u, v)
    ring = 1.0 if r > 0.78 else 0.25
    return 235, 255 * a * ring


def choice_plain(u, v):
    # A choice not taken: the button's colour, dimmed.
    return 135 - 15 * v, 255


def choice_chosen(u, v):
    # The choice taken: full colour, lit from above.
    return 255 - 25 * v, 255


def sound_on(u, v):
    # The button's own colour, lit from above.
    return 255 - 40 * v - 25 * rim(u, v, 0.06), 255


def sound_off(u, v):
    # Dimmed, with a dark bar across from corner to corner: the sound is off.
    bar = 60 if abs(u - v) < 0.07 else 0
    return 150 - 30 * v - bar - 20 * rim(u, v, 0.06), 255


PICTURES = {
    "tile_unlocked.png": tile_unlocked,
    "tile_locked.png": tile_locked,
    "tile_selected.png": tile_selected,
    "premium_locked.png": premium_locked,
    "premium_unlocked.png": premium_unlocked,
    "key_filled.png": key_filled,
    "key_outline.png": key_outline,
    "choice_plain.png": choice_plain,
    "choice_chosen.png": choice_chosen,
    "sound_on.png": sound_on,
    "sound_off.png": sound_off,
}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "assets", "sprites")
    os.makedirs(out, exist_ok=True)
    for name, shade in PICTURES.items():
        write_png(os.path.join(out, name), picture(shade))


if __name__ == "__main__":
    main()
