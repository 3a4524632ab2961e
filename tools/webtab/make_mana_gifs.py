#!/usr/bin/env python3
"""Draws the five mana symbol images that pages written by webtab show.

Each symbol is a 22 x 22 disc in the colour of its mana with a darker rim and
its letter in the middle, on a transparent background, written as a GIF89a
file. Usage: make_mana_gifs.py [folder]   (default: the data folder)
"""
import os
import struct
import sys

SIZE = 22

# The letters, 5 x 7, drawn at twice their size.
LETTERS = {
    "B": ["####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."],
    "U": ["#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
    "G": [".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".###."],
    "W": ["#...#", "#...#", "#...#", "#.#.#", "#.#.#", "##.##", "#...#"],
    "R": ["####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"],
}

# File, letter and the colours of rim, disc and letter.
SYMBOLS = [
    ("b.gif", "B", (12, 10, 10), (58, 52, 52), (214, 206, 200)),
    ("u.gif", "U", (6, 48, 92), (22, 110, 180), (236, 244, 255)),
    ("g.gif", "G", (0, 58, 30), (18, 122, 66), (232, 255, 232)),
    ("w.gif", "W", (140, 128, 92), (250, 246, 214), (70, 58, 36)),
    ("r.gif", "R", (112, 12, 16), (214, 36, 44), (255, 238, 222)),
]

TRANSPARENT, RIM, DISC, LETTER = 0, 1, 2, 3


def draw(letter):
    """The pixels, row by row, as palette indexes."""
    pixels = []
    centre = (SIZE - 1) / 2
    glyph = LETTERS[letter]
    left = (SIZE - 2 * len(glyph[0])) // 2
    top = (SIZE - 2 * len(glyph)) // 2
    for y in range(SIZE):
        for x in range(SIZE):
            d2 = (x - centre) ** 2 + (y - centre) ** 2
            if d2 > (SIZE / 2) ** 2:
                pixels.append(TRANSPARENT)
                continue
            if d2 > (SIZE / 2 - 1.6) ** 2:
                pixels.append(RIM)
                continue
            gx, gy = (x - left) // 2, (y - top) // 2
            inside = 0 <= gy < len(glyph) and 0 <= gx < len(glyph[0]) and x >= left and y >= top
            pixels.append(LETTER if inside and glyph[gy][gx] == "#" else DISC)
    return pixels


def lzw(pixels, min_size):
    """The GIF variant of LZW, codes packed from the least significant bit."""
    clear, end = 1 << min_size, (1 << min_size) + 1
    size = min_size + 1
    table = {(i,): i for i in range(clear)}
    free = end + 1
    acc, bits, out = 0, 0, bytearray()

    def emit(code):
        nonlocal acc, bits
        acc |= code << bits
        bits += size
        while bits >= 8:
            out.append(acc & 0xFF)
            acc >>= 8
            bits -= 8

    emit(clear)
    run = ()
    for p in pixels:
        longer = run + (p,)
        if longer in table:
            run = longer
            continue
        emit(table[run])
        # The decoder widens its codes when its next free entry reaches the
        # next power of two, one entry behind this table.
        if free >= (1 << size) and size < 12:
            size += 1
        assert free < 4096, "image too large for one table"
        table[longer] = free
        free += 1
        run = (p,)
    emit(table[run])
    if free >= (1 << size) and size < 12:
        size += 1
    emit(end)
    if bits:
        out.append(acc & 0xFF)
    return bytes(out)


def gif(pixels, colours):
    data = bytearray(b"GIF89a")
    data += struct.pack("<HHBBB", SIZE, SIZE, 0x91, TRANSPARENT, 0)  # 4 colours
    for colour in colours:
        data += bytes(colour)
    data += bytes([0x21, 0xF9, 4, 0x01, 0, 0, TRANSPARENT, 0])  # transparency
    data += b"\x2c" + struct.pack("<HHHHB", 0, 0, SIZE, SIZE, 0)
    data.append(2)  # minimum code size
    codes = lzw(pixels, 2)
    for at in range(0, len(codes), 255):
        block = codes[at : at + 255]
        data.append(len(block))
        data += block
    data += b"\x00\x3b"
    return bytes(data)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "data")
    for name, letter, rim, disc, ink in SYMBOLS:
        colours = [(255, 255, 255), rim, disc, ink]
        with open(os.path.join(folder, name), "wb") as f:
            f.write(gif(draw(letter), colours))


if __name__ == "__main__":
    main()
