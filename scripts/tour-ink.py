#!/usr/bin/env python3
"""Prints where the ink of a strip of the screen stands, for the screen tour.

Reads a binary PPM (P6) of a strip from standard input and prints the
middle x of each run of columns that hold dark pixels (the icons and texts
drawn on a light background), one per line, right to left. Runs closer
than GAP columns count as one (the digits of a number, an icon's strokes).
Arguments: X0 (the strip's left on the screen, added to each x) and GAP.
"""
import sys


def read_ppm(data):
    fields, pos = [], 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        if data[pos:pos + 1] == b"#":
            pos = data.index(b"\n", pos)
            continue
        end = pos
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[pos:end])
        pos = end
    if fields[0] != b"P6" or int(fields[3]) > 255:
        raise SystemExit("tour-ink: not an 8-bit P6 image")
    return int(fields[1]), int(fields[2]), data[pos + 1:]


def main():
    x0, gap = int(sys.argv[1]), int(sys.argv[2])
    width, height, pixels = read_ppm(sys.stdin.buffer.read())
    inked = [False] * width
    for y in range(height):
        row = pixels[y * width * 3:(y + 1) * width * 3]
        for x in range(width):
            r, g, b = row[3 * x], row[3 * x + 1], row[3 * x + 2]
            if 299 * r + 587 * g + 114 * b < 200 * 1000:
                inked[x] = True
    runs, start, last = [], None, None
    for x in range(width):
        if not inked[x]:
            continue
        if start is None or x - last > gap:
            if start is not None:
                runs.append((start, last))
            start = x
        last = x
    if start is not None:
        runs.append((start, last))
    for a, b in reversed(runs):
        print(x0 + (a + b) // 2)


main()
