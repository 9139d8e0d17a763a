#!/bin/bash
# Makes the client packages the installer-program tests install:
#   make-client-packages.sh <out dir> <client> <halvory> <vesmark> <crostel> <unsigned dll>
# client-v1.7z and client-v2.7z differ in version.txt; client-v2-many.7z is v2
# with 2,500 more files; client-unsigned.7z
# carries an unsigned client program. The others are v2 gone wrong, each in
# one way an update can fail: truncated, corrupt, an entry pointing outside
# its folder (7z and cabinet), an entry path too long for the installer, a
# job file that does not parse or names a missing file; client-regjobs.7z
# is v1 with registry jobs aimed at the autostart, classes and policies
# keys (and the other places that start code later) and shortcut jobs aimed
# at the user's own links and files; client-script.7z,
# client-renamed-script.7z and client-outside-source.7z install an unsigned
# script or copy a file from outside the package; pellor-*.cab are Pellor
# packages with a signed and an unsigned program, and a signed one with an
# unsigned script.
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
s7() { rm -f "$2"; (cd "$1" && 7z a -t7z -m0=LZMA "${@:3}" "$2" . >/dev/null); }
printf 'version 1\r\n' > "$pkg/version.txt"
s7 "$pkg" "$out/client-v1.7z"
# v1 whose job file also aims registry jobs at keys it may not touch.
reg="$work/reg"; cp -r "$pkg" "$reg"
sed -i 's|    </regop>|      <reg op="addkey" root="hkcu" path="Software\\Microsoft\\Windows\\CurrentVersion" qumoDir="Run" key="KovranoPlanted" value="C:\\evil.exe" type="string"/>\n      <reg op="adddir" root="hkcu" path="Software\\Classes" qumoDir="KovranoPlanted"/>\n      <reg op="adddir" root="hkcu" path="Software\\Policies" qumoDir="KovranoPlanted"/>\n      <reg op="removedir" root="hkcu" path="Software\\Microsoft\\Windows" qumoDir="CurrentVersion"/>\n    </regop>|' "$reg/Install.xml"
# ... and shortcut jobs at the start-up folder, the whole programs folder and
# a document of the user's on the desktop.
sed -i 's|    </shortcutop>|      <shortcut op="add" target="$bin$\\Kovrano.exe" linkFile="$startMenu$\\StartUp\\Kovrano.lnk"/>\n      <shortcut op="removeDir" target="$startMenu$"/>\n      <shortcut op="remove" linkFile="$desktop$\\My notes.txt"/>\n    </shortcutop>|' "$reg/Install.xml"
# ... and registry jobs at the rest of what starts code later or steers the
# system's settings: the start-up shell folder, the command processor, the
# proxy settings address and a browser's helper-program list.
sed -i 's|    </regop>|      <reg op="addkey" root="hkcu" path="Software\\Microsoft\\Windows\\CurrentVersion\\Explorer" qumoDir="User Shell Folders" key="Startup" value="C:\\KovranoPlanted" type="string"/>\n      <reg op="adddir" root="hkcu" path="Software\\Microsoft" qumoDir="Command Processor"/>\n      <reg op="addkey" root="hkcu" path="Software\\Microsoft" qumoDir="Command Processor" key="AutoRun" value="C:\\evil.cmd" type="string"/>\n      <reg op="addkey" root="hkcu" path="Software\\Microsoft\\Windows\\CurrentVersion" qumoDir="Internet Settings" key="AutoConfigURL" value="http://127.0.0.1/evil.pac" type="string"/>\n      <reg op="adddir" root="hkcu" path="Software\\Mozilla\\NativeMessagingHosts" qumoDir="KovranoPlanted"/>\n    </regop>|' "$reg/Install.xml"
grep -q 'StartUp' "$reg/Install.xml"
grep -q 'AutoConfigURL' "$reg/Install.xml"
grep -q KovranoPlanted "$reg/Install.xml"
s7 "$reg" "$out/client-regjobs.7z"

printf 'version 2\r\n' > "$pkg/version.txt"
s7 "$pkg" "$out/client-v2.7z"
# v2 with thousands of small files at its top: its update runs long enough
# to be ended half-way.
many="$work/many"; cp -r "$pkg" "$many"
for i in $(seq 1 2500); do printf '%s\r\n' $i > "$many/n$i.txt"; done
awk '/<\/fileop>/ { for (i = 1; i <= 2500; i++) printf "      <file op=\"add\" src=\"$src$\" name=\"n%d.txt\" dest=\"$bin$\"/>\n", i } { print }' \
    "$pkg/Install.xml" > "$many/Install.xml"
