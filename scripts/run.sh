#!/bin/bash
# The run command: builds what is missing and starts the client in the host
# program. With no DISPLAY it runs on a virtual display, waits for the host's
# ready line, saves a screenshot in the build folder and ends.
source "$(dirname "$0")/common.sh"

# --tour: the screen tour (scripts/tour.sh) instead of one screenshot.
[ "${1:-}" = --tour ] && { shift; exec "$VQ_ROOT/scripts/tour.sh" "$@"; }

"$VQ_ROOT/scripts/build.sh"

PROGRAM="${VQ_RUN_PROGRAM:-Kovrano.exe}"
EXE="$VQ_BUILD/bin/$PROGRAM"
[ -f "$EXE" ] || vq_die "$EXE was not built"
READY_LINE="${VQ_READY_LINE:-host: ready}"

headless=0
[ -n "${DISPLAY:-}" ] || headless=1
vq_start_xvfb
vq_ensure_prefix

if [ $headless = 0 ]; then
    vq_log "starting $PROGRAM"
    exec "$WINE64" "$EXE" "$@"
fi

# --show=<name>: a preset of platform/host/data/show-presets.tsv, whose
# options (instead of the default keys) lead to one screen of the client.
args=()
for a in "$@"; do
    case "$a" in
    --show=*)
        name="${a#--show=}"
        line=$(grep -v '^#' "$VQ_ROOT/platform/host/data/show-presets.tsv" | awk -F'\t' -v n="$name" '$1 == n { print $3; exit }')
        [ -n "$line" ] || vq_die "no preset --show=$name (see platform/host/data/show-presets.tsv)"
        read -r -a preset <<<"$line"
        args+=("${preset[@]}")
        ;;
    *) args+=("$a") ;;
    esac
done
set -- "${args[@]}"

# --print-calls lists the calls at the program's end: let it end by itself
# after the screenshot (unless --exit-after says when) and show its output.
print_calls=0
keys_given=0
args=("$@")
for a in "$@"; do
    [ "$a" = --print-calls ] && print_calls=1
    case "$a" in --keys=*) keys_given=1 ;; esac
done
# Headless, the demo types a message into the conversation it opens: the
# first word made bold, a legacy emoji shortcut, then Enter ("--keys=" with
# no text types nothing).
if [ $keys_given = 0 ] && [ "$PROGRAM" = Kovrano.exe ]; then
    args+=("--keys=Ready for the review{Home}{Ctrl+Shift+Right}{Ctrl+B}{End} :smile: {Enter}")
fi
# Headless, the main window is maximised on the virtual screen, so the first
# screen of the conversation shows more of it ("--maximize" is the host's).
printf '%s\n' "$@" | grep -q '^--maximize$' || args+=(--maximize)
if [ $print_calls = 1 ] && ! printf '%s\n' "$@" | grep -q '^--exit-after='; then
    args+=(--exit-after=4000)
fi
set -- "${args[@]}"

log="$VQ_BUILD/run.log"
shot="$VQ_BUILD/screenshot.png"
rm -f "$shot"
"$WINE64" "$EXE" "$@" </dev/null >"$log" 2>&1 &
pid=$!
finish() {
    kill "$pid" 2>/dev/null || true
    "$WINESERVER" -k 2>/dev/null || true
    vq_stop_xvfb
}
trap finish EXIT

vq_log "waiting for \"$READY_LINE\" from $PROGRAM (log: $log)"
for _ in $(seq 1 600); do
    grep -qF "$READY_LINE" "$log" 2>/dev/null && break
    kill -0 "$pid" 2>/dev/null || { cat "$log" >&2; vq_die "$PROGRAM ended before it was ready"; }
    sleep 0.2
done
grep -qF "$READY_LINE" "$log" || { cat "$log" >&2; vq_die "$PROGRAM was not ready within 120 s"; }
sleep 1  # let the first paint land
import -display "$DISPLAY" -window root "$shot" || vq_die "could not take the screenshot"
echo "screenshot: $shot"
if [ $print_calls = 1 ]; then
    for _ in $(seq 1 300); do kill -0 "$pid" 2>/dev/null || break; sleep 0.2; done
    cat "$log"
fi
