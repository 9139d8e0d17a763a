#!/bin/bash
# The screen tour: starts the client in the host program on a virtual
# display, drives it with real input (xdotool: pointer clicks, wheel and
# keys on the display) through its screens and saves one screenshot per step
# in build/tour/<nn>-<step>.png, with build/tour/index.html showing them in
# order by name. Each step takes its screenshot whether or not what it asked
# for happened, so a screen that does not open shows as it stands.
#
#   scripts/run.sh --tour              every step
#   scripts/run.sh --tour chat menus   only the parts named (see PARTS below)
#
# The tour always runs on a virtual display of its own (VQ_SCREEN, default
# 1280x1024), whatever DISPLAY says, so input never reaches another screen.
source "$(dirname "$0")/common.sh"

PARTS=(first-run home tabs chat menus info contacts window scale)

"$VQ_ROOT/scripts/build.sh"
EXE="$VQ_BUILD/bin/Kovrano.exe"
[ -f "$EXE" ] || vq_die "$EXE was not built"
command -v xdotool >/dev/null || vq_die "xdotool is not installed (run scripts/setup-packages.sh)"

# The schedule-meeting window and its way into Outlook's stand-in.
PARTS+=(schedule)
# The invite dialog of a running meeting, tab by tab.
PARTS+=(invite)

# The meetings page: its lists, menus and detail panes.
PARTS+=(meetings)

# The search view on its messages tab, a hit's context unfolded.
PARTS+=(search)
PARTS+=(searchtabs)

# The call window, toasts, the tray menu and the notification windows.
PARTS+=(notify)
# The context menus of a conversation, a contact and a meeting.
PARTS+=(contextmenus)
# The home page's drop-down menus.
PARTS+=(homemenus)
# The upcoming-meeting bar of the narrow layout and its menu.
PARTS+=(upcomingbar)
# The update window and the about box.
PARTS+=(updateabout)
# The direct-share window, its connecting window and toolbar.
PARTS+=(directshare)
# The report-problem window and the forced-update notice.
PARTS+=(feedback)
# The breakout card, the waiting-for-promotion window and the group
# meeting confirmation.
PARTS+=(meetingprompts)
# The blocked-contacts and proxy sign-in windows and the calling-country picker.
PARTS+=(contactdialogs)
# The emoji picker's custom emoji and GIF tabs.
PARTS+=(stickers)
# The channel members window.
PARTS+=(channelmembers)
# The mention list of a group conversation: "@", "@da", the pick, "#",
# and "@" at 150 %.
PARTS+=(mention)
# The create-channel and join-channel windows.
PARTS+=(channelwindows)
# The reactions: the bar, who reacted and the full list.
PARTS+=(reactions)
# The emoji picker: its panels, its search, its keys.
PARTS+=(emojipicker)
# The emoji tip over the compose box, after a shared picture went to the
# custom emoji.
PARTS+=(emojitip)

