#!/bin/bash
# Installs what the build needs and builds everything that is missing.
# VQ_BUILD picks the build folder, VQ_DEPS the dependencies folder, VQ_JOBS
# the number of parallel jobs (default: all processors).
source "$(dirname "$0")/common.sh"

vq_stage "system packages" "$VQ_ROOT/scripts/setup-packages.sh"
vq_stage "dependencies" "$VQ_ROOT/scripts/deps.sh"
configure() {
    [ -f "$VQ_BUILD/build.ninja" ] && return 0
    cmake -S "$VQ_ROOT" -B "$VQ_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVQ_DEPS_DIR="$VQ_DEPS/install" > "$VQ_BUILD/configure.log" 2>&1 \
        || { cat "$VQ_BUILD/configure.log" >&2; return 1; }
}
mkdir -p "$VQ_BUILD"
vq_stage "configure" configure
# VQ_TARGETS (space-separated) limits the build to those targets.
targets=()
for t in ${VQ_TARGETS:-}; do targets+=(--target "$t"); done
vq_stage "build" cmake --build "$VQ_BUILD" --parallel "${VQ_JOBS:-$(nproc)}" "${targets[@]}"
