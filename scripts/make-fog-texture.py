#!/usr/bin/env python3
"""Writes the images of the fog of war into content/Assets/Game/Effects/ (or the folder given):
- FogOfWar.png, the fog: a 64 x 64 tile of soft grey-blue clouds that repeats seamlessly (the fog
  sprite wraps its texture by repeating);
- FogLight.png, a light: a white disc with a soft rim, 200 pixels across, so that at 100 pixels
  per unit and scale one it is a circle of radius 1 and a light's scale is its radius.
Deterministic, so running it again gives the same bytes.

    python3 scripts/make-fog-texture.py [folder]
"""
import math
import struct
import sys
import zlib
from pathlib import Path

SIZE = 64
LIGHT_SIZE = 200
DEFAULT_FOLDER = Path(__file__).resolve().parent.parent / "content/Assets/Game/Effects"


def cloud(x, y):
    """Sum of a few periodic waves: periods divide the tile, so its edges meet."""
    value = 0.0
    for frequency, phase, weight in ((1, 0.3, 0.5), (2, 1.7, 0.3), (4, 4.1, 0.2)):
        u = 2.0 * math.pi * frequency * x / SIZE
        v = 2.0 * math.pi * frequency * y / SIZE
        value += weight * (math.sin(u + phase) * math.cos(v - phase) + 1.0) / 2.0
    return value


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def fog_pixel(x, y):
    shade = cloud(x, y)
    grey = int(150 + 70 * shade)
    return (grey - 10, grey, min(255, grey + 15), int(200 + 40 * shade))


def light_pixel(x, y):
    centre = (LIGHT_SIZE - 1) / 2.0
    distance = math.hypot(x - centre, y - centre) / (LIGHT_SIZE / 2.0)
    # Opaque inside 80% of the radius, fading to clear at the rim.
    alpha = max(0.0, min(1.0, (1.0 - distance) / 0.2))
    return (255, 255, 255, int(round(255 * alpha)))


def png(size, pixel):
    rows = bytearray()
    for y in range(size):
        rows.append(0)  # no filter
        for x in range(size):
            rows += bytes(pixel(x, y))
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9)) +
            chunk(b"IEND", b""))


def main():
    folder = Path(sys.argv[1]) if len(sys.argv) > 1 else DEFAULT_FOLDER
    folder.mkdir(parents=True, exist_ok=True)
    (folder / "FogOfWar.png").write_bytes(png(SIZE, fog_pixel))
    (folder / "FogLight.png").write_bytes(png(LIGHT_SIZE, light_pixel))


if __name__ == "__main__":
    main()
