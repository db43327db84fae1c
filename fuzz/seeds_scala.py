#!/usr/bin/env python3
"""Writes the seed corpora of the scala, scan and nanosurf fuzz targets.

Two-file inputs are [mode byte][u32 LE length of the data part][data][companion];
the mode picks the reader (scala) or the ".dat" name (scan).
Run from anywhere: python3 fuzz/seeds_scala.py
"""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))


def write(target, name, data):
    d = os.path.join(HERE, "corpus", target)
    os.makedirs(d, exist_ok=True)
    with open(os.path.join(d, name), "wb") as f:
        f.write(data)


def par(w, h, channels=b""):
    return (b";\r\n; Parameter file\r\n"
            b"Field X Size in nm          :   250.000000         ;[nm]\r\n"
            b"Field Y Size in nm          :   125.000000         ;[nm]\r\n"
            b"Image Size in X             :        %d\r\n"
            b"Image Size in Y             :        %d\r\n" % (w, h)
            + channels + b"; end\r\n")


def channel(name, factor, unit):
    return (b"Topographic Channel         : Z                  ;Channel\r\n"
            b"                              Forward            ;Direction\r\n"
            b"                              %s           ;Resolution\r\n"
            b"                              %s                 ;Physical unit\r\n"
            b"                              %s       ;Data file name\r\n" % (factor, unit, name))


def scala(mode, data, companion):
    return bytes([mode]) + struct.pack("<I", len(data)) + data + companion


def two(data, companion):
    return struct.pack("<I", len(data)) + data + companion


# SCALA: mode bit 0 = topography, bits 1-2 pick scan.tf0 / scan.tb0 / scan.TF1 / scan.tb1.
apd = b"".join(struct.pack(">i", v) for v in (65538, -1, 3, 7, 0, 2**31 - 1))
write("scala", "apd_3x2", scala(0, apd, par(3, 2)))
topo = b"".join(struct.pack(">h", v) for v in (-2, 7, 100, -32768))
write("scala", "topo_tf0", scala(1, topo, par(2, 2, channel(b"scan.tb0", b"0.25", b"V")
                                            + channel(b"scan.tf0", b"0.006104", b"nm"))))
write("scala", "topo_tf1_short", scala(1 | 4, topo[:5], par(2, 2, channel(b"scan.tf1", b"0.5", b"nm"))))
write("scala", "apd_bad_number", scala(0, apd, b"Field X Size in nm : 1,5 ;[nm]\nImage Size in X : 2\nx\n"))

# SCAN: version line, three ignored lines, size, extent, offset.
def sca(version, n, l6, l7):
    return b"Scan.exe%s\r\nx\r\ny\r\nz\r\n%d %d\r\n%s\r\n%s\r\n" % (version, n, n, l6, l7)

dat = b"\x01\x02\x03\x04\x05\x06" + b"".join(struct.pack("<H", v) for v in range(1, 17))


# SCAN names: 0 scan07t.dat, 1 ..i, 2 ..j, 3 ..n, 4 ..x, 5 dir/t.dat, 6 t.dat, 7 .dat, 8 dat.
def scan(name, data, companion):
    return bytes([name]) + two(data, companion)


write("scan", "v1_4x4", scan(0, dat, sca(b"\t1.0", 4, b"5000 4000", b"-100 250")))
write("scan", "v2_4x4", scan(1, dat, sca(b"\t2", 4, b"5000 4000 1", b"0 0 1")))
write("scan", "short_dat", scan(3, dat[:20], sca(b"\t1", 4, b"1 1", b"0 0")))
write("scan", "no_tab", scan(4, dat, b"Scan.exe 2\nx\ny\nz\n2 2\n10 20\n30 40\n"))
write("scan", "short_name", scan(7, dat, sca(b"\t1", 2, b"1 1", b"0 0")))

# NanoSurf: seven header lines, then Columns values and one skipped line per row.
def plt(cols, rows, values, xr=b"1.0e-5m"):
    head = (b"NanoSurf export\r\nTopography\r\nNumber of points per line: %d\r\n"
            b"Number of lines: %d\r\nX-Range: %s\r\nY-Range: 5e-6 m\r\nData:\r\n" % (cols, rows, xr))
    body = b""
    for r in range(rows):
        for c in range(cols):
            body += b"%.6e\r\n" % values(c, r)
        body += b"\r\n"
    return head + body

write("nanosurf", "4x3", plt(4, 3, lambda c, r: (c - 2) * 1e-9 + r * 3e-10))
write("nanosurf", "1x1", plt(1, 1, lambda c, r: -2e-8))
write("nanosurf", "prefixed_range", plt(2, 1, lambda c, r: 1.0, b"1.0e-5nm"))
write("nanosurf", "short", plt(3, 3, lambda c, r: 1.0)[:-40])
