#!/usr/bin/python3
# Draws the pictures of the emoji list (emoji-list.txt) from an installed
# colour emoji font: one PNG per emoji, named by its base sequence
# ("<base>.png"), for the resource module's "QPEMOJIRES" pictures, and,
# given the legacy list (legacy-emoji.txt), the legacy emoji's pictures
# ("qm_emoji_<position>.png", 24 x 24: a compose box shows a legacy picture
# at its own size) into the folder's "legacy" subfolder, made smaller with
# ImageMagick's convert.
# Usage: emoji-pictures.py LIST FONT FOLDER [LEGACY]. Prints how many it
# wrote; an emoji the font lacks is left out.
import os
import subprocess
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


LEGACY_SIZE = 24


def legacy_rows(path):
    with open(path, encoding="utf-8") as f:
        for line in f:
            parts = line.split()
            if parts and parts[0].isdigit():
                yield parts[1], "qm_emoji_%d" % int(parts[0])


def main(list_path, font_path, folder, legacy_path=None):
    font = TTFont(font_path)
    cmap = font.getBestCmap()
    ligs = ligatures(font)
    strike = font["CBDT"].strikeData[0]
    os.makedirs(folder, exist_ok=True)
    jobs = [(output, base, folder) for output, base in rows(list_path)]
    if legacy_path:
        legacy = os.path.join(folder, "legacy")
        os.makedirs(legacy, exist_ok=True)
        jobs += [(output, name, legacy) for output, name in legacy_rows(legacy_path)]
    written = 0
    for output, name, target in jobs:
        codes = output.split("-")
        base = [c for c in codes if c not in ("fe0f", "200d")]
        glyph = None
        for attempt in (codes, [c for c in codes if c != "fe0f"], base):
            glyph = glyph_of(attempt, cmap, ligs)
            if glyph in strike:
                break
            glyph = None
        if glyph is None:
            continue
        bitmap = strike[glyph]
        bitmap.decompile()
        path = os.path.join(target, name + ".png")
        with open(path, "wb") as out:
            out.write(bitmap.imageData)
        if target != folder:
            subprocess.run(["convert", path, "-resize", "%dx%d" % (LEGACY_SIZE, LEGACY_SIZE), "-background", "none",
                            "-gravity", "center", "-extent", "%dx%d" % (LEGACY_SIZE, LEGACY_SIZE), "PNG32:" + path],
                           check=True)
        written += 1
    print(written)


if __name__ == "__main__":
    main(*sys.argv[1:5])
