#!/usr/bin/python3
"""Prints a dBASE table as an independent reader (dbfread) sees it.

  dbf_rows.py FILE FIELD,FIELD,...

First line: every field name of the file in its order, joined by ",". Then
one line per live record: the named fields' values, trailing blanks cut,
joined by "|".
"""
import sys

import dbfread


def main():
    table = dbfread.DBF(sys.argv[1], encoding="latin-1", char_decode_errors="strict")
    print(",".join(table.field_names))
    wanted = sys.argv[2].split(",")
    for rec in table:
        print("|".join(str(rec[f]).rstrip() if rec[f] is not None else "" for f in wanted))
    return 0


if __name__ == "__main__":
    sys.exit(main())
