#!/bin/bash
# Runs the benchmarks and prints every figure that has a goal against it.
#   scripts/bench.sh [NAME[:SECTION,...]]...
# NAME is one of the README's benchmarks: duilib, core, toolkit, mainframe,
# chat, conversation, contacts, notify (toasts), nsettings (notification settings), kovrano, search,
# meetings, dravosk, installer, menuctx, menus, dialogs, memberswindow, popups, picker (none:
# all of them); the sections after a colon are passed to the program (for example
# chat:info,files). Each program's output is kept in build/bench/NAME.txt;
# then one line per figure with a goal: the figure, its value, the goal, the
# ratio of the value to the goal (at most 1.00 is within it) and MET or
# MISSED (scripts/bench-goals.py). Exits 1 when a goal is missed.
# VQ_BENCH_DESK picks the test desk to run on (default 9) and VQ_BENCH_CPU
# the processor to pin the programs to (none by default): figures of a
# shared machine are steadier on a processor of their own.
source "$(dirname "$0")/common.sh"

names=("$@")
[ ${#names[@]} -gt 0 ] || names=(duilib core toolkit mainframe chat conversation contacts notify nsettings kovrano meetings dravosk installer search menuctx menus dialogs memberswindow popups picker)

out="$VQ_BUILD/bench"
mkdir -p "$out"
desk="${VQ_BENCH_DESK:-9}"
pin=()
[ -n "${VQ_BENCH_CPU:-}" ] && pin=(taskset -c "$VQ_BENCH_CPU")

# Runs a program of the build on the desk, or on a display of its own of
# the size given (the figures that need a large screen).
run_program() {
    local screen="$1" program="$2"
    shift 2
    if [ -n "$screen" ]; then
        env -u DISPLAY VQ_SCREEN="$screen" "${pin[@]}" "$VQ_ROOT/scripts/wine-run" "$VQ_BUILD/bin/$program" "$@"
    else
        CTEST_RESOURCE_GROUP_0_DESK="id:$desk" "${pin[@]}" "$VQ_ROOT/scripts/wine-run" "$VQ_BUILD/bin/$program" "$@"
    fi
}

files=()
for wanted in "${names[@]}"; do
    name="${wanted%%:*}"
    sections=()
    [ "$wanted" != "$name" ] && IFS=, read -r -a sections <<<"${wanted#*:}"
    file="$out/$name.txt"
    echo "-- $wanted" >&2
    case "$name" in
    duilib) run_program "" duilib_bench.exe "${sections[@]}" ;;
    core) run_program "" velquin_core_bench.exe "${sections[@]}" ;;
    toolkit) run_program 2048x1536x24 velquin_toolkit_bench.exe "${sections[@]}" ;;
    mainframe) run_program "" velquin_mainframe_bench.exe "${sections[@]}" ;;
    chat) run_program "" velquin_chat_bench.exe "${sections[@]}" ;;
    conversation) run_program "" velquin_conversation_bench.exe "${sections[@]}" ;;
    contacts) run_program "" velquin_contacts_bench.exe "${sections[@]}" ;;
    invite) run_program "" velquin_contacts_bench.exe invite ;;
    nsettings) run_program "" velquin_notify_settings_bench.exe "${sections[@]}" ;;
    notify) run_program "" velquin_notify_bench.exe "${sections[@]}" ;;
    kovrano) run_program "" kovrano_bench.exe "${sections[@]}" ;;
    meetings) run_program "" velquin_meetings_bench.exe "${sections[@]}" ;;
    dravosk) run_program 1920x1080x24 dravosk_bench.exe "${sections[@]}" ;;
    search) run_program "" velquin_search_bench.exe "${sections[@]}" ;;
    menuctx) run_program "" velquin_menus_context_bench.exe "${sections[@]}" ;;
    menus) run_program "" velquin_menus_bench.exe "${sections[@]}" ;;
    dialogs) run_program "" velquin_dialogs_bench.exe "${sections[@]}" ;;
    memberswindow) run_program "" velquin_popups_chanb_bench.exe ;;
    popups) run_program "" velquin_popups_bench.exe "${sections[@]}" ;;
    picker) run_program "" velquin_emoji_picker_bench.exe "${sections[@]}" ;;
    installer) "${pin[@]}" "$VQ_ROOT/installer/bench/run-bench.sh" "$VQ_BUILD" ;;
    *) vq_die "unknown benchmark: $name" ;;
    esac >"$file" 2>&1 || echo "-- $wanted ended with an error (see $file)" >&2
    files+=("$file")
done
python3 "$VQ_ROOT/scripts/bench-goals.py" "${files[@]}"
