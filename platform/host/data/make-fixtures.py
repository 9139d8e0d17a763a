#!/usr/bin/env python3
"""Writes the small media files the sample conversations point at into
fixtures/ next to this script. The files are committed; run this again only
to change them. The JPEG goes through netpbm's pnmtojpeg; everything else is
written here byte by byte, with fixed seeds, so a run gives the same files."""
import os
import random
import struct
import subprocess
import sys
import wave
import zipfile
import zlib

HERE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "fixtures")


def write(name, data):
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(data)


def png(width, height, pixel):
    """An 8-bit RGB PNG; pixel(x, y) gives (r, g, b)."""
    rows = b"".join(b"\0" + bytes(c for x in range(width) for c in pixel(x, y)) for y in range(height))

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")


def photo(x, y):
    # A sky, a sun and a hill: a picture with edges, so scaling shows.
    if (x - 240) ** 2 + (y - 50) ** 2 < 24 ** 2:
        return (250, 200, 60)
    if y > 120 + 30 * ((x - 160) / 160.0) ** 2:
        return (60, 140 - y // 4, 70)
    return (90 + y // 3, 150 + y // 4, 230)


def gif_frames(width, height, frames, palette, delay=30):
    """An animated GIF (looping, `delay` hundredths of a second a frame,
    300 ms by default); each frame is a list of palette indexes. Codes are written uncompressed: a clear code
    before every code table fills."""
    bits = 2
    while (1 << bits) < len(palette):
        bits += 1
    out = bytearray(b"GIF89a")
    out += struct.pack("<HHBBB", width, height, 0x80 | (bits - 1), 0, 0)
    for i in range(1 << bits):
        out += bytes(palette[i] if i < len(palette) else (0, 0, 0))
    out += b"\x21\xff\x0bNETSCAPE2.0\x03\x01\x00\x00\x00"
    clear, end = 1 << bits, (1 << bits) + 1
    for pixels in frames:
        out += b"\x21\xf9\x04\x00" + struct.pack("<H", delay) + b"\x00\x00"
        out += b"\x2c" + struct.pack("<HHHHB", 0, 0, width, height, 0)
        out += bytes([bits])
        size = bits + 1
        codes = []
        run = 0
        for p in pixels:
            if run == 0:
                codes.append(clear)
            codes.append(p)
            # Each literal adds a table entry; clear before the width grows.
            run += 1
            if run >= (1 << bits) - 2:
                run = 0
        codes.append(end)
        acc, nacc, data = 0, 0, bytearray()
        for c in codes:
            acc |= c << nacc
            nacc += size
            while nacc >= 8:
                data.append(acc & 0xFF)
                acc >>= 8
                nacc -= 8
        if nacc:
            data.append(acc & 0xFF)
        for i in range(0, len(data), 255):
            block = data[i:i + 255]
            out += bytes([len(block)]) + block
        out += b"\x00"
    out += b"\x3b"
    return bytes(out)


def party_gif():
    palette = [(255, 255, 255), (240, 80, 80), (80, 160, 240), (250, 200, 60)]
    frames = []
    for k in range(3):
        frame = []
        for y in range(64):
            for x in range(64):
                r = ((x - 32) ** 2 + (y - 32) ** 2) ** 0.5
                frame.append(1 + (int(r / 6) + k) % 3 if r < 30 else 0)
        frames.append(frame)
    return gif_frames(64, 64, frames, palette)


def celebrate_gif():
    """Confetti falling past a gold star, four frames."""
    palette = [(255, 255, 255), (250, 200, 60), (240, 80, 80), (80, 160, 240), (60, 180, 110)]
    width, height = 80, 60
    frames = []
    for k in range(4):
        frame = []
        for y in range(height):
            for x in range(width):
                dx, dy = abs(x - 40), abs(y - 30)
                if dx + dy < 14 or (dx < 4 and dy < 20) or (dy < 4 and dx < 20):
                    frame.append(1)
                elif (x * 7 + (y - k * 5) * 3) % 23 == 0 and (x // 5 + (y - k * 5) // 5) % 3 == 0:
                    frame.append(2 + (x + y) % 3)
                else:
                    frame.append(0)
        frames.append(frame)
    return gif_frames(width, height, frames, palette)


STICKER_COLOURS = [(240, 80, 80), (80, 160, 240), (250, 200, 60), (60, 180, 110), (170, 90, 220), (240, 140, 40),
                   (40, 190, 200), (230, 90, 160), (120, 120, 130), (150, 200, 60), (90, 110, 230), (200, 70, 70)]


def sticker_gif(index):
    """A 48 x 48 face in its own colour that winks on the second frame."""
    palette = [(255, 255, 255), STICKER_COLOURS[index % len(STICKER_COLOURS)], (40, 40, 40)]
    frames = []
    for k in range(2):
        frame = []
        for y in range(48):
            for x in range(48):
                r = ((x - 24) ** 2 + (y - 24) ** 2) ** 0.5
                eye = (abs(x - 17) < 3 and abs(y - 18) < 3) or (abs(x - 31) < 3 and abs(y - 18) < (1 if k else 3))
                mouth = 26 < y < 33 and abs(x - 24) < 10 and abs(y - 27 - (100 - (x - 24) ** 2) // 25) < 2
                frame.append(2 if r < 22 and (eye or mouth) else (1 if r < 22 else 0))
        frames.append(frame)
    return gif_frames(48, 48, frames, palette)


def trending_gif(index, width, height, frame_count=3, delay=20):
    """Stripes of three colours (the GIF's own, its half and a dark grey)
    that move one step a frame."""
    base = STICKER_COLOURS[index % len(STICKER_COLOURS)]
    palette = [(255, 255, 255), base, tuple(c // 2 for c in base), (40, 40, 40)]
    frames = []
    for k in range(frame_count):
        frame = []
        for y in range(height):
            for x in range(width):
                frame.append(1 + ((x + y) // 8 + k) % 3)
        frames.append(frame)
    return gif_frames(width, height, frames, palette, delay)


def badge(background, mark):
    """A 16 x 16 round badge of `background` with a white `mark`
    (a function of x, y telling where the mark is)."""
    def pixel(x, y):
        if (x - 7.5) ** 2 + (y - 7.5) ** 2 > 7.2 ** 2:
            return (255, 255, 255)
        return (255, 255, 255) if mark(x, y) else background
    return png(16, 16, pixel)


def check_mark(x, y):
    return (4 <= x <= 6 and abs(y - (x + 4)) <= 1) or (6 <= x <= 11 and abs(y - (16 - x)) <= 1)


def robot_face(x, y):
    head = 3 <= x <= 12 and 5 <= y <= 12 and not (5 <= x <= 6 and 7 <= y <= 8) and not (9 <= x <= 10 and 7 <= y <= 8)
    antenna = x in (7, 8) and 2 <= y <= 4
    mouth = 6 <= x <= 9 and y == 10
    return (head or antenna) and not mouth


def calendar(x, y):
    page = 3 <= x <= 12 and 4 <= y <= 12
    rings = x in (5, 10) and 2 <= y <= 3
    days = y in (8, 10) and x in (5, 7, 9)
    return (page and not days) or rings


def voice_wav():
    path = os.path.join(HERE, "voice.wav")
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(1)
        w.setframerate(8000)
        samples = bytearray()
        for i in range(8000 * 3):
            # A short tone, a pause, a lower tone: 8-bit unsigned.
            phase = i % 8000
            step = 440 if i < 8000 else (0 if i < 16000 else 330)
            value = 128 + (40 if (phase * step * 2 // 8000) % 2 else -40) if step and phase < 6000 else 128
            samples.append(value)
        w.writeframes(bytes(samples))


def pdf():
    text = b"BT /F1 18 Tf 72 720 Td (Launch notes) Tj ET"
    objects = [
        b"<< /Type /Catalog /Pages 2 0 R >>",
        b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R /Resources << /Font << /F1 5 0 R >> >> >>",
        b"<< /Length %d >>\nstream\n" % len(text) + text + b"\nendstream",
        b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
    ]
    out = bytearray(b"%PDF-1.4\n")
    offsets = []
    for i, body in enumerate(objects, 1):
        offsets.append(len(out))
        out += b"%d 0 obj\n" % i + body + b"\nendobj\n"
    xref = len(out)
    out += b"xref\n0 %d\n0000000000 65535 f \n" % (len(objects) + 1)
    for o in offsets:
        out += b"%010d 00000 n \n" % o
    out += b"trailer\n<< /Size %d /Root 1 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (len(objects) + 1, xref)
    return bytes(out)


def docx():
    path = os.path.join(HERE, "plan.docx")
    fixed = (2025, 12, 14, 12, 0, 0)
    parts = {
        "[Content_Types].xml": '<?xml version="1.0" encoding="UTF-8"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"><Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/><Default Extension="xml" ContentType="application/xml"/><Override PartName="/word/document.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/></Types>',
        "_rels/.rels": '<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="word/document.xml"/></Relationships>',
        "word/document.xml": '<?xml version="1.0" encoding="UTF-8"?><w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"><w:body><w:p><w:r><w:t>Launch plan</w:t></w:r></w:p></w:body></w:document>',
    }
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as z:
        for name, body in parts.items():
            z.writestr(zipfile.ZipInfo(name, fixed), body)


def jpeg(name, width, height, pixel):
    ppm = b"P6\n%d %d\n255\n" % (width, height) + bytes(c for y in range(height) for x in range(width) for c in pixel(x, y))
    try:
        data = subprocess.run(["pnmtojpeg", "--quality=80"], input=ppm, capture_output=True, check=True).stdout
    except (OSError, subprocess.CalledProcessError) as e:
        sys.exit("pnmtojpeg (netpbm) is needed for %s: %s" % (name, e))
    write(name, data)


def launch_photo(index):
    """The sample group's shared picture `index` (1-30): the sky, sun and
    hill in the picture's own light, wide, tall, small or square by turns,
    so the thumbnails' crops differ; even numbers are JPEG files."""
    sizes = [(160, 100), (90, 150), (60, 40), (120, 120), (200, 80)]
    width, height = sizes[index % len(sizes)]
    shift = index * 37 % 120

    def pixel(x, y):
        r, g, b = photo(x * 320 // width, y * 180 // height)
        return ((r + shift) % 256, g, (b + 2 * shift) % 256)

    name = "launch-photo-%02d.%s" % (index, "jpg" if index % 2 == 0 else "png")
    if index % 2 == 0:
        jpeg(name, width, height, pixel)
    else:
        write(name, png(width, height, pixel))


def main():
    os.makedirs(HERE, exist_ok=True)
    write("notes.pdf", pdf())
    docx()
    write("photo.png", png(320, 180, photo))
    jpeg("photo-fetch.jpg", 320, 240, lambda x, y: photo(x, y * 3 // 4))
    write("party.gif", party_gif())
    write("celebrate.gif", celebrate_gif())
    write("badge-build.png", badge((45, 164, 78), check_mark))
    write("badge-bot.png", badge((14, 113, 235), robot_face))
    write("badge-planner.png", badge((232, 130, 40), calendar))
    voice_wav()
    write("preview-thumb.png", png(120, 68, lambda x, y: photo(x * 8 // 3, y * 8 // 3)))
    write("site-icon.png", png(16, 16, lambda x, y: (14, 113, 235) if 3 < x < 12 and 3 < y < 12 else (255, 255, 255)))
    # Noise does not compress: the picture stays above the size a resend
    # may carry whole, so it must be shrunk first.
    rng = random.Random(15360)
    write("e2e-large.png", png(100, 80, lambda x, y: (rng.randrange(256), rng.randrange(256), rng.randrange(256))))
    for index in range(1, 31):
        launch_photo(index)
    stickers_and_gifs()


def stickers_and_gifs():
    """The custom emoji and the GIF service's pictures (previews and full
    sizes), and three GIFs a panel must cope with."""
    for index in range(1, 13):
        write("sticker-%02d.gif" % index, sticker_gif(index - 1))
    for index in range(1, 7):
        write("gif-trend-%d-preview.gif" % index, trending_gif(index, 100, 75))
        write("gif-trend-%d-full.gif" % index, trending_gif(index, 160, 120, 4))
    write("gif-one-frame.gif", trending_gif(7, 100, 75, 1))
    write("gif-zero-delay.gif", trending_gif(8, 100, 75, 3, 0))
    write("gif-corrupt.gif", trending_gif(9, 100, 75)[:40])


if __name__ == "__main__":
    if sys.argv[1:] == ["stickers"]:
        os.makedirs(HERE, exist_ok=True)
        stickers_and_gifs()
    else:
        main()
