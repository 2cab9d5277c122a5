#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes square 8-bit RGBA PNG pictures as one Windows icon file.

    png-ico.py OUT.ico IN.png [IN.png ...]

Each picture becomes one 32-bit image of the icon (bottom-up BGRA rows with
their alpha and the AND mask that Windows still reads), so that every Windows
version and every reader of icons (the setup program's builder among them)
takes it. The pictures are read as png-pixels.py reads them.
"""
import importlib.util
import pathlib
import struct
import sys

pixels_source = importlib.util.spec_from_file_location(
    "png_pixels", pathlib.Path(__file__).with_name("png-pixels.py")
)
png_pixels = importlib.util.module_from_spec(pixels_source)
pixels_source.loader.exec_module(png_pixels)


def icon_image(size, rows):
    """The picture as an icon image: BITMAPINFOHEADER, BGRA rows, AND mask."""
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    colours = bytearray()
    for row in reversed(rows):
        for x in range(0, len(row), 4):
            r, g, b, a = row[x : x + 4]
            colours += bytes((b, g, r, a))
    # The mask: one bit per pixel, set where the picture is fully transparent,
    # each row padded to four bytes.
    mask = bytearray()
    stride = (size + 31) // 32 * 4
    for row in reversed(rows):
        bits = bytearray(stride)
        for x in range(size):
            if row[x * 4 + 3] == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    return header + bytes(colours) + bytes(mask)


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    out, inputs = sys.argv[1], sys.argv[2:]
    images = []
    for path in inputs:
        size, rows = png_pixels.rgba_rows(path)
        if size > 256:
            png_pixels.fail(path, "an icon image is at most 256 pixels wide")
        images.append((size, icon_image(size, rows)))
    directory = struct.pack("<HHH", 0, 1, len(images))
    offset = len(directory) + 16 * len(images)
    entries, data = b"", b""
    for size, image in images:
        side = size % 256  # 0 stands for 256
        entries += struct.pack("<BBBBHHII", side, side, 0, 0, 1, 32, len(image), offset + len(data))
        data += image
    with open(out, "wb") as file:
        file.write(directory + entries + data)


if __name__ == "__main__":
    main()