wanted=("$@")
[ ${#wanted[@]} -gt 0 ] || wanted=("${PARTS[@]}")
for w in "${wanted[@]}"; do
    printf '%s\n' "${PARTS[@]}" | grep -qx -- "$w" || vq_die "no tour part \"$w\" (parts: ${PARTS[*]})"
done
want() { printf '%s\n' "${wanted[@]}" | grep -qx -- "$1"; }

TOUR="$VQ_BUILD/tour"
rm -rf "$TOUR"
mkdir -p "$TOUR"
STEPS="$TOUR/steps.txt"
: >"$STEPS"

unset DISPLAY
vq_start_xvfb
vq_ensure_prefix
export DISPLAY

host_pid=""
stop_host() {
    if [ -n "$host_pid" ]; then
        kill "$host_pid" 2>/dev/null || true
        wait "$host_pid" 2>/dev/null || true
        host_pid=""
    fi
    "$WINESERVER" -k 2>/dev/null || true
    "$WINESERVER" -w 2>/dev/null || true
}
finish() {
    stop_host
    vq_stop_xvfb
}
trap finish EXIT

# Starts the host with the given options and waits for its ready line.
start_host() {
    stop_host
    local log="$TOUR/host-$((++host_runs)).log"
    "$WINE64" "$EXE" "$@" </dev/null >"$log" 2>&1 &
    host_pid=$!
    local i
    for i in $(seq 1 600); do
        grep -qF "host: ready" "$log" 2>/dev/null && { sleep 1; return 0; }
        kill -0 "$host_pid" 2>/dev/null || { echo "tour: the host ended early (log: $log)" >&2; return 1; }
        sleep 0.2
    done
    echo "tour: the host was not ready within 120 s (log: $log)" >&2
    return 1
}
host_runs=0

step=0
# shot NAME [NOTE]: saves the screen as the next step; the index shows the
# note under the step's name (what the step cannot show yet, and why).
shot() {
    step=$((step + 1))
    local file
    file=$(printf '%02d-%s.png' "$step" "$1")
    sleep "${VQ_TOUR_SETTLE:-0.8}"
    import -display "$DISPLAY" -window root "$TOUR/$file" 2>/dev/null || echo "tour: no screenshot for $1" >&2
    printf '%s\t%s\n' "$file" "${2:-}" >>"$STEPS"
    echo "tour: $file${2:+ ($2)}"
}

# Input on the display: the pointer moves first, so the client sees the
# hover a user's pointer gives before a click.
click() { xdotool mousemove "$1" "$2" sleep 0.2 click "${3:-1}"; }
dblclick() { xdotool mousemove "$1" "$2" sleep 0.2 click --repeat 2 --delay 80 1; }
hover() { xdotool mousemove "$1" "$2"; }
keys() { xdotool key --delay 60 "$@"; }
typed() { xdotool type --delay 40 "$1"; }
wheel() {  # wheel X Y up|down NOTCHES
    local button=5
    [ "$3" = up ] && button=4
    xdotool mousemove "$1" "$2" sleep 0.1 click --repeat "$4" --delay 60 "$button"
}
# Closes whatever menu or popup is open and moves the pointer aside:
# Escape, then a click on the maximised main window's caption, which closes
# a popup the Escape did not reach (one without the keyboard focus).
close_menu() { keys Escape; sleep 0.3; click 640 8; aside; }
# Moves the pointer off the window's controls, so no tooltip stands over
# the next point clicked.
aside() { xdotool mousemove 1279 1023; sleep 0.4; }
# A click at a point reached from outside (no tooltip of the control the
# pointer rested on is in the way).
fresh_click() { aside; click "$@"; }
# The geometry of the newest visible top-level window whose title matches:
# prints "X Y W H".
window_box() {
    local id
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | tail -1)
    [ -n "$id" ] || return 1
    xdotool getwindowgeometry --shell "$id" | awk -F= '/^X=/{x=$2}/^Y=/{y=$2}/^WIDTH=/{w=$2}/^HEIGHT=/{h=$2}END{print x, y, w, h}'
}

# ink_x N Y LEFT RIGHT GAP: the middle x of the Nth thing drawn (an icon, a
# text; runs of dark columns closer than GAP pixels count as one), counted
# from RIGHT leftwards, in the strip of the screen 13 pixels high around Y
# between LEFT and RIGHT. Aims at controls laid out from a right edge
# (a header's buttons) wherever the layout moved them.
ink_x() {
    local x
    x=$(import -display "$DISPLAY" -window root -crop "$(($4 - $3))x13+$3+$(($2 - 6))" -depth 8 ppm:- 2>/dev/null |
        python3 "$VQ_ROOT/scripts/tour-ink.py" "$3" "$5" | sed -n "$1p")
    [ -n "$x" ] || { echo "tour: nothing drawn at y $2 between x $3 and $4" >&2; return 1; }
    echo "$x"
}

source "$VQ_ROOT/scripts/tour-steps.sh"

for part in "${PARTS[@]}"; do
    want "$part" || continue
    echo "tour: part $part"
    "tour_$part" || echo "tour: part $part did not finish; its screenshots so far are kept" >&2
done
stop_host

# The index: every step's screenshot under its name, in order.
{
    echo '<!DOCTYPE html><html><head><meta charset="utf-8"><title>Screen tour</title>'
    echo '<style>body{font-family:sans-serif;margin:16px}figure{margin:0 0 32px}img{max-width:100%;border:1px solid #ccc}'
    echo 'figcaption{font-weight:bold;margin:8px 0}nav a{margin-right:12px}</style></head><body><h1>Screen tour</h1><nav>'
    while IFS=$'\t' read -r f note; do echo "<a href=\"#${f%.png}\">${f%.png}</a>"; done <"$STEPS"
    echo '</nav>'
    while IFS=$'\t' read -r f note; do
        echo "<figure id=\"${f%.png}\"><figcaption>${f%.png}${note:+ <span style=\"font-weight:normal\">($note)</span>}</figcaption><img src=\"$f\" alt=\"${f%.png}\"></figure>"
    done <"$STEPS"
    echo '</body></html>'
} >"$TOUR/index.html"
rm -f "$STEPS"
echo "tour: $step screenshots, index: $TOUR/index.html"
