#!/usr/bin/env python3
"""Writes the seed corpus of the zsw fuzz target: a sweep record and a photon stream
joined as the target reads them (16-bit length of the record, record, stream).

Run from anywhere: python3 fuzz/seeds_zsw.py
"""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))


def stream(records, img_words=0, ident=b"PicoHarp 300", version=b"2.0", mode=3):
    h = bytearray(728 + 4 * img_words)
    h[0:len(ident)] = ident
    h[16:16 + len(version)] = version
    struct.pack_into("<i", h, 328 + 20, mode)
    struct.pack_into("<f", h, 536 + 48, 0.25)
    struct.pack_into("<i", h, 692 + 12, 1000000)
    struct.pack_into("<i", h, 692 + 28, len(records))
    struct.pack_into("<i", h, 692 + 32, img_words)
    return bytes(h) + b"".join(struct.pack("<I", r) for r in records)


def rec(channel, dtime, nsync):
    return channel << 28 | (dtime & 0xFFF) << 16 | (nsync & 0xFFFF)


def sweep(n, table=None, ident=b"DRQ_Sweep", integration=500):
    r = bytearray(80)
    r[0:len(ident)] = ident
    struct.pack_into("<ddii", r, 16, 500.0, 540.0, n, integration)
    if table is not None:
        r[72] = 1
        r += b"".join(struct.pack("<d", v) for row in table for v in row) + bytes(32)
    return bytes(r)


def steps(count, photons=3):
    out = []
    t = 0
    for s in range(count):
        out.append(rec(15, 1, t))
        for p in range(photons):
            out.append(rec(1 + p % 4, 10 + s, t + p))
        t += photons + 1
    return out


def write(name, asw, pt3):
    folder = os.path.join(HERE, "corpus", "zsw")
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(struct.pack("<H", len(asw)) + asw + pt3)


write("four_steps", sweep(4), stream(steps(4)))
write("five_steps_n4", sweep(4), stream(steps(5)))
write("table", sweep(3, [[1, 2, 3], [601, 602, 604], [7, 8, 9]]), stream(steps(3)))
write("imaging_header", sweep(2), stream(steps(2), img_words=15))
write("specials", sweep(2), stream([rec(15, 0, 0), rec(1, 5, 1), rec(15, 1, 2), rec(0, 4095, 3),
                                    rec(15, 4, 4), rec(9, 7, 5), rec(15, 1, 6)]))
write("no_steps", sweep(4), stream([rec(1, 10, 1), rec(2, 11, 2)]))
write("truncated", sweep(4), stream(steps(4))[:-3])
write("bad_ident", sweep(4, ident=b"Sweep"), stream(steps(4)))
write("short_record", sweep(4)[:40], stream(steps(1)))
write("table_cut", sweep(3, [[1, 2, 3], [4, 5, 6], [7, 8, 9]])[:120], stream(steps(3)))
