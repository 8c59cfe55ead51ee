#!/usr/bin/env python3
"""Compares two folders of screenshots pixel by pixel (PNGs of the same names and sizes).

For each pair: the mean difference per channel (0-255), the share of pixels that differ by more
than the tolerance in any channel, and the largest difference. Exits 1 when a pair is missing, has
another size, or has more than --max-share of its pixels beyond the tolerance.
Reads PNGs through `convert FILE.png ppm:-` (ImageMagick or a stand-in that does just that).
Usage: bench/compare_screens.py BEFORE_DIR AFTER_DIR [--tolerance 24] [--max-share 0.01]
"""
import argparse
import os
import subprocess
import sys


def read_ppm(path):
    data = subprocess.run(["convert", path, "ppm:-"], check=True, capture_output=True).stdout
    fields = []
    pos = 0
    while len(fields) < 4:  # magic, width, height, maxval; comments allowed
        while data[pos:pos + 1].isspace():
            pos += 1
        if data[pos:pos + 1] == b"#":
            pos = data.index(b"\n", pos) + 1
            continue
        end = pos
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[pos:end])
        pos = end
    pos += 1
    if fields[0] != b"P6" or fields[3] != b"255":
        raise ValueError(f"{path}: not an 8-bit PPM")
    return int(fields[1]), int(fields[2]), data[pos:]


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("before")
    ap.add_argument("after")
    ap.add_argument("--tolerance", type=int, default=24)
    ap.add_argument("--max-share", type=float, default=0.01)
    args = ap.parse_args()
    names = sorted(n for n in os.listdir(args.before) if n.endswith(".png"))
    ok = bool(names)
    for name in names:
        b_path, a_path = os.path.join(args.before, name), os.path.join(args.after, name)
        if not os.path.exists(a_path):
            print(f"{name}: missing in {args.after}")
            ok = False
            continue
        bw, bh, b = read_ppm(b_path)
        aw, ah, a = read_ppm(a_path)
        if (bw, bh) != (aw, ah):
            print(f"{name}: {bw}x{bh} against {aw}x{ah}")
            ok = False
            continue
        total = 0
        worst = 0
        beyond = 0
        for p in range(0, len(b), 3):
            d = max(abs(b[p] - a[p]), abs(b[p + 1] - a[p + 1]), abs(b[p + 2] - a[p + 2]))
            total += abs(b[p] - a[p]) + abs(b[p + 1] - a[p + 1]) + abs(b[p + 2] - a[p + 2])
            worst = max(worst, d)
            beyond += d > args.tolerance
        pixels = bw * bh
        share = beyond / pixels
        verdict = "ok" if share <= args.max_share else "DIFFERS"
        ok = ok and share <= args.max_share
        print(f"{name}: mean {total / (3 * pixels):.2f}, beyond {args.tolerance}: {100 * share:.2f} % "
              f"of pixels, max {worst}  {verdict}")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
