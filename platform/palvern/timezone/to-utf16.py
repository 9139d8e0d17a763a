#!/usr/bin/env python3
"""Writes a UTF-8 text file as UTF-16 little-endian with a byte-order mark,
the form the module reads its "TIMEZONE" resources in."""
import sys

with open(sys.argv[1], encoding="utf-8") as source:
    text = source.read()
with open(sys.argv[2], "wb") as target:
    target.write(b"\xff\xfe" + text.encode("utf-16-le"))
