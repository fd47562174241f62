#!/usr/bin/env python3
"""Makes the archives of the installer's unpack tests.

  make_zips.py TREE OUT

OUT/tree.zip is made with Debian's zip from a copy of TREE (with an empty
folder and a larger generated text added), and OUT/expected/ is what
`unzip -o` unpacks from it. OUT/<name>.zip are archives whose member names
would leave the target folder, written directly (zip itself refuses such
names): each holds a harmless member first, then the bad one.
"""
import os
import shutil
import subprocess
import sys
import zipfile

tree, out = sys.argv[1], sys.argv[2]
os.makedirs(out, exist_ok=True)
work = os.path.join(out, "tree")
shutil.rmtree(work, ignore_errors=True)
shutil.copytree(tree, work)
os.makedirs(os.path.join(work, "empty"), exist_ok=True)
with open(os.path.join(work, "lib", "lines.txt"), "w") as f:
    for i in range(400):
        f.write("line %04d of a text that compresses well\n" % i)

archive = os.path.join(out, "tree.zip")
if os.path.exists(archive):
    os.remove(archive)
names = sorted(os.listdir(work))
subprocess.run(["zip", "-q", "-r", "-X", archive] + names, cwd=work, check=True)
expected = os.path.join(out, "expected")
shutil.rmtree(expected, ignore_errors=True)
subprocess.run(["unzip", "-q", "-o", archive, "-d", expected], check=True)

bad = {"dotdot": "../x", "root": "/x", "drive": "C:x", "backslash": "a\\..\\..\\x"}
for name, member in bad.items():
    with zipfile.ZipFile(os.path.join(out, name + ".zip"), "w") as z:
        z.writestr("fine.txt", "fine\n")
        info = zipfile.ZipInfo(member)
        z.writestr(info, "escaped\n")
