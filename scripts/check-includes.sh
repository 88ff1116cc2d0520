#!/usr/bin/env bash
# Include rules in src/: a header and its source count as one unit.
# - A circle of more than three units fails.
# - The user-interface folders stand on each other in one order, and a folder includes only the
#   folders below it: res, controls, ui, link/ui, dialogs, pages, app. The libraries under them
#   (platform, model, link, controls/rules) include none of these folders.
# - A page never includes another page: the two talk through the view.
# Usage: scripts/check-includes.sh [--list]  (--list prints every circle, small ones too)
set -euo pipefail
cd "$(dirname "$0")/.."
exec python3 - "$@" <<'PY'
import os, re, sys

UI_ORDER = ["res", "controls", "ui", "link/ui", "dialogs", "pages", "app"]
PAGES = ["pages/InPutDlg", "pages/OutputDlg", "pages/Level_Delay_Dlg"]

units = {}
for folder, _, files in os.walk("src"):
    for name in files:
        if name.endswith((".h", ".cpp")):
            path = os.path.join(folder, name)
            unit = os.path.splitext(os.path.relpath(path, "src"))[0]
            deps = units.setdefault(unit, set())
            for line in open(path, encoding="utf-8"):
                m = re.match(r'\s*#\s*include\s+"([^"]+)\.h"', line)
                if m and m.group(1) != unit and os.path.exists(os.path.join("src", m.group(1) + ".h")):
                    deps.add(m.group(1))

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
    for name in sorted(UI_ORDER + ["controls/rules"], key=len, reverse=True):
        if unit.startswith(name + "/"):
            return name
    return unit.split("/")[0] if "/" in unit else None

def page(unit):
    return next((p for p in PAGES if unit.startswith(p)), None)

for unit, deps in sorted(units.items()):
    here = folder(unit)
    for dep in sorted(deps):
        there = folder(dep)
        if there == here or here is None or there not in UI_ORDER:
            continue
        if here not in UI_ORDER or UI_ORDER.index(there) > UI_ORDER.index(here):
            print(f"{unit} includes {dep}: {there}/ stands above {here}/"); failed = True
    for dep in sorted(deps):
        if page(unit) and page(dep) and page(dep) != page(unit):
            print(f"{unit} includes {dep}: a page includes another page"); failed = True
sys.exit(1 if failed else 0)
PY
