#!/usr/bin/python3
"""Checks the table engine's files with an independent reader (dbfread).

For each text source in the data folder: the table tool builds the .DBF
file; the engine's reading of it (dbf_indep_helper dump) must agree with
dbfread's, field by field and record by record. Then the engine changes a
copy through its file-backed writers (a record rewritten in place, one
marked deleted, two appended), and again both readings must agree, and
dbfread must see the deleted record and the new count.
"""
import argparse
import datetime
import json
import os
import shutil
import subprocess
import sys

import dbfread


def fail(msg):
    print("FAIL: " + msg)
    sys.exit(1)


# The command that runs a program of the build (wine on a Windows build).
EMULATOR = []


def engine_dump(helper, path):
    out = subprocess.run(EMULATOR + [helper, "dump", path], check=True, capture_output=True)
    return json.loads(out.stdout.decode("utf-8"))


def same_value(ftype, text, value):
    """The engine's text of a field (full width) against dbfread's value."""
    if ftype == "C":
        return text.rstrip(" ") == value
    if ftype in ("N", "F"):
        t = text.strip()
        if not t:
            return value is None
        return value is not None and abs(float(t) - float(value)) < 1e-9
    if ftype == "D":
        if not text.strip():
            return value is None
        return value == datetime.date(int(text[0:4]), int(text[4:6]), int(text[6:8]))
    if ftype == "L":
        return {"T": True, "F": False, "?": None, " ": None}.get(text, "bad") == value
    return True


def compare(helper, path, what):
    eng = engine_dump(helper, path)
    table = dbfread.DBF(path, encoding="cp1252", load=True, char_decode_errors="strict")
    fields = [(f.name, f.type, f.length, f.decimal_count) for f in table.fields]
    if fields != [tuple(f) for f in eng["fields"]]:
        fail("%s: fields differ: %s / %s" % (what, fields, eng["fields"]))
    if len(table.records) != len(eng["rows"]):
        fail("%s: %d live records for dbfread, %d for the engine" % (what, len(table.records), len(eng["rows"])))
    if len(table.records) + len(table.deleted) != eng["nrec"]:
        fail("%s: record count %d, dbfread sees %d" % (what, eng["nrec"], len(table.records) + len(table.deleted)))
    for k, (rec, row) in enumerate(zip(table.records, eng["rows"])):
        for (name, ftype, length, _), text in zip(fields, row):
            if len(text) != length and ftype != "C":
                fail("%s: record %d field %s: the engine's value is not at full width" % (what, k + 1, name))
            if not same_value(ftype, text, rec[name]):
                fail("%s: record %d field %s: engine %r, dbfread %r" % (what, k + 1, name, text, rec[name]))
    return eng, table


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--tool", required=True)
    ap.add_argument("--helper", required=True)
    ap.add_argument("--data", required=True)
    ap.add_argument("--work", required=True)
    ap.add_argument("--emulator", default="", help="';'-separated command that runs the programs")
    a = ap.parse_args()
    EMULATOR[:] = [w for w in a.emulator.split(";") if w]
    shutil.rmtree(a.work, ignore_errors=True)
    os.makedirs(a.work)
    sources = sorted(f for f in os.listdir(a.data) if f.endswith(".txt"))
    if not sources:
        fail("no sources in " + a.data)
    for src in sources:
        name = os.path.splitext(src)[0].upper()
        built = os.path.join(a.work, name + ".DBF")
        subprocess.run(EMULATOR + [a.tool, os.path.join(a.data, src), built], check=True)
        eng, table = compare(a.helper, built, src)
        live_before = len(table.records)

        changed = os.path.join(a.work, name + "_CHANGED.DBF")
        shutil.copyfile(built, changed)
        subprocess.run(EMULATOR + [a.helper, "change", changed], check=True)
        eng2, table2 = compare(a.helper, changed, src + " changed")
        if len(table2.records) != live_before - 1 + 2:
            fail("%s changed: %d live records, expected %d" % (src, len(table2.records), live_before + 1))
        if len(table2.deleted) != len(table.deleted) + 1:
            fail("%s changed: the deleted record is not marked" % src)
        # The record rewritten in place keeps its place; the second record is
        # the one marked deleted; the others are unchanged.
        if table2.records[1:live_before - 1] != table.records[2:live_before]:
            fail("%s changed: records that were not written changed" % src)
        with open(built, "rb") as f1, open(changed, "rb") as f2:
            b1, b2 = f1.read(), f2.read()
        if b1[1:4] != b2[1:4]:
            fail("%s changed: the header date changed" % src)
        print("%s: %d records agree, %d after the changes" % (src, live_before, len(table2.records)))
    print("independent reader agrees")


if __name__ == "__main__":
    main()
