#!/usr/bin/env python3
"""Counts the translation units of a build that include a header, directly or through others.

    tools/header_reach.py BUILD_DIR [HEADER] [--list] [--under DIR]

HEADER is matched against the end of each included path (default nlohmann/json.hpp). The
compiler itself lists each unit's includes (-M), so the count is exact for the configured
build. --under keeps only units whose source lies below DIR (relative to the checkout, e.g.
src); --list prints the units.
"""
import json
import os
import shlex
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor


def dependencies(entry):
    args = entry["arguments"] if "arguments" in entry else shlex.split(entry["command"])
    kept, skip = [], False
    for arg in args:
        if skip:
            skip = False
            continue
        if arg in ("-o", "-MF", "-MT", "-MQ"):
            skip = True
            continue
        if arg in ("-c", "-MD", "-MMD") or arg.startswith("-o"):
            continue
        kept.append(arg)
    result = subprocess.run(kept + ["-M", "-w"], cwd=entry["directory"], capture_output=True, text=True)
    return result.stdout.replace("\\\n", " ").split()


def main(argv):
    if not argv:
        print(__doc__)
        return 2
    build = argv[0]
    header = next((a for a in argv[1:] if not a.startswith("--") and a != "--under"), "nlohmann/json.hpp")
    under = None
    if "--under" in argv:
        under = argv[argv.index("--under") + 1]
        header = next((a for a in argv[1:] if not a.startswith("--") and a != under), "nlohmann/json.hpp")
    root = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    with open(os.path.join(build, "compile_commands.json"), encoding="utf-8") as f:
        entries = json.load(f)
    if under:
        prefix = os.path.join(root, under) + os.sep
        entries = [e for e in entries if os.path.abspath(os.path.join(e["directory"], e["file"])).startswith(prefix)]
    with ThreadPoolExecutor(max_workers=8) as pool:
        reached = list(pool.map(lambda e: any(d.endswith(header) for d in dependencies(e)), entries))
    hits = sorted(os.path.relpath(e["file"], root) for e, r in zip(entries, reached) if r)
    if "--list" in argv:
        for name in hits:
            print(name)
    print(f"{len(hits)} of {len(entries)} translation units include {header}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
