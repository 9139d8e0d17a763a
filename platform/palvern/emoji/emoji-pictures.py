#!/usr/bin/python3
# Draws the pictures of the emoji list (emoji-list.txt) from an installed
# colour emoji font: one PNG per emoji, named by its base sequence
# ("<base>.png"), for the resource module's "QPEMOJIRES" pictures.
# Usage: emoji-pictures.py LIST FONT FOLDER. Prints how many it wrote; an
# emoji the font lacks is left out.
import os
import sys

from fontTools.ttLib import TTFont


def rows(path):
    with open(path, encoding="utf-8") as f:
        for line in f:
            parts = line.split()
            if parts and parts[0][0] in "0123456789abcdef":
                output = parts[0]
                base = "-".join(c for c in output.split("-") if c not in ("fe0f", "200d"))
                yield output, base


def ligatures(font):
    table = {}
    for lookup in font["GSUB"].table.LookupList.Lookup:
        if lookup.LookupType != 4:
            continue
        for sub in lookup.SubTable:
            for first, ligs in sub.ligatures.items():
                for lig in ligs:
                    table[(first,) + tuple(lig.Component)] = lig.LigGlyph
    return table


def glyph_of(codes, cmap, ligs):
    glyphs = tuple(cmap.get(int(c, 16)) for c in codes)
    if None in glyphs:
        return None
    if len(glyphs) == 1:
        return glyphs[0]
    return ligs.get(glyphs)


def main(list_path, font_path, folder):
    font = TTFont(font_path)
    cmap = font.getBestCmap()
    ligs = ligatures(font)
    strike = font["CBDT"].strikeData[0]
    os.makedirs(folder, exist_ok=True)
    written = 0
    for output, base in rows(list_path):
        codes = output.split("-")
        glyph = None
        for attempt in (codes, [c for c in codes if c != "fe0f"], base.split("-")):
            glyph = glyph_of(attempt, cmap, ligs)
            if glyph in strike:
                break
            glyph = None
        if glyph is None:
            continue
        bitmap = strike[glyph]
        bitmap.decompile()
        with open(os.path.join(folder, base + ".png"), "wb") as out:
            out.write(bitmap.imageData)
        written += 1
    print(written)


if __name__ == "__main__":
    main(*sys.argv[1:4])
