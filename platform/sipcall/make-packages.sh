#!/bin/bash
# Makes the SIP plug-in packages the host stand-in serves, with gcab:
#   good.cab       the six libraries, all signed
#   unsigned.cab   the same with an unsigned qAssistant.dll
#   extra.cab      the six plus an entry that is not one of them
#   truncated.cab  the first half of good.cab
# Usage: make-packages.sh OUT_DIR LIB_DIR UNSIGNED_ASSISTANT
set -euo pipefail
out=$1 libs=$2 unsigned=$3
command -v gcab >/dev/null || { echo "gcab missing" >&2; exit 1; }
files=(qSIPSDK.dll qSipCallApp.dll qAssistant.dll qSipcallRes.dll qSipcallUI.dll libmpg123.dll)
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for f in "${files[@]}"; do cp "$libs/$f" "$work/$f"; done
rm -f "$out"/*.cab
(cd "$work" && gcab -c -z "$out/good.cab" "${files[@]}")
echo "not part of the plug-in" > "$work/extra.txt"
(cd "$work" && gcab -c -z "$out/extra.cab" "${files[@]}" extra.txt)
cp "$unsigned" "$work/qAssistant.dll"
(cd "$work" && gcab -c -z "$out/unsigned.cab" "${files[@]}")
size=$(stat -c %s "$out/good.cab")
head -c $((size / 2)) "$out/good.cab" > "$out/truncated.cab"
