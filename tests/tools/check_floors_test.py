"""The include check on small trees: a tree whose floors hold passes, and
each kind of upward include planted into it makes the check fail and name
the file and line."""
import os
import subprocess
import sys
import tempfile

CHECK = sys.argv[1]

# A tree that keeps to the floors: each floor includes itself and below,
# subsystems include each other, tests include their floor and below and
# test helpers, the host includes itself relatively.
GOOD = {
    "host/include/host/ads.h": "",
    "host/runtime/internal.h": "",
    "host/lisp/eval.cpp": '#include "../runtime/internal.h"\n#include "host/ads.h"\n',
    "base/str.h": '#include "host/ads.h"\n',
    "records/globals.h": '#include "base/str.h"\n#include "host/ads.h"\n',
    "cadkit/msgbox.h": '#include "records/globals.h"\n',
    "catalogue/catalogue.h": '#include "cadkit/msgbox.h"\n',
    "catalogue/pdl/pdl.cpp": '#include "catalogue/catalogue.h"\n',
    "routing/routing.h": '#include "catalogue/catalogue.h"\n#include "records/globals.h"\n',
    "entry/startup.cpp": '#include "routing/routing.h"\n#include "cadkit/msgbox.h"\n#include <vector>\n',
    "tests/test_paths.h": "",
    "tests/base/base_fixture.h": '#include "base/str.h"\n',
    "tests/records/settings_fixture.h": '#include "base/base_fixture.h"\n#include "records/globals.h"\n',
    "tests/records/set_row_test.cpp": '#include "settings_fixture.h"\n#include "test_paths.h"\n#include <gtest/gtest.h>\n',
    "tests/fuzz/x/fuzz_x.cpp": '#include "entry/startup.cpp"\n#include "tabletool.h"\n',
}

# Each case: the file planted (or replaced), its text, and the line the
# check must name; None when the tree must still pass.
CASES = [
    ("base/code_str.cpp", '#include "base/str.h"\n#include "records/globals.h"\n', "base/code_str.cpp:2"),
    ("cadkit/help.cpp", '#include "entry/globals.h"\n', "cadkit/help.cpp:1"),  # not in the tree
    ("records/ldwg.cpp", '#include "cadkit/msgbox.h"\n', "records/ldwg.cpp:1"),
    ("routing/line.cpp", '#include "entry/startup.cpp"\n', "routing/line.cpp:1"),
    ("host/app/apps.cpp", '#include "base/str.h"\n', "host/app/apps.cpp:1"),
    ("base/str.cpp", '#include "tests/test_paths.h"\n', "base/str.cpp:1"),
    ("tests/base/str_test.cpp", '#include "base_fixture.h"\n#include "records/globals.h"\n', "tests/base/str_test.cpp:2"),
    ("tests/cadkit/dlg_test.cpp", '#include "entry/startup.cpp"\n', "tests/cadkit/dlg_test.cpp:1"),
    ("tests/cadkit/att_test.cpp", '  #  include "entry/startup.cpp"\n', "tests/cadkit/att_test.cpp:1"),
    # A test helper of a higher floor is open to every test.
    ("tests/catalogue/cat_fixture.h", '#include "records/settings_fixture.h"\n#include "routing/routing.h"\n', None),
    ("tests/base/dbf_test.cpp", '#include "records/settings_fixture.h"\n', None),
    ("routing/auto.cpp", '#include "equipment/equipment.h"\n#include "catalogue/pdl/pdl.cpp"\n', None),
    ("entry/zt_cmd.cpp", '// #include "nothing"\n#include "entry/startup.cpp"\n', None),
]


def run(files):
    with tempfile.TemporaryDirectory() as top:
        for rel, text in files.items():
            path = os.path.join(top, rel)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
        p = subprocess.run([sys.executable, CHECK, top], capture_output=True, text=True)
        return p.returncode, p.stdout


failures = []
rc, out = run(GOOD)
if rc != 0:
    failures.append("the good tree fails:\n" + out)
for rel, text, names in CASES:
    files = dict(GOOD)
    files[rel] = text
    rc, out = run(files)
    if names is None and rc != 0:
        failures.append("%s: fails, must pass:\n%s" % (rel, out))
    if names is not None and (rc != 1 or names + ":" not in out):
        failures.append("%s: rc %d, must fail naming %s:\n%s" % (rel, rc, names, out))
for f in failures:
    print(f)
print("%d of %d cases wrong" % (len(failures), len(CASES) + 1))
sys.exit(1 if failures else 0)
