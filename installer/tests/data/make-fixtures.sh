#!/bin/bash
# Makes the installer tests' packages with the real tools (7z, gcab):
#   make-fixtures.sh <out dir> <signed dll> <unsigned dll>
# <out dir> receives full.7z (LZMA + BCJ), full-bcj2.7z, full-lzma2.7z, full-ppc.7z,
# full-arm.7z, full-smalldict.7z, full.cab, packages with a bad job file, truncated and corrupt
# archives, and archives whose entry names point outside their destination or
# are too long for it (long-name.7z).
set -euo pipefail
out="$1"; signed="$2"; unsigned="$3"
here="$(cd "$(dirname "$0")" && pwd)"
command -v 7z >/dev/null || { echo "7z missing (p7zip-full)" >&2; exit 1; }
command -v gcab >/dev/null || { echo "gcab missing" >&2; exit 1; }
rm -rf "$out"; mkdir -p "$out"
work="$out/work"; mkdir -p "$work"

# The package: job file, a text file, a signed and an unsigned program file,
# a file in a sub-folder, a name with ".." inside it.
pkg="$work/pkg"; mkdir -p "$pkg/res"
cp "$here/Install.xml" "$pkg/Install.xml"
printf 'Kovrano Meetings\r\n' > "$pkg/readme.txt"
printf 'strings\r\n' > "$pkg/res/strings.txt"
printf 'two dots inside\r\n' > "$pkg/a..b.txt"
cp "$signed" "$pkg/Signed.dll"
cp "$unsigned" "$pkg/Unsigned.dll"
head -c 200000 /dev/urandom > "$pkg/data.bin"
printf 'kept as it is\r\n' > "$pkg/readonly.txt"; chmod 444 "$pkg/readonly.txt"
# Several megabytes of program-like bytes: the decoder hands them over in steps.
for i in $(seq 1 40); do cat "$signed"; head -c 4096 /dev/urandom; done > "$pkg/big.bin"

s7() { (cd "$1" && 7z a -t7z "${@:3}" "$2" . >/dev/null); }
s7 "$pkg" "$out/full.7z" -m0=LZMA -mf=BCJ
s7 "$pkg" "$out/full-bcj2.7z" -m0=LZMA -mf=BCJ2
s7 "$pkg" "$out/full-lzma2.7z" -m0=LZMA2
s7 "$pkg" "$out/full-arm.7z" -m0=LZMA -mf=ARM
# A 64 KB dictionary: the decoder's window is far smaller than the block.
s7 "$pkg" "$out/full-smalldict.7z" -m0=LZMA:d=64k -mf=BCJ
s7 "$pkg" "$out/full-ppc.7z" -m0=LZMA -mf=PPC
(cd "$pkg" && gcab -c -z "$out/full.cab" Install.xml readme.txt res/strings.txt a..b.txt Signed.dll Unsigned.dll data.bin)

# A package whose job file does not parse.
bad="$work/badxml"; mkdir -p "$bad"
printf '<config><install><fileop><file op="add"' > "$bad/Install.xml"
s7 "$bad" "$out/badxml.7z" -m0=LZMA

# A name too long for the destination after a large file, in one block.
long="$work/long"; mkdir -p "$long"
head -c 1000000 /dev/urandom > "$long/A.bin"
head -c 1000000 /dev/urandom > "$long/B$(printf 'x%.0s' $(seq 1 250)).bin"
s7 "$long" "$out/long-name.7z" -m0=LZMA:d=64k

# Truncated and corrupt archives.
size=$(stat -c %s "$out/full.7z")
head -c $((size / 2)) "$out/full.7z" > "$out/truncated.7z"
cp "$out/full.7z" "$out/corrupt.7z"
printf '\xff\xff\xff\xff\xff\xff\xff\xff' | dd of="$out/corrupt.7z" bs=1 seek=$((size / 3)) conv=notrunc 2>/dev/null
csize=$(stat -c %s "$out/full.cab")
head -c $((csize / 2)) "$out/full.cab" > "$out/truncated.cab"

# Names that point outside the destination, renamed after the tools wrote them.
evil="$work/evil"; mkdir -p "$evil/QQ"
printf 'evil\r\n' > "$evil/QQ/evil.txt"
printf 'evil\r\n' > "$evil/QQevil.txt"
printf 'evil\r\n' > "$evil/Zevil.txt"
for kind in dotdot drive root; do
    case $kind in
        dotdot) files=(QQ/evil.txt); pairs=(QQ ..) ;;
        drive) files=(QQevil.txt); pairs=(QQevil.txt C:evil.txt) ;;
        root) files=(Zevil.txt); pairs=(Zevil.txt '\evil.txt') ;;
    esac
    (cd "$evil" && 7z a -t7z -mhc=off "$out/unsafe-$kind.7z" "${files[@]}" >/dev/null)
    python3 "$here/patch_names.py" "$out/unsafe-$kind.7z" "${pairs[@]}"
    (cd "$evil" && gcab -c "$out/unsafe-$kind.cab" "${files[@]}")
    [ $kind = dotdot ] && pairs=('QQ\evil.txt' '..\evil.txt')
    python3 "$here/patch_names.py" "$out/unsafe-$kind.cab" "${pairs[@]}"
done
# A package of folders: one whose files all go to one folder (10 files), one
# with a file that no job names, one of three files, one whose first file a
# second job reads too, and a file at the top that goes last.
fold="$work/folders"; mkdir -p "$fold"/{many,extra,few,shared}
for i in $(seq 0 9); do printf 'many %s\r\n' $i > "$fold/many/m$i.txt"; printf 'shared %s\r\n' $i > "$fold/shared/s$i.txt"; done
for i in $(seq 0 8); do printf 'extra %s\r\n' $i > "$fold/extra/e$i.txt"; done
for i in $(seq 0 2); do printf 'few %s\r\n' $i > "$fold/few/f$i.txt"; done
printf 'not installed\r\n' > "$fold/extra/left.txt"
printf 'late\r\n' > "$fold/late.txt"
{
    echo '<?xml version="1.0" encoding="UTF-8"?>'
    echo '<config><install><fileop><file op="addDir" dest="$bin$"/>'
    for d in many extra few shared; do
        echo "<file op=\"addDir\" dest=\"\$bin\$\\$d\"/>"
        for f in $(cd "$fold/$d" && ls | grep -v left.txt); do
            echo "<file op=\"add\" src=\"\$src\$\\$d\" name=\"$f\" dest=\"\$bin\$\\$d\"/>"
        done
    done
    echo '<file op="addDir" dest="$data$"/>'
    echo '<file op="add" src="$src$\shared" name="s0.txt" dest="$data$"/>'
    echo '<file op="add" src="$src$" name="late.txt" dest="$data$"/>'
    echo '</fileop></install></config>'
} > "$fold/Install.xml"
s7 "$fold" "$out/folders.7z" -m0=LZMA
rm -rf "$work"
