#!/usr/bin/env python3
"""Writes the installation programs' 32x32 icon (a blue square with a white arrow
pointing down) as an .ico file: make_icon.py OUT."""
import struct
import sys

size = 32
rows = []
for y in range(size):  # top row first
    row = b""
    for x in range(size):
        arrow = (8 <= y < 20 and 13 <= x < 19) or (20 <= y < 27 and abs(x - 15.5) < 27 - y)
        border = x in (0, size - 1) or y in (0, size - 1)
        if arrow:
            pixel = (255, 255, 255, 255)
        elif border:
            pixel = (80, 30, 10, 255)
        else:
            pixel = (200, 110, 30, 255)  # blue, green, red, alpha
        row += bytes(pixel)
    rows.append(row)
pixels = b"".join(reversed(rows))  # bitmaps run bottom-up
mask = b"\0" * (size * 4)  # 32 bits a row, all opaque
header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, len(pixels) + len(mask), 0, 0, 0, 0)
image = header + pixels + mask
ico = struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", size, size, 0, 0, 1, 32, len(image), 22) + image
with open(sys.argv[1], "wb") as f:
    f.write(ico)
