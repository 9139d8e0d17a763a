#!/bin/bash
# Makes the client packages the installer-program tests install:
#   make-client-packages.sh <out dir> <client> <halvory> <vesmark> <crostel> <unsigned dll>
# client-v1.7z and client-v2.7z differ in version.txt; client-unsigned.7z
# carries an unsigned client program.
set -euo pipefail
out="$1"; client="$2"; halvory="$3"; vesmark="$4"; crostel="$5"; unsigned="$6"
here="$(cd "$(dirname "$0")" && pwd)"
mkdir -p "$out"
work="$(mktemp -d)"; trap 'rm -rf "$work"' EXIT
pkg="$work/pkg"; mkdir -p "$pkg"
cp "$here/ClientInstall.xml" "$pkg/Install.xml"
cp "$client" "$pkg/Kovrano.exe"
# The marker libraries only need to be signed program files.
for m in qChatApp.dll qVideoApp.dll Moravik.dll; do cp "$halvory" "$pkg/$m"; done
cp "$halvory" "$pkg/Halvory.dll"; cp "$crostel" "$pkg/Crostel.dll"; cp "$vesmark" "$pkg/Vesmark.exe"
for v in 1 2; do
    printf 'version %s\r\n' "$v" > "$pkg/version.txt"
    rm -f "$out/client-v$v.7z"
    (cd "$pkg" && 7z a -t7z -m0=LZMA "$out/client-v$v.7z" . >/dev/null)
done
cp "$unsigned" "$pkg/Kovrano.exe"
rm -f "$out/client-unsigned.7z"
(cd "$pkg" && 7z a -t7z -m0=LZMA "$out/client-unsigned.7z" . >/dev/null)
