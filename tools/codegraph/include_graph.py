#!/usr/bin/env python3
"""The include graph of game/: the loops between its classes and the arrows between its folders.

A class is one node however many files it is split over (Foo.h, Foo.cpp, Foo.Part.cpp); an arrow
runs from a class to every class whose header one of its files includes. A loop is a set of
classes that reach each other through such arrows. Folders are the first level under game/, ranked
from the lowest (used by all) to the highest (uses all) in LAYERS below; an arrow from a folder to
one ranked above it runs upward.

  tools/codegraph/include_graph.py [--root DIR] [--verbose]

Prints the loops, the arrows between folders and the upward ones with the includes that make them.
"""
import argparse
import os
import re
import sys
from collections import defaultdict

# Lowest first: each folder is meant to use only the folders before it.
LAYERS = [
    "Constants", "Datas", "BaseComponents", "Configs", "Events", "Utils", "Helpers", "Puzzle",
    "Network", "Push", "Services", "Guide", "UIElements", "PopPanels", "SceneGame", "SceneHome",
    "Autoplay", "Launcher",
]

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def class_of(rel):
    """game-relative path of a file -> its class node (folder/Name without the split suffixes)."""
    folder, name = os.path.split(rel)
    return os.path.join(folder, name.split(".")[0])


def read_graph(game):
    files = {}
    for dirpath, _, names in os.walk(game):
        for n in names:
            if n.endswith((".h", ".cpp")):
                path = os.path.join(dirpath, n)
                files[os.path.relpath(path, game)] = path
    edges = defaultdict(set)  # class -> classes
    why = defaultdict(list)  # (folder, folder) -> [(file, include)]
    for rel, path in sorted(files.items()):
        with open(path, encoding="utf-8") as f:
            text = f.read()
        for inc in INCLUDE.findall(text):
            if inc not in files:
                continue  # engine/, the standard library, generated files
            a, b = class_of(rel), class_of(inc)
            if a != b:
                edges[a].add(b)
            fa, fb = rel.split(os.sep)[0], inc.split(os.sep)[0]
            if fa != fb:
                why[(fa, fb)].append((rel, inc))
    nodes = {class_of(r) for r in files}
    return nodes, edges, why


def loops(nodes, edges):
    """Strongly connected components of more than one class (Tarjan, iterative)."""
    index, low, on, stack, out = {}, {}, set(), [], []
    counter = [0]
    for start in sorted(nodes):
        if start in index:
            continue
        work = [(start, iter(sorted(edges[start])))]
        index[start] = low[start] = counter[0]
        counter[0] += 1
        stack.append(start)
        on.add(start)
        while work:
            v, it = work[-1]
            advanced = False
            for w in it:
                if w not in index:
                    index[w] = low[w] = counter[0]
                    counter[0] += 1
                    stack.append(w)
                    on.add(w)
                    work.append((w, iter(sorted(edges[w]))))
                    advanced = True
                    break
                if w in on:
                    low[v] = min(low[v], index[w])
            if advanced:
                continue
            work.pop()
            if work:
                low[work[-1][0]] = min(low[work[-1][0]], low[v])
            if low[v] == index[v]:
                comp = []
                while True:
                    w = stack.pop()
                    on.discard(w)
                    comp.append(w)
                    if w == v:
                        break
                if len(comp) > 1:
                    out.append(sorted(comp))
    return sorted(out)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=os.path.normpath(os.path.join(here, "..", "..")))
    parser.add_argument("--verbose", action="store_true", help="every arrow between folders")
    args = parser.parse_args()
    game = os.path.join(args.root, "game")
    nodes, edges, why = read_graph(game)

    found = loops(nodes, edges)
    print(f"classes: {len(nodes)}")
    print(f"loops: {len(found)}")
    for comp in found:
        inside = set(comp)
        print("  " + " <-> ".join(comp))
        for a in comp:
            for b in sorted(edges[a] & inside):
                print(f"      {a} -> {b}")

    folders = sorted({f for pair in why for f in pair})
    unknown = [f for f in folders if f not in LAYERS]
    if unknown:
        print("folders missing from LAYERS: " + ", ".join(unknown), file=sys.stderr)
        return 2
    rank = {f: i for i, f in enumerate(LAYERS)}
    arrows = sorted(why, key=lambda p: (rank[p[0]], rank[p[1]]))
    upward = [p for p in arrows if rank[p[0]] < rank[p[1]]]
    print(f"arrows between folders: {len(arrows)}")
    if args.verbose:
        for a, b in arrows:
            print(f"  {a} -> {b} ({len(why[(a, b)])})")
    print(f"upward arrows: {len(upward)}")
    for a, b in upward:
        print(f"  {a} -> {b}")
        for rel, inc in why[(a, b)]:
            print(f"      {rel} includes {inc}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
