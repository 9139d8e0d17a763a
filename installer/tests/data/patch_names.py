#!/usr/bin/env python3
"""Renames entries inside a 7z archive (plain header) or a cabinet in place.

    patch_names.py <archive> <old name> <new name> [<old> <new> ...]

Old and new names must have the same length. For 7z archives (made with
-mhc=off so the header is stored plainly) the names are UTF-16 and the
header CRCs are recomputed; cabinets keep names as bytes without a
checksum. Used to make archives whose names a real tool would refuse to
write: "..\\x", "C:x", "\\x".
"""
import struct
import sys
import zlib


def patch_7z(data, pairs):
    off, size = struct.unpack_from('<QQ', data, 12)
    start = 32 + off
    header = data[start:start + size]
    for old, new in pairs:
        o, n = old.encode('utf-16-le'), new.encode('utf-16-le')
        if header.find(o) < 0:
            sys.exit('name %r not in the 7z header' % old)
        header = header.replace(o, n)
    data[start:start + size] = header
    struct.pack_into('<I', data, 28, zlib.crc32(bytes(data[start:start + size])) & 0xFFFFFFFF)
    struct.pack_into('<I', data, 8, zlib.crc32(bytes(data[12:32])) & 0xFFFFFFFF)


def patch_cab(data, pairs):
    for old, new in pairs:
        o, n = old.encode('ascii') + b'\0', new.encode('ascii') + b'\0'
        i = data.find(o)
        if i < 0:
            sys.exit('name %r not in the cabinet' % old)
        while i >= 0:
            data[i:i + len(o)] = n
            i = data.find(o, i + len(n))


def main():
    path, rest = sys.argv[1], sys.argv[2:]
    pairs = list(zip(rest[0::2], rest[1::2]))
    for old, new in pairs:
        if len(old) != len(new):
            sys.exit('names differ in length: %r %r' % (old, new))
    data = bytearray(open(path, 'rb').read())
    if data[:6] == b"7z\xbc\xaf\x27\x1c":
        patch_7z(data, pairs)
    elif data[:4] == b'MSCF':
        patch_cab(data, pairs)
    else:
        sys.exit('not a 7z archive or cabinet: ' + path)
    open(path, 'wb').write(data)


if __name__ == '__main__':
    main()
