#!/bin/bash
# Installs the Debian packages the build, the tests and the demo need,
# only those that are missing. apt-get update runs only when something
# has to be installed.
source "$(dirname "$0")/common.sh"

PACKAGES=(
    g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix
    binutils-mingw-w64-x86-64 mingw-w64-tools mingw-w64-x86-64-dev
    libz-mingw-w64-dev
    wine wine64 fonts-wine xvfb xauth x11-utils xdotool
    cmake ninja-build ccache googletest
    dpkg-dev osslsigncode openssl imagemagick p7zip-full gcab
    python3
    fonts-noto-color-emoji python3-fonttools
)

missing=()
for p in "${PACKAGES[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
    [ "$status" = "install ok installed" ] || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
    echo "all ${#PACKAGES[@]} system packages present"
    exit 0
fi

echo "installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
vq_root apt-get update -q || vq_die "apt-get update failed"
vq_root apt-get install -y -q "${missing[@]}" \
    || vq_die "apt-get install failed for: ${missing[*]}"
