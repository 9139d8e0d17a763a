#!/bin/bash
# The test command: installs what the build needs, builds the dependencies,
# the programs and the tests, and runs every test under Wine.
#   scripts/test.sh [extra ctest arguments...]
source "$(dirname "$0")/common.sh"
T0=$SECONDS

"$VQ_ROOT/scripts/build.sh"

run_tests() {
    vq_start_xvfb
    vq_ensure_prefix
    # Every run starts with an empty temporary folder: the tests' scratch
    # folders would otherwise pile up run after run (gigabytes) and a folder
    # left by a failed run could change the next run's results.
    rm -rf "$WINEPREFIX"/drive_c/users/*/Temp/* 2>/dev/null || true
    # One persistent wineserver for the whole run; it goes with us.
    "$WINESERVER" -p </dev/null >/dev/null 2>&1
    # Start Wine's own background processes now, away from ctest's output
    # pipes: a test that started them would be waited on until they end.
    "$WINE64" cmd /c exit </dev/null >/dev/null 2>&1 || true
    local rc=0
    (cd "$VQ_BUILD" && VQ_OUTPUT_VIA_FILE=1 ctest --output-on-failure --parallel "${VQ_JOBS:-$(nproc)}" "$@") || rc=$?
    "$WINESERVER" -k 2>/dev/null || true
    "$WINESERVER" -w 2>/dev/null || true
    vq_stop_xvfb
    return $rc
}
trap '"$WINESERVER" -k 2>/dev/null || true; vq_stop_xvfb' EXIT
vq_stage "tests" run_tests "$@"
echo "-- total: $((SECONDS - T0)) s"
