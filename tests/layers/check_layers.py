#!/usr/bin/env python3
"""The libraries without widgets include no widget header.

Reads every src/**/CMakeLists.txt: a library's sources and what it links.
A library is a widget library when it links Qt6::Widgets (or Qt's chart,
print or SVG widgets), itself or through another library of ours. For every
other library, each file it compiles and each header beside them that it
includes may include neither a header of a widget library of ours nor a
header of Qt's widget modules. Prints each wrong include; exits 1 if any.
"""
import pathlib
import re
import sys

src = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parents[2] / "src").resolve()
qt_include = pathlib.Path(sys.argv[2]) if len(sys.argv) > 2 else None

WIDGET_MODULES = {"Qt6::Widgets", "Qt6::Charts", "Qt6::PrintSupport", "Qt6::SvgWidgets", "Qt6::OpenGLWidgets"}
WIDGET_DIRS = ("QtWidgets", "QtCharts", "QtPrintSupport", "QtSvgWidgets", "QtOpenGLWidgets")

libraries = {}  # name -> {"dir": Path, "sources": [Path], "links": set}
for lists in sorted(src.rglob("CMakeLists.txt")):
    text = re.sub(r"#[^\n]*", "", lists.read_text(encoding="utf-8"))
    for name, body in re.findall(r"add_library\(\s*(\w+)\s+(?:STATIC|SHARED|OBJECT)?([^)]*)\)", text):
        sources = [lists.parent / s for s in body.split() if s.endswith((".cpp", ".h"))]
        libraries[name] = {"dir": lists.parent, "sources": sources, "links": set()}
    for name, body in re.findall(r"target_link_libraries\(\s*(\w+)([^)]*)\)", text):
        if name in libraries:
            libraries[name]["links"] |= {w for w in body.split() if w not in ("PUBLIC", "PRIVATE", "INTERFACE")}

widget_libraries = set()
changed = True
while changed:
    changed = False
    for name, lib in libraries.items():
        if name not in widget_libraries and (lib["links"] & WIDGET_MODULES or lib["links"] & widget_libraries):
            widget_libraries.add(name)
            changed = True

# Which library a header of ours belongs to: the library compiling its .cpp.
owner = {}
for name, lib in libraries.items():
    for source in lib["sources"]:
        owner[source.with_suffix(".h").resolve()] = name
        owner[source.resolve()] = name

include = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)


def widget_header(path, quoted):
    if quoted:
        header = (src / path).resolve()
        return owner.get(header) in widget_libraries
    first = path.split("/")[0]
    if first in WIDGET_DIRS:
        return True
    if qt_include:
        return any((qt_include / d / path).exists() for d in WIDGET_DIRS)
    return False


faults = []
for name, lib in sorted(libraries.items()):
    if name in widget_libraries:
        continue
    seen = set()
    todo = [s.resolve() for s in lib["sources"]] + [s.with_suffix(".h").resolve() for s in lib["sources"]]
    while todo:
        path = todo.pop()
        if path in seen or not path.exists():
            continue
        seen.add(path)
        for quote, included in include.findall(path.read_text(encoding="utf-8")):
            if widget_header(included, quote == '"'):
                faults.append(f"{path.relative_to(src.parent)}: {name} has no widgets but includes {included}")
            elif quote == '"':
                todo.append((src / included).resolve())

for fault in faults:
    print(fault)
checked = sorted(set(libraries) - widget_libraries)
print(f"{len(checked)} libraries without widgets checked: {', '.join(checked)}")
sys.exit(1 if faults else 0)
