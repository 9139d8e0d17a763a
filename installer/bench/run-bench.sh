#!/bin/bash
# Makes a ~116 MB package (6,000 small files, a few large ones, LZMA + BCJ,
# with a job file that installs every file), then runs rounds of: 7z's own
# `7z x -mmt1` (native), our extraction, the whole silent install by the
# installer program and a reinstall over it (installer_bench round); then
# the engine's other figures once (installer_bench details). Prints the
# three ratios: extraction against 7z, whole install and reinstall against
# the extraction alone, each the median of the rounds' own ratios.
# Usage: installer/bench/run-bench.sh <build dir> [rounds, default 3]
set -eu  # no pipefail: `yes | head` ends yes with SIGPIPE
build="${1:?usage: run-bench.sh <build dir> [rounds]}"
runs="${2:-3}"
# Absolute: the packing steps below run in other folders.
build="$(cd "$build" && pwd)"
work="$build/bench-data"
pkg="$work/payload"
package="$work/bench-install.7z"
if [ ! -f "$package" ]; then
    rm -rf "$work"; mkdir -p "$pkg"
    # 6,000 small files of 1-24 KB, half text-like, half random.
    for d in $(seq 0 59); do
        mkdir -p "$pkg/dir$d"
        for f in $(seq 0 99); do
            n=$(( (d * 100 + f) % 24 + 1 ))
            if (( f % 2 )); then
                head -c $((n * 1024)) /dev/urandom > "$pkg/dir$d/f$f.bin"
            else
                yes "Kovrano Meetings text line $d $f" | head -c $((n * 1024)) > "$pkg/dir$d/f$f.txt"
            fi
        done
    done
    # A few large ones: a program-like file, a random blob, a text log.
    cat "$build"/bin/*.exe "$build"/bin/*.exe | head -c 20000000 > "$pkg/large-program.dll"
    head -c 15000000 /dev/urandom > "$pkg/large-random.bin"
    yes "2026-12-12 12:00:00 INFO [Installer] a log line that repeats with small changes" | head -c 10000000 > "$pkg/large-log.txt"
    # The job file: every folder and every file of the payload.
    {
        echo '<?xml version="1.0" encoding="UTF-8"?>'
        echo '<config><install><fileop><file op="addDir" dest="$bin$"/>'
        (cd "$pkg" && find . -mindepth 1 -type d | sed 's|^\./||' | sort) | while read -r d; do
            echo "<file op=\"addDir\" dest=\"\$bin\$\\${d//\//\\}\"/>"; done
        (cd "$pkg" && find . -type f | sed 's|^\./||' | sort) | while read -r f; do
            name="${f##*/}"
            # The program-like blob is unsigned: copied when it passes, else skipped.
            opt=""; case "$name" in *.dll) opt=' optional="1"' ;; esac
            if [ "$name" = "$f" ]; then echo "<file op=\"add\" src=\"\$src\$\" name=\"$name\" dest=\"\$bin\$\"$opt/>"
            else dir="${f%/*}"; w="${dir//\//\\}"
                echo "<file op=\"add\" src=\"\$src\$\\$w\" name=\"$name\" dest=\"\$bin\$\\$w\"$opt/>"; fi
        done
        echo '</fileop></install></config>'
    } > "$work/Install.xml"
    mv "$work/Install.xml" "$pkg/Install.xml"
    (cd "$pkg" && 7z a -t7z -m0=LZMA -mf=BCJ -mx=5 -mmt=on "$package.part" . >/dev/null)
    mv "$package.part" "$package"
fi
# One display and Wine session for the whole run, with Wine's background
# processes started first (as the test command does): the installer the
# benchmark starts needs the desktop they make.
export VQ_BUILD="$build"
source "$(dirname "$0")/../../scripts/common.sh"
vq_start_xvfb
vq_ensure_prefix
trap '"$WINESERVER" -k 2>/dev/null || true; vq_stop_xvfb' EXIT
"$WINESERVER" -p </dev/null >/dev/null 2>&1
"$WINE64" cmd /c exit </dev/null >/dev/null 2>&1 || true
pkgwin=$(winepath -w "$package" 2>/dev/null)
# Rounds of: 7z's own single-threaded extraction (native), our extraction,
# the whole silent install and a reinstall. Each ratio is taken within its
# round, so a machine whose load changes between rounds still compares like
# with like; the figures printed are medians over the rounds.
rounds="$work/rounds.txt"; : > "$rounds"
for i in $(seq 1 "$runs"); do
    rm -rf "$work/out7z"; mkdir -p "$work/out7z"
    t0=$(date +%s.%N)
    7z x -mmt1 -y -o"$work/out7z" "$package" >/dev/null
    t1=$(date +%s.%N)
    rm -rf "$work/out7z"
    line=$("$build/wine-run" "$build/bin/installer_bench.exe" round "$pkgwin" | tr -d "\r" | grep "^round:" || true)
    echo "round $i: 7z $(echo "$t1 - $t0" | bc -l | cut -c1-6) s, ${line#round: }"
    echo "$(echo "$t1 - $t0" | bc -l) ${line#round: }" >> "$rounds"
done
"$build/wine-run" "$build/bin/installer_bench.exe" details "$pkgwin"
# Columns: 7z, "extraction", ours, "install", to report, to end, "reinstall", to report, to end.
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR ? v[int((NR + 1) / 2)] : -1) }'; }
col() { awk -v c="$1" '{ print $c }' "$rounds" | median; }
ratio() { awk -v a="$1" -v b="$2" '$a > 0 && $b > 0 { print $a / $b } $a <= 0 || $b <= 0 { print -1 }' "$rounds" | median; }
printf 'medians of %s rounds: 7z x -mmt1 %.2f s, extraction %.2f s, whole install %.2f s (%.2f s to its end), reinstall %.2f s (%.2f s to its end)\n' \
    "$runs" "$(col 1)" "$(col 3)" "$(col 5)" "$(col 6)" "$(col 8)" "$(col 9)"
echo "ratios (medians of the rounds' own ratios):"
printf '  extraction / 7z x -mmt1:          %5.2f  (goal <= 1.25)\n' "$(ratio 3 1)"
printf '  whole install / extraction alone: %5.2f  (goal <= 1.5; to the client-path report)\n' "$(ratio 5 3)"
printf '  reinstall / extraction alone:     %5.2f  (goal <= 2; to the client-path report)\n' "$(ratio 8 3)"
