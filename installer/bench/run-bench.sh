#!/bin/bash
# Makes a ~116 MB package (6,000 small files, a few large ones, LZMA + BCJ,
# with a job file that installs every file), times `7z x -mmt1` on it, then
# runs installer_bench under Wine with that figure: extraction against 7z,
# the whole silent install and a reinstall against the extraction alone,
# each the median of several runs.
# Usage: installer/bench/run-bench.sh <build dir> [runs, default 3]
set -eu  # no pipefail: `yes | head` ends yes with SIGPIPE
build="${1:?usage: run-bench.sh <build dir> [runs]}"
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
# 7z's own single-threaded extraction, native: the median of the runs.
times=()
for i in $(seq 1 "$runs"); do
    rm -rf "$work/out7z"; mkdir -p "$work/out7z"
    t0=$(date +%s.%N)
    7z x -mmt1 -y -o"$work/out7z" "$package" >/dev/null
    t1=$(date +%s.%N)
    times+=("$(echo "$t1 - $t0" | bc -l)")
done
rm -rf "$work/out7z"
seven=$(printf '%s\n' "${times[@]}" | sort -g | sed -n "$(( (runs + 1) / 2 ))p")
echo "7z x -mmt1 (native): ${times[*]} s, median $seven s"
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
"$build/wine-run" "$build/bin/installer_bench.exe" "$pkgwin" "$seven" "$runs"
