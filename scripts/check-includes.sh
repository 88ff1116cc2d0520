#!/usr/bin/env bash
# Include circles in src/: a header and its source count as one unit; a circle of more than three
# units fails, and so does anything under src/link that includes src/app.
# Usage: scripts/check-includes.sh [--list]  (--list prints every circle, small ones too)
set -euo pipefail
cd "$(dirname "$0")/.."
exec python3 - "$@" <<'PY'
import os, re, sys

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
for unit, deps in sorted(units.items()):
    if unit.startswith("link/"):
        for dep in sorted(deps):
            if dep.startswith("app/"):
                print(f"{unit} includes {dep}"); failed = True
sys.exit(1 if failed else 0)
PY
