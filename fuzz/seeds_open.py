#!/usr/bin/env python3
"""Writes the seed corpus of the open fuzz target from the other targets' corpora:
[name byte][u32 LE length of the file][file][companion], the name byte as in open.cpp.
Sweep inputs become zip containers (deflated, and one stored).

Run from anywhere after the other seed scripts: python3 fuzz/seeds_open.py
"""
import io
import os
import re
import struct
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))
CORPUS = os.path.join(HERE, "corpus")
NAMES = ["pt3", "zsw", "sdt", "sif", "spe", "sm4", "sm3", "sm2", "stp", "cur", "plt", "dat",
         "tlf0", "tb0", "tf1"]


def entry(ext, data, companion=b""):
    return bytes([NAMES.index(ext)]) + struct.pack("<I", len(data)) + data + companion


def inputs(target):
    """The named seeds of a target; inputs merged by ./fuzz.sh carry their SHA-1 as name."""
    d = os.path.join(CORPUS, target)
    for name in sorted(os.listdir(d)):
        if re.fullmatch(r"[0-9a-f]{40}", name):
            continue
        with open(os.path.join(d, name), "rb") as f:
            yield name, f.read()


def container(data, method):
    n = struct.unpack_from("<H", data)[0] if len(data) >= 2 else 0
    asw, pt3 = data[2:2 + n], data[2 + n:]
    out = io.BytesIO()
    with zipfile.ZipFile(out, "w", method) as z:
        for name, data in [("data.pt3", pt3), ("data.asw", asw), ("data.bdf", b"comment")]:
            # A fixed time stamp: the same seeds on every run.
            z.writestr(zipfile.ZipInfo(name, (1980, 1, 1, 0, 0, 0)), data, method)
    return out.getvalue()


def split(data):
    n = struct.unpack_from("<I", data, 1)[0]
    return data[5:5 + n], data[5 + n:]


seeds = {}
for target, ext in [("pt3", "pt3"), ("sdt", "sdt"), ("sif", "sif"), ("spe", "spe"), ("sm4", "sm4"),
                    ("sm3", "sm3"), ("sm2", "sm2"), ("wsxm_image", "stp"), ("wsxm_curve", "cur"),
                    ("nanosurf", "plt")]:
    for name, data in inputs(target):
        seeds[f"{ext}_{name}"] = entry(ext, data)
for i, (name, data) in enumerate(inputs("zsw")):
    method = zipfile.ZIP_STORED if i == 0 else zipfile.ZIP_DEFLATED
    seeds[f"zsw_{name}"] = entry("zsw", container(data, method))
for name, data in inputs("scan"):
    seeds[f"dat_{name}"] = entry("dat", *split(data))
for name, data in inputs("scala"):
    image, par = split(data)
    if data[0] & 1:
        # The .par names the data file: here f.tb0.
        seeds[f"tb0_{name}"] = entry("tb0", image, par.replace(b"scan.tb0", b"f.tb0"))
    else:
        seeds[f"tlf0_{name}"] = entry("tlf0", image, par)

out = os.path.join(CORPUS, "open")
os.makedirs(out, exist_ok=True)
for name, data in seeds.items():
    with open(os.path.join(out, name), "wb") as f:
        f.write(data)
