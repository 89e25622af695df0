#!/usr/bin/env python3
"""The code compiled in one clone is the code compiled in any other.

The compiler cache serves a new clone (CI's, a developer's second one) only
what compiles to the same code: a path of the clone that reaches the code
makes every source it reaches compile again. This reads the build's own
record of its compile commands and fails on
- a macro whose value names the build or the source folder, used or not:
  with precompiled headers the cache keys an object on every macro of its
  command (a built program's path is given relative to the build folder and
  made whole when the test runs: testsupport::InConstruire);
- a command without the map that makes a source's name in its code
  (__FILE__, in every test assertion) its path in the tree.
A macro or a target added later is covered without a change here.
"""
import json
import shlex
import sys

build, source = sys.argv[1].rstrip("/"), sys.argv[2].rstrip("/")
faults = []
with open(f"{build}/compile_commands.json", encoding="utf-8") as f:
    entries = json.load(f)
for e in entries:
    args = e["arguments"] if "arguments" in e else shlex.split(e["command"])
    name = e["file"]
    ours = name.startswith(source + "/") or name.startswith(build + "/")
    if not ours:
        continue
    for i, a in enumerate(args):
        d = None
        if a.startswith("-D") and len(a) > 2:
            d = a[2:]
        elif a == "-D" and i + 1 < len(args):
            d = args[i + 1]
        if d is None or "=" not in d:
            continue
        macro, value = d.split("=", 1)
        if source in value or build in value:
            faults.append(f"{name}: {macro}={value}")
    if f"-fmacro-prefix-map={source}/=" not in args:
        faults.append(f"{name}: compiled without -fmacro-prefix-map={source}/=")
if not entries:
    faults.append("no compile command recorded")
if faults:
    print("Compiled code that names this clone's folders (a new clone compiles it again):")
    print("\n".join(sorted(set(faults))))
    sys.exit(1)
print(f"{len(entries)} compile commands, none names this clone's folders")
