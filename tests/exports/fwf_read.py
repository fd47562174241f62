#!/usr/bin/python3
"""Reads a fixed-column text table with an independent reader (pandas).

  fwf_read.py FILE --layout NAME=SPEC ... --rows NAME,NAME,...

SPEC lists the columns in order, separated by commas: tW a text of width
W, rW.D a real of width W with D decimals, pW.D a point (three such reals),
iW a whole number. --rows names the layout of each row after the leading
empty line. Each row is printed as its values separated by "|": texts
without their padding, numbers as parsed, written back with their
precision. A number whose text does not carry exactly its precision, a row
of the wrong length or a file that does not begin with a line break fails.
"""
import argparse
import io
import re
import sys

import pandas


def columns(spec):
    cols = []
    for item in spec.split(","):
        kind, size = item[0], item[1:]
        w, _, d = size.partition(".")
        for _ in range(3 if kind == "p" else 1):
            cols.append((kind, int(w), int(d or 0)))
    return cols


def number(text, kind, d):
    pattern = r"-?\d+" if kind == "i" or d == 0 else r"-?\d+\.\d{%d}" % d
    if not re.fullmatch(pattern, text):
        raise ValueError("bad number %r (precision %d)" % (text, d))
    return "%.*f" % (d, float(text)) if kind != "i" else str(int(text))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("file")
    ap.add_argument("--layout", action="append", default=[])
    ap.add_argument("--rows", default="")
    a = ap.parse_args()
    layouts = {}
    for l in a.layout:
        name, _, spec = l.partition("=")
        layouts[name] = columns(spec)
    with open(a.file, "rb") as f:
        text = f.read().decode("latin-1")
    if not text.startswith("\r\n"):
        print("FAIL: no leading line break")
        return 1
    rows = text[2:].split("\r\n") if len(text) > 2 else []
    names = a.rows.split(",") if a.rows else []
    if len(rows) != len(names):
        print("FAIL: %d rows, %d expected" % (len(rows), len(names)))
        return 1
    for row, name in zip(rows, names):
        cols = layouts[name]
        width = sum(c[1] for c in cols)
        if len(row) != width:
            print("FAIL: row of %d columns, %d expected: %r" % (len(row), width, row))
            return 1
        frame = pandas.read_fwf(io.StringIO(row + "\n"), widths=[c[1] for c in cols], header=None, dtype=str,
                                keep_default_na=False)
        values = []
        for (kind, w, d), v in zip(cols, frame.iloc[0].tolist()):
            v = str(v).strip()
            values.append(v if kind == "t" else number(v, kind, d))
        print("|".join(values))
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    except ValueError as e:
        print("FAIL: %s" % e)
        sys.exit(1)
