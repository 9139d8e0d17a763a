#!/usr/bin/env python3
"""The slowest tests of the last test run, read from gtest's own output.

usage: slowest-tests.py LastTest.log [N]

Prints the N (20) slowest tests with their times and the ctest entry that
ran them, then each entry's own time."""
import re
import sys

ENTRY = re.compile(r"^\d+/\d+ Testing: (\S+)")
RESULT = re.compile(r"^\[ +(OK|FAILED) +\] (\S+) \((\d+) ms\)")
ENTRY_TIME = re.compile(r'^"(\S+)" time elapsed: (\d+):(\d+):(\d+)')


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 20
    tests, entries, entry = [], [], "?"
    try:
        log = open(sys.argv[1], encoding="utf-8", errors="replace")
    except OSError:
        sys.exit("no test run on record (%s): run scripts/test.sh first" % sys.argv[1])
    with log:
        for line in log:
            m = ENTRY.match(line)
            if m:
                entry = m.group(1)
                continue
            m = RESULT.match(line)
            if m:
                tests.append((int(m.group(3)), m.group(2), entry, m.group(1)))
                continue
            m = ENTRY_TIME.match(line)
            if m:
                h, mnt, s = (int(x) for x in m.groups()[1:])
                entries.append((h * 3600 + mnt * 60 + s, m.group(1)))
    if not tests:
        sys.exit("no gtest results in %s" % sys.argv[1])
    tests.sort(reverse=True)
    print("The %d slowest of %d tests (%.0f s in all):" % (min(count, len(tests)), len(tests),
                                                          sum(t[0] for t in tests) / 1000.0))
    for ms, name, where, result in tests[:count]:
        print("  %8.2f s  %s%s  [%s]" % (ms / 1000.0, name, "" if result == "OK" else " (FAILED)", where))
    if entries:
        entries.sort(reverse=True)
        print("The slowest ctest entries:")
        for seconds, name in entries[:count]:
            print("  %8d s  %s" % (seconds, name))


if __name__ == "__main__":
    main()