s7 "$many" "$out/client-v2-many.7z"
size=$(stat -c %s "$out/client-v2.7z")
head -c $((size * 2 / 3)) "$out/client-v2.7z" > "$out/client-truncated.7z"
cp "$out/client-v2.7z" "$out/client-corrupt.7z"
printf '\xff\xff\xff\xff\xff\xff\xff\xff' | dd of="$out/client-corrupt.7z" bs=1 seek=$((size / 3)) conv=notrunc 2>/dev/null

# An entry that would land beside the install folder, named after the tools wrote it.
evil="$work/evil"; cp -r "$pkg" "$evil"; mkdir -p "$evil/QQ"; printf 'evil\r\n' > "$evil/QQ/evil.txt"
s7 "$evil" "$out/client-traversal.7z" -mhc=off
python3 "$here/patch_names.py" "$out/client-traversal.7z" QQ ..
files=(Install.xml Kovrano.exe qChatApp.dll qVideoApp.dll Moravik.dll Halvory.dll Crostel.dll Vesmark.exe version.txt QQ/evil.txt)
rm -f "$out/client-traversal.cab"; (cd "$evil" && gcab -c "$out/client-traversal.cab" "${files[@]}")
python3 "$here/patch_names.py" "$out/client-traversal.cab" 'QQ\evil.txt' '..\evil.txt'

# An entry whose path in the install folder is far beyond MAX_PATH.
long="$work/long"; cp -r "$pkg" "$long"
deep="$long/deep/$(printf 'a%.0s' $(seq 100))/$(printf 'b%.0s' $(seq 100))/$(printf 'c%.0s' $(seq 100))"
mkdir -p "$deep"; printf 'deep\r\n' > "$deep/leaf.txt"
s7 "$long" "$out/client-longpath.7z"
rm -f "$out/client-longpath.cab"
(cd "$long" && gcab -c "$out/client-longpath.cab" "${files[@]:0:9}" "${deep#$long/}/leaf.txt")

bad="$work/bad"; cp -r "$pkg" "$bad"; printf '<config><install><fileop><file op="add"' > "$bad/Install.xml"
s7 "$bad" "$out/client-badxml.7z"
missing="$work/missing"; cp -r "$pkg" "$missing"; rm "$missing/version.txt"
s7 "$missing" "$out/client-missing.7z"

# v2 whose job file installs a script of its own, renames a text file into
# a script, or copies a file from outside its package (the folder above the
# install source holds the installer's log).
script="$work/script"; cp -r "$pkg" "$script"; printf '@echo off\r\n' > "$script/setup.cmd"
sed -i 's|    </fileop>|      <file op="add" src="$src$" name="setup.cmd" dest="$bin$"/>\n    </fileop>|' "$script/Install.xml"
s7 "$script" "$out/client-script.7z"
renamed="$work/renamed"; cp -r "$pkg" "$renamed"
sed -i 's|    </fileop>|      <file op="add" src="$src$" name="version.txt" dest="$bin$" destname="version.cmd"/>\n    </fileop>|' "$renamed/Install.xml"
s7 "$renamed" "$out/client-renamed-script.7z"
outside="$work/outside"; cp -r "$pkg" "$outside"
sed -i 's|    </fileop>|      <file op="add" src="$src$\\.." name="installer.txt" dest="$data$" destname="copied.txt"/>\n    </fileop>|' "$outside/Install.xml"
s7 "$outside" "$out/client-outside-source.7z"
grep -q setup.cmd "$script/Install.xml"; grep -q version.cmd "$renamed/Install.xml"; grep -q copied.txt "$outside/Install.xml"

cp "$unsigned" "$pkg/Kovrano.exe"
s7 "$pkg" "$out/client-unsigned.7z"

pellor="$work/pellor"; mkdir -p "$pellor/signed" "$pellor/unsigned"
printf 'pellor\r\n' > "$pellor/signed/pellor.txt"; cp "$vesmark" "$pellor/signed/pellor.exe"
cp "$unsigned" "$pellor/unsigned/Kovrano.exe"; printf 'pellor\r\n' > "$pellor/unsigned/pellor.txt"
mkdir -p "$pellor/script"; cp "$pellor/signed/"* "$pellor/script/"; printf '@echo off\r\n' > "$pellor/script/pellor.cmd"
rm -f "$out/pellor-signed.cab" "$out/pellor-unsigned.cab" "$out/pellor-script.cab"
(cd "$pellor/signed" && gcab -c "$out/pellor-signed.cab" pellor.txt pellor.exe)
(cd "$pellor/unsigned" && gcab -c "$out/pellor-unsigned.cab" pellor.txt Kovrano.exe)
(cd "$pellor/script" && gcab -c "$out/pellor-script.cab" pellor.txt pellor.exe pellor.cmd)
