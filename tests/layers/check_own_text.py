#!/usr/bin/env python3
"""A database's, the system's or a tool's own text never reaches a message.

Such text is read only in the database library (src/store), where it goes
into a failure's `detail`; `detail` is read only where it is logged. Prints
each place that breaks this; exits 1 if any.
"""
import pathlib
import re
import sys

src = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parents[2] / "src").resolve()

OWN_TEXT = re.compile(r"\berrorString\(\)|\blastError\(\)|\bsqlite3_errmsg\b|\bsqlite3_errstr\b|\breadAllStandardError\(\)")
DETAIL = re.compile(r"(?:\.|->)detail\b")
# Where a failure's own text is logged.
LOGGING = {"values/Status.h", "ui/MessageService.cpp", "cli/Help.cpp"}

faults = []
for path in sorted(src.rglob("*")):
    if path.suffix not in (".cpp", ".h"):
        continue
    where = path.relative_to(src).as_posix()
    for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        code = line.split("//")[0]
        if OWN_TEXT.search(code) and not where.startswith("store/"):
            faults.append(f"src/{where}:{number}: own text read outside the database library: {line.strip()}")
        if DETAIL.search(code) and where not in LOGGING:
            faults.append(f"src/{where}:{number}: a failure's own text read where it is not logged: {line.strip()}")

for fault in faults:
    print(fault)
print(f"own text checked in {src}")
sys.exit(1 if faults else 0)
