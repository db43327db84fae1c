#!/usr/bin/env python3
"""Writes the seed corpus of the spe fuzz target: small WinSpec SPE files.

Run from anywhere: python3 fuzz/seeds_spe.py
"""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))


def header(xdim, frames, dtype, ydim=1, unit=4, poly=(500.0, 0.25), laser=0.0,
           startx=1, groupx=1, exposure=0.05, ident=0x01234567):
    h = bytearray(4100)
    struct.pack_into("<f", h, 10, exposure)
    struct.pack_into("<H", h, 42, xdim)
    struct.pack_into("<h", h, 108, dtype)
    struct.pack_into("<H", h, 656, ydim)
    struct.pack_into("<i", h, 1446, frames)
    struct.pack_into("<HH", h, 1512, startx, 0)
    struct.pack_into("<H", h, 1516, groupx)
    struct.pack_into("<i", h, 2996, ident)
    h[3016] = unit
    coeffs = list(poly) + [0.0] * (6 - len(poly))
    struct.pack_into("<6d", h, 3263, *coeffs)
    struct.pack_into("<d", h, 3311, laser)
    return bytes(h)


def write(name, data):
    d = os.path.join(HERE, "corpus", "spe")
    os.makedirs(d, exist_ok=True)
    with open(os.path.join(d, name), "wb") as f:
        f.write(data)


write("uint16_frames.spe", header(16, 3, 3) + struct.pack("<48H", *range(1000, 1048)))
write("int32_raman.spe", header(8, 1, 1, unit=6, laser=532.0, groupx=2) +
      struct.pack("<8i", *[-5, 0, 5, 1200, 70000, 3, 2, 1]))
write("float_rows_short.spe", header(4, 2, 0, ydim=2, unit=5) + struct.pack("<5f", 1.5, 2.5, -1, 1e30, 7))
write("no_calibration_int16.spe", header(6, 1, 2, poly=(), startx=0, groupx=0, exposure=1.0) +
      struct.pack("<6h", -1, 2, -3, 4, -5, 6))
