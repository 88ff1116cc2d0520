#!/usr/bin/env bash
# Include rules in src/: a header and its source count as one unit.
# - A circle of more than three units fails.
# - The user-interface folders stand on each other in one order, and a folder includes only the
#   folders below it: res, controls, ui, link/ui, dialogs, pages, app. The libraries under them
#   (platform, model, link, controls/rules, pages/rules) include none of these folders.
# - The page rules stand on the model, the control rules and Qt Core alone, so their tests need no
#   widgets; of res they may use a face table: a header without source that includes only Qt Core.
# - A page never includes another page: the two talk through the view.
# Usage: scripts/check-includes.sh [--list]  (--list prints every circle, small ones too)
set -euo pipefail
cd "$(dirname "$0")/.."
exec python3 - "$@" <<'PY'
import os, re, subprocess, sys

UI_ORDER = ["res", "controls", "ui", "link/ui", "dialogs", "pages", "app"]
LIBRARIES_IN_UI = ["controls/rules", "pages/rules"]
PAGES = ["pages/InPutDlg", "pages/OutputDlg", "pages/Level_Delay_Dlg"]
RULES = "pages/rules"
RULES_BASE = ["model", "controls/rules", RULES]

units, qt_includes, sourced = {}, {}, set()
for folder, _, files in os.walk("src"):
    for name in files:
        if name.endswith((".h", ".cpp")):
            path = os.path.join(folder, name)
            unit = os.path.splitext(os.path.relpath(path, "src"))[0]
            if name.endswith(".cpp"):
                sourced.add(unit)
            deps = units.setdefault(unit, set())
            qt = qt_includes.setdefault(unit, set())
            for line in open(path, encoding="utf-8"):
                m = re.match(r'\s*#\s*include\s+"([^"]+)\.h"', line)
                if m and m.group(1) != unit and os.path.exists(os.path.join("src", m.group(1) + ".h")):
                    deps.add(m.group(1))
                m = re.match(r'\s*#\s*include\s+<(Q[\w/]*)>', line)
                if m:
                    qt.add(m.group(1))

# Tarjan's strongly connected components.
index, low, stack, on_stack, circles = {}, {}, [], set(), []
sys.setrecursionlimit(10000)
def visit(u):
    index[u] = low[u] = len(index)
    stack.append(u); on_stack.add(u)
    for v in units.get(u, ()):
        if v not in index:
            visit(v); low[u] = min(low[u], low[v])
        elif v in on_stack:
            low[u] = min(low[u], index[v])
    if low[u] == index[u]:
        circle = []
        while True:
            w = stack.pop(); on_stack.discard(w); circle.append(w)
            if w == u: break
        if len(circle) > 1: circles.append(sorted(circle))
for u in sorted(units):
    if u not in index: visit(u)

failed = False
for circle in circles:
    big = len(circle) > 3
    if big or "--list" in sys.argv:
        print(("too large: " if big else "") + " ".join(circle))
    failed |= big

def folder(unit):
    # The deepest folder of the order or of the libraries under it; None for src/main.cpp.
    for name in sorted(UI_ORDER + LIBRARIES_IN_UI, key=len, reverse=True):
        if unit.startswith(name + "/"):
            return name
    return unit.split("/")[0] if "/" in unit else None

def page(unit):
    return next((p for p in PAGES if unit.startswith(p)), None)

qt_headers = subprocess.run(["qtpaths6", "--query", "QT_INSTALL_HEADERS"],
                            capture_output=True, text=True, check=True).stdout.strip()
def qt_core(header):
    if "/" in header:
        return header.startswith("QtCore/")
    return os.path.exists(os.path.join(qt_headers, "QtCore", header))

def face_table(unit):
    return (folder(unit) == "res" and unit not in sourced and not units[unit]
            and all(qt_core(h) for h in qt_includes[unit]))

for unit, deps in sorted(units.items()):
    if folder(unit) != RULES:
        continue
    for dep in sorted(deps):
        if folder(dep) not in RULES_BASE and not face_table(dep):
            print(f"{unit} includes {dep}: {RULES}/ stands on model/, controls/rules/, res face tables and Qt Core"); failed = True
    for header in sorted(qt_includes[unit]):
        if not qt_core(header):
            print(f"{unit} includes <{header}>: {RULES}/ uses Qt Core only"); failed = True

for unit, deps in sorted(units.items()):
    here = folder(unit)
    for dep in sorted(deps):
        there = folder(dep)
        if there == here or here is None or here == RULES or there not in UI_ORDER:
            continue
        if here not in UI_ORDER or UI_ORDER.index(there) > UI_ORDER.index(here):
            print(f"{unit} includes {dep}: {there}/ stands above {here}/"); failed = True
    for dep in sorted(deps):
        if page(unit) and page(dep) and page(dep) != page(unit):
            print(f"{unit} includes {dep}: a page includes another page"); failed = True
sys.exit(1 if failed else 0)
PY
