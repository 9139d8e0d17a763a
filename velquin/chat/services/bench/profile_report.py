#!/usr/bin/env python3
"""Top lists of a figures program's profile (VQ_BENCH_PROFILE).

usage: profile_report.py PROFILE [TOP [FUNCTION]]

With FUNCTION (a part of a name; "=name" for the whole name), the callers
of the functions matching it and the functions they call are listed too.

Each sample line holds return addresses, the innermost first; the module
lines at the end give where each module was loaded. Addresses are named
with addr2line from the modules' own debug information (the program's, and
Wine's PE modules, which ship theirs); others stay module+offset.
"""
import os
import re
import subprocess
import sys
from collections import Counter

WINE_PE = "/usr/lib/x86_64-linux-gnu/wine/x86_64-windows"


def host_path(name):
    lower = name.lower()
    if lower.startswith("z:\\"):
        return name[2:].replace("\\", "/")
    candidate = os.path.join(WINE_PE, os.path.basename(name.replace("\\", "/")).lower())
    return candidate if os.path.exists(candidate) else None


def image_base(path):
    out = subprocess.run(["x86_64-w64-mingw32-objdump", "-p", path], capture_output=True, text=True).stdout
    match = re.search(r"^ImageBase\s+([0-9a-fA-F]+)", out, re.M)
    return int(match.group(1), 16) if match else None


def outer_functions(path, vmas):
    """The function holding each address: with inlining, the outermost of
    the functions addr2line reports there. An address 0 after each one
    marks where its answer ends."""
    args = []
    for vma in vmas:
        args += ["%x" % vma, "0"]
    out = subprocess.run(["x86_64-w64-mingw32-addr2line", "-f", "-i", "-C", "-e", path] + args,
                         capture_output=True, text=True).stdout.splitlines()
    names, current, i = [], [], 0
    while i + 1 < len(out):
        function, where = out[i], out[i + 1]
        i += 2
        if function == "??" and where.startswith("??:0") and current:
            names.append(current[-1])
            current = []
        elif function == "??" and not current:
            names.append("??")
            # this was the address itself unknown: its marker follows
            i += 2
        else:
            current.append(function)
    return names


def main():
    path = sys.argv[1]
    top = int(sys.argv[2]) if len(sys.argv) > 2 else 40
    wanted_callee = sys.argv[3] if len(sys.argv) > 3 else None
    samples, modules = [], []
    with open(path, errors="replace") as f:
        for line in f:
            if line.startswith("S"):
                samples.append([int(a, 16) for a in line.split()[1:]])
            elif line.startswith("M "):
                _, base, size, name = line.rstrip("\n").split(" ", 3)
                modules.append((int(base, 16), int(size, 16), name))
    modules.sort()

    def module_of(address):
        for base, size, name in modules:
            if base <= address < base + size:
                return base, name
        return None, "?"

    # Every distinct (module, offset) looked up once per module.
    wanted = {}
    for stack in samples:
        for depth, address in enumerate(stack):
            key = address if depth == 0 else address - 1
            base, name = module_of(key)
            wanted.setdefault(name, set()).add((key, base))
    names = {}
    for name, keys in wanted.items():
        host = host_path(name) if name != "?" else None
        preferred = image_base(host) if host else None
        keys = sorted(keys)
        short = os.path.basename(name.replace("\\", "/"))
        if host and preferred is not None:
            found = outer_functions(host, [k - b + preferred for k, b in keys])
            for i, (k, b) in enumerate(keys):
                function = found[i] if i < len(found) else "??"
                names[k] = function if function != "??" else "%s+%x" % (short, k - b)
        else:
            for k, b in keys:
                names[k] = "%s+%x" % (short, k - b) if b is not None else "?%x" % k

    inclusive, own, callers, callees = Counter(), Counter(), Counter(), Counter()
    for stack in samples:
        seen = set()
        named = [names[address if depth == 0 else address - 1] for depth, address in enumerate(stack)]
        if wanted_callee:
            for depth in range(len(named) - 1):
                if (named[depth] == wanted_callee[1:] if wanted_callee.startswith("=")
                        else wanted_callee in named[depth]):
                    callers[named[depth + 1]] += 1
                    callees[named[depth - 1] if depth else "(itself)"] += 1
                    break
        for depth, address in enumerate(stack):
            name = named[depth]
            if depth == 0:
                own[name] += 1
            if name not in seen:
                seen.add(name)
                inclusive[name] += 1
    total = max(1, len(samples))
    print("%d samples" % len(samples))
    lists = [("inclusive", inclusive), ("self", own)]
    if wanted_callee:
        lists.append(("callers of %s" % wanted_callee, callers))
        lists.append(("called by %s" % wanted_callee, callees))
    for title, counts in lists:
        print("\n%s:" % title)
        for name, count in counts.most_common(top):
            print("%6.1f%% %6d  %s" % (100.0 * count / total, count, name[:160]))


if __name__ == "__main__":
    main()
