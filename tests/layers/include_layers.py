#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Every include of the program's own code runs down the layers or stays in its own, and no
files include each other in a cycle. Tests, benchmarks and fuzz targets may include anything."""
import os
import re
import sys

# What each folder's files may include besides their own folder. Folders not listed here
# (tests/, bench/, fuzz/) are left out.
CORE = {"platform", "res/ids"}
ALLOWED = {
    "platform": set(),
    "res/ids": set(),
    "platform/words": set(),
    "platform/ui": set(),
    "platform/plugins": set(),
    "platform/fake": {"platform"},
    "platform/posix": {"platform"},
    "platform/qt": {"platform", "platform/ui", "platform/plugins", "platform/qt/soundplugin"},
    "platform/qt/soundplugin": {"platform/qt"},
    "engine": CORE,
    "settings": CORE | {"engine"},
    "log": CORE | {"engine"},
    "history": CORE | {"engine", "log"},
    "program": CORE | {"engine", "settings", "log", "history"},
    "res/art": {"res/ids"},
    "res": {"res/art", "res/ids"},
    "dialogs": CORE | {"engine", "settings", "log", "history", "program", "platform/ui", "platform/words", "res",
                       "res/art"},
    "usage": CORE | {"engine", "settings", "log", "history", "program", "platform/ui", "platform/plugins", "res"},
    "mainwnd": CORE | {"engine", "settings", "log", "history", "program", "platform/ui", "platform/words", "res",
                       "res/art", "dialogs", "usage"},
    "app": None,  # wires the real services to everything
    "packaging": {"res/art", "res/ids"},
}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def layer_of(path):
    folder = os.path.dirname(path)
    while folder and folder not in ALLOWED:
        folder = os.path.dirname(folder)
    return folder or None


def main(root):
    sources = []
    for top, dirs, files in os.walk(root):
        dirs[:] = [d for d in dirs if not d.startswith(".") and not d.startswith("build")]
        for name in files:
            if name.endswith((".h", ".cpp", ".h.in")):
                path = os.path.relpath(os.path.join(top, name), root)
                if layer_of(path) is not None:
                    sources.append(path)
    faults = []
    graph = {}
    for path in sources:
        with open(os.path.join(root, path), encoding="utf-8") as f:
            included = INCLUDE.findall(f.read())
        graph[path] = [i for i in included if os.path.exists(os.path.join(root, i))]
        layer = layer_of(path)
        allowed = ALLOWED[layer]
        for name in included:
            if name.endswith(".moc"):  # the moc's output for a file's own classes
                continue
            if not os.path.exists(os.path.join(root, name)) and not os.path.exists(os.path.join(root, name + ".in")):
                faults.append(f"{path}: includes {name}, which is not a path from the top of the tree")
                continue
            target = layer_of(name)
            if allowed is not None and target != layer and target not in allowed:
                faults.append(f"{path}: {layer}/ includes {name} of {target}/")
    # Cycles: a depth-first walk that meets a file still on its path.
    state = {}
    def visit(node, trail):
        state[node] = 1
        for nxt in graph.get(node, []):
            if state.get(nxt) == 1:
                faults.append("include cycle: " + " -> ".join(trail[trail.index(nxt):] + [nxt]))
            elif nxt not in state:
                visit(nxt, trail + [nxt])
        state[node] = 2
    for node in sorted(graph):
        if node not in state:
            visit(node, [node])
    for fault in faults:
        print(fault)
    print(f"{len(sources)} files read, {len(faults)} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else os.getcwd()))
