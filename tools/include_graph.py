#!/usr/bin/env python3
"""Counts the includes between the top folders of src/ and lists the cycles among them.

    tools/include_graph.py [--sub] [--detail FROM TO]

Each edge "a -> b  n" means n include lines in files under src/a name a header under src/b.
With --sub the nodes are the second-level folders (platform/ui, services/hub, ...), which is
how a cycle hidden inside one top folder shows. --detail lists the include lines of one edge.
Exits 1 when there is a cycle, so a script can use it as a check.
"""
import os
import re
import sys
from collections import defaultdict

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def node_of(path, depth):
    parts = path.split("/")
    # A file directly in a top folder belongs to that folder at every depth.
    return "/".join(parts[: min(depth, len(parts) - 1)])


def scan(depth):
    edges = defaultdict(list)
    for folder, _, files in os.walk(ROOT):
        for name in files:
            if not name.endswith((".h", ".cpp")):
                continue
            full = os.path.join(folder, name)
            rel = os.path.relpath(full, ROOT).replace(os.sep, "/")
            source = node_of(rel, depth)
            with open(full, encoding="utf-8") as f:
                text = f.read()
            for target in INCLUDE.findall(text):
                if not os.path.exists(os.path.join(ROOT, target)):
                    continue  # generated or same-folder header
                dest = node_of(target, depth)
                if dest != source:
                    edges[(source, dest)].append(f"{rel}: {target}")
    return edges


def strongly_connected(nodes, edges):
    """Tarjan's algorithm; returns the components with more than one node."""
    index, low, stack, on_stack, result = {}, {}, [], set(), []
    counter = [0]
    succ = defaultdict(list)
    for a, b in edges:
        succ[a].append(b)

    def visit(v):
        index[v] = low[v] = counter[0]
        counter[0] += 1
        stack.append(v)
        on_stack.add(v)
        for w in succ[v]:
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on_stack:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            component = []
            while True:
                w = stack.pop()
                on_stack.discard(w)
                component.append(w)
                if w == v:
                    break
            if len(component) > 1:
                result.append(sorted(component))

    for v in sorted(nodes):
        if v not in index:
            visit(v)
    return result


def main(argv):
    depth = 2 if "--sub" in argv else 1
    edges = scan(depth)
    if "--detail" in argv:
        i = argv.index("--detail")
        for line in sorted(edges.get((argv[i + 1], argv[i + 2]), [])):
            print(line)
        return 0
    nodes = {n for edge in edges for n in edge}
    for (a, b), lines in sorted(edges.items()):
        print(f"{a} -> {b}  {len(lines)}")
    cycles = strongly_connected(nodes, edges)
    print(f"{len(edges)} edges, {sum(len(v) for v in edges.values())} include lines")
    for component in cycles:
        inner = [(a, b) for (a, b) in edges if a in component and b in component]
        print("cycle: " + " ".join(component))
        for a, b in sorted(inner):
            print(f"  {a} -> {b}  {len(edges[(a, b)])}")
    if not cycles:
        print("no cycles")
    return 1 if cycles else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
