#!/bin/bash
# Fetches the Debian source packages of the project's dependencies (with
# Debian's patches applied) and builds them as static mingw-w64 libraries
# into $VQ_DEPS (default: <build>/deps). Skips whatever is already built.
source "$(dirname "$0")/common.sh"

SRC="$VQ_DEPS/src"
PREFIX="$VQ_DEPS/install"
TOOLCHAIN="$VQ_ROOT/cmake/toolchain-mingw64.cmake"
CC=x86_64-w64-mingw32-gcc-posix
CXX=x86_64-w64-mingw32-g++-posix
AR=x86_64-w64-mingw32-ar
JOBS="${VQ_JOBS:-$(nproc)}"
mkdir -p "$SRC" "$PREFIX/include" "$PREFIX/lib"

have_deb_src() {
    grep -rqsE '^(deb-src|Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/
}

# apt-get source needs deb-src entries; add them beside the deb ones.
ensure_deb_src() {
    have_deb_src && return 0
    vq_log "adding deb-src entries"
    local f tmp
    tmp="$(mktemp)"
    for f in /etc/apt/sources.list.d/*.sources; do
        [ -f "$f" ] || continue
        grep -qE '^URIs:.*debian' "$f" || continue
        sed 's/^Types: deb$/Types: deb-src/' "$f" >> "$tmp"; echo >> "$tmp"
    done
    if [ -s "$tmp" ]; then
        vq_root cp "$tmp" /etc/apt/sources.list.d/vq-deb-src.sources
    elif [ -f /etc/apt/sources.list ]; then
        sed -n 's/^deb \(.*debian.*\)/deb-src \1/p' /etc/apt/sources.list > "$tmp"
        vq_root cp "$tmp" /etc/apt/sources.list.d/vq-deb-src.list
    fi
    rm -f "$tmp"
    have_deb_src || vq_die "could not add deb-src entries to apt's sources"
    vq_root apt-get update -q || vq_die "apt-get update failed after adding deb-src"
}

# Fetches a source package into $SRC/<pkg> (patched) unless it is there.
fetch() {
    local pkg="$1"
    [ -f "$SRC/$pkg/.fetched" ] && return 0
    ensure_deb_src
    rm -rf "$SRC/$pkg"; mkdir -p "$SRC/$pkg"
    vq_log "fetching source package $pkg"
    (cd "$SRC/$pkg" && apt-get source -q "$pkg" > fetch.log 2>&1) || {
        # An old package list can lack the deb-src index: refresh once.
        vq_root apt-get update -q >/dev/null 2>&1 || true
        (cd "$SRC/$pkg" && apt-get source -q "$pkg" > fetch.log 2>&1)
    } || { cat "$SRC/$pkg/fetch.log" >&2; vq_die "apt-get source $pkg failed"; }
    local dir
    dir="$(find "$SRC/$pkg" -mindepth 1 -maxdepth 1 -type d | head -1)"
    [ -n "$dir" ] || vq_die "apt-get source $pkg unpacked nothing"
    ln -sfn "$dir" "$SRC/$pkg/tree"
    touch "$SRC/$pkg/.fetched"
}

done_stamp() { [ -f "$PREFIX/.built-$1" ]; }
mark_done() { touch "$PREFIX/.built-$1"; }

# Compiles a list of C/C++ files into a static library.
static_lib() {
    local name="$1" objdir="$2"; shift 2
    mkdir -p "$objdir"
    local objs=() f o
    for f in "$@"; do
        o="$objdir/$(basename "${f%.*}").o"
        objs+=("$o")
    done
    local i=0
    for f in "$@"; do
        echo "${objs[$i]}|$f"; i=$((i + 1))
    done | xargs -P "$JOBS" -I{} bash -c 'o="${1%%|*}"; f="${1#*|}"; case "$f" in *.c) $VQ_CC $VQ_CFLAGS -c "$f" -o "$o";; *) $VQ_CXX $VQ_CXXFLAGS -c "$f" -o "$o";; esac || exit 255' _ {} \
        || vq_die "compiling $name failed"
    rm -f "$PREFIX/lib/lib$name.a"
    $AR rcs "$PREFIX/lib/lib$name.a" "${objs[@]}" || vq_die "archiving $name failed"
}
export VQ_CC="$CC" VQ_CXX="$CXX"

build_zlib() {
    [ -f /usr/x86_64-w64-mingw32/lib/libz.a ] || vq_die "libz-mingw-w64-dev is not installed"
}

build_jsoncpp() {
    done_stamp jsoncpp && return 0
    fetch libjsoncpp
    local t="$SRC/libjsoncpp/tree"
    export VQ_CFLAGS="-O2" VQ_CXXFLAGS="-O2 -std=c++17 -I$t/include"
    static_lib jsoncpp "$VQ_DEPS/obj/jsoncpp" "$t"/src/lib_json/*.cpp
    rm -rf "$PREFIX/include/json"; cp -r "$t/include/json" "$PREFIX/include/json"
    mark_done jsoncpp
}

build_tinyxml() {
    done_stamp tinyxml && return 0
    fetch tinyxml
    local t="$SRC/tinyxml/tree"
    # Debian's build defines TIXML_USE_STL; so do we.
    export VQ_CFLAGS="-O2" VQ_CXXFLAGS="-O2 -std=c++17 -DTIXML_USE_STL"
    static_lib tinyxml "$VQ_DEPS/obj/tinyxml" "$t"/tinyxml.cpp "$t"/tinystr.cpp \
        "$t"/tinyxmlerror.cpp "$t"/tinyxmlparser.cpp
    cp "$t"/tinyxml.h "$t"/tinystr.h "$PREFIX/include/"
    mark_done tinyxml
}

build_minizip() {
    done_stamp minizip && return 0
    fetch minizip
    local t="$SRC/minizip/tree"
    local d="$t"
    [ -f "$d/unzip.c" ] || d="$(dirname "$(find "$t" -name unzip.c | head -1)")"
    export VQ_CFLAGS="-O2 -I$d" VQ_CXXFLAGS=""
    static_lib minizip "$VQ_DEPS/obj/minizip" "$d"/ioapi.c "$d"/iowin32.c "$d"/unzip.c "$d"/zip.c
    mkdir -p "$PREFIX/include/minizip"
    cp "$d"/ioapi.h "$d"/iowin32.h "$d"/unzip.h "$d"/zip.h "$d"/crypt.h "$PREFIX/include/minizip/"
    mark_done minizip
}

build_lzma() {
    done_stamp lzma && return 0
    fetch lzma
    local t="$SRC/lzma/tree/C"
    [ -d "$t" ] || vq_die "lzma source has no C folder"
    local files=()
    for f in 7zAlloc 7zBuf 7zBuf2 7zCrc 7zCrcOpt 7zDec 7zIn 7zFile 7zStream \
             Bcj2 Bra Bra86 BraIA64 CpuArch Delta Lzma2Dec LzmaDec Ppmd7 Ppmd7Dec; do
        [ -f "$t/$f.c" ] && files+=("$t/$f.c")
    done
    [ -f "$t/Archive/7z/7zAlloc.c" ] && files+=("$t/Archive/7z/7zAlloc.c")
    export VQ_CFLAGS="-O2 -I$t -D_7ZIP_PPMD_SUPPPORT" VQ_CXXFLAGS=""
    static_lib lzmasdk "$VQ_DEPS/obj/lzma" "${files[@]}"
    mkdir -p "$PREFIX/include/lzma"
    cp "$t"/*.h "$PREFIX/include/lzma/"
    [ -f "$t/Archive/7z/7zAlloc.h" ] && cp "$t/Archive/7z/7zAlloc.h" "$PREFIX/include/lzma/"
    mark_done lzma
}

build_gtest() {
    done_stamp gtest && return 0
    [ -d /usr/src/googletest ] || vq_die "googletest sources missing in /usr/src/googletest"
    local b="$VQ_DEPS/obj/gtest"
    cmake -S /usr/src/googletest -B "$b" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$TOOLCHAIN" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$PREFIX" \
        -Dgtest_disable_pthreads=OFF -DBUILD_GMOCK=ON -DINSTALL_GTEST=ON > "$b.log" 2>&1 \
        || { cat "$b.log" >&2; vq_die "configuring googletest failed"; }
    cmake --build "$b" --target install >> "$b.log" 2>&1 \
        || { tail -40 "$b.log" >&2; vq_die "building googletest failed"; }
    mark_done gtest
}

CURRENT=""
trap 'rc=$?; [ $rc -eq 0 ] || echo "error: dependency ${CURRENT:-setup} failed (exit $rc)" >&2' EXIT
for dep in zlib jsoncpp tinyxml minizip lzma gtest; do
    CURRENT=$dep
    "build_$dep"
done
CURRENT=
echo "dependencies ready in $PREFIX"
