#!/bin/bash
# The test command: installs what the build needs, builds the dependencies,
# the programs and the tests, and runs every test under Wine.
#   scripts/test.sh [extra ctest arguments...]
#   scripts/test.sh --slowest [N]   the N (20) slowest tests of the last run
source "$(dirname "$0")/common.sh"

if [ "${1:-}" = "--slowest" ]; then
    exec python3 "$VQ_ROOT/scripts/slowest-tests.py" "$VQ_BUILD/Testing/Temporary/LastTest.log" "${2:-20}"
fi

T0=$SECONDS

"$VQ_ROOT/scripts/build.sh"

# Each test program runs on a desk of its own (vq_desks_up): as many desks
# as programs run at once.
JOBS="${VQ_JOBS:-$(nproc)}"
DESKS="$JOBS"

desk_resources() {
    local desk sep=""
    printf '{"version": {"major": 1, "minor": 0}, "local": [{"desk": ['
    for desk in $(seq 0 $((DESKS - 1))); do
        printf '%s{"id": "%s", "slots": 1}' "$sep" "$desk"
        sep=", "
    done
    printf ']}]}\n'
}

run_tests() {
    # Every run starts with an empty temporary folder: the tests' scratch
    # folders would otherwise pile up run after run (gigabytes) and a folder
    # left by a failed run could change the next run's results.
    vq_create_prefix
    rm -rf "$WINEPREFIX"/drive_c/users/*/Temp/* 2>/dev/null || true
    vq_desks_up "$DESKS"
    desk_resources >"$VQ_BUILD/desks/resources.json"
    local rc=0
    (cd "$VQ_BUILD" && VQ_OUTPUT_VIA_FILE=1 ctest --output-on-failure --parallel "$JOBS" \
        --resource-spec-file "$VQ_BUILD/desks/resources.json" "$@") || rc=$?
    vq_desks_down "$DESKS"
    return $rc
}
trap 'vq_desks_down "$DESKS" >/dev/null 2>&1' EXIT
vq_stage "tests" run_tests "$@"
echo "-- total: $((SECONDS - T0)) s"
echo "-- the slowest tests of this run: scripts/test.sh --slowest"
