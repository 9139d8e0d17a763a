# Shared helpers for the project's scripts. Sourced, not run.
set -euo pipefail

VQ_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
VQ_BUILD="${VQ_BUILD:-$VQ_ROOT/build}"
export VQ_DEPS="${VQ_DEPS:-$VQ_BUILD/deps}"

vq_die() { echo "error: $*" >&2; exit 1; }
vq_log() { echo "== $*"; }

# Runs a command as root: directly when we are root, through sudo otherwise.
vq_root() {
    if [ "$(id -u)" = 0 ]; then "$@"
    elif command -v sudo >/dev/null; then sudo "$@"
    else vq_die "root is needed for: $*"; fi
}

# Prints how long a stage took: vq_stage NAME COMMAND...
vq_stage() {
    local name="$1"; shift
    local t0=$SECONDS
    vq_log "$name"
    if "$@"; then
        echo "-- $name: $((SECONDS - t0)) s"
    else
        local rc=$?
        echo "-- $name FAILED after $((SECONDS - t0)) s (exit $rc)" >&2
        return $rc
    fi
}

WINE64=/usr/lib/wine/wine64
WINESERVER=/usr/lib/wine/wineserver
export WINEPREFIX="${WINEPREFIX:-$VQ_BUILD/wineprefix}"
export WINEDEBUG="${WINEDEBUG:--all}"
# Never let Wine offer to download its .NET or HTML engines.
# Nor write menu entries and desktop files for links into the Linux home.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d${WINEDLLOVERRIDES:+;$WINEDLLOVERRIDES}"
export WINEARCH=win64

# Starts Xvfb on a free display when DISPLAY is unset; sets VQ_XVFB_PID.
# VQ_SCREEN sets its screen (default 1280x1024x24).
# While a display has no X resource database (a bare Xvfb has none, and
# there is no ~/.Xdefaults), Xlib looks for the resource files again each
# time it is asked for a default, which Wine does at every font selected into
# a window's device context: three file look-ups per font. An empty database
# is read once (a resource file named by XENVIRONMENT already is kept).
vq_x_resources() {
    [ -n "${XENVIRONMENT:-}" ] && return 0
    local resources="$VQ_BUILD/x-resources"
    [ -e "$resources" ] || { mkdir -p "$VQ_BUILD" && : > "$resources"; }
    export XENVIRONMENT="$resources"
}

vq_start_xvfb() {
    VQ_XVFB_PID=""
    [ -n "${DISPLAY:-}" ] && return 0
    command -v Xvfb >/dev/null || vq_die "Xvfb is not installed (run scripts/setup-packages.sh)"
    local n
    for n in $(seq 90 199); do
        [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
        Xvfb ":$n" -screen 0 "${VQ_SCREEN:-1280x1024x24}" -nolisten tcp -ac >/dev/null 2>&1 &
        VQ_XVFB_PID=$!
        local i
        for i in $(seq 1 100); do
            [ -e "/tmp/.X11-unix/X$n" ] && { export DISPLAY=":$n" VQ_VIRTUAL_DISPLAY=1; vq_x_resources; return 0; }
            kill -0 "$VQ_XVFB_PID" 2>/dev/null || break
            sleep 0.05
        done
        kill "$VQ_XVFB_PID" 2>/dev/null || true
        VQ_XVFB_PID=""
    done
    vq_die "could not start Xvfb"
}

vq_stop_xvfb() {
    if [ -n "${VQ_XVFB_PID:-}" ]; then
        kill "$VQ_XVFB_PID" 2>/dev/null || true
        wait "$VQ_XVFB_PID" 2>/dev/null || true
        VQ_XVFB_PID=""
    fi
}

# Creates the build's Wine prefix once (serialized between parallel callers)
# and sets its window management for the display in use.
vq_ensure_prefix() {
    vq_create_prefix
    vq_window_management
}

# On a display without a window manager (our virtual one), Wine manages the
# windows itself: left to a manager, every hide and destroy of a captioned
# window would wait 2 s for one to answer. A real display keeps its manager.
vq_window_management() {
    local want=Y
    [ "${VQ_VIRTUAL_DISPLAY:-}" = 1 ] && want=N
    [ "$(cat "$WINEPREFIX/.vq-managed" 2>/dev/null)" = "$want" ] && return 0
    (
        flock 9
        [ "$(cat "$WINEPREFIX/.vq-managed" 2>/dev/null)" = "$want" ] && exit 0
        "$WINE64" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d "$want" /f \
            </dev/null >/dev/null 2>&1 || exit 1
        echo "$want" >"$WINEPREFIX/.vq-managed"
    ) 9>"$WINEPREFIX.lock" || vq_die "could not set the window management of $WINEPREFIX"
}

# Wine draws the caption buttons of a window's frame with the Marlett
# symbol font; a new prefix has none (the buttons would read "0 1 r"). Wine's
# own Marlett comes with its fonts package (fonts-wine): the prefix's Fonts
# folder gets it, where Wine looks at start-up.
VQ_MARLETT=/usr/share/wine/fonts/marlett.ttf
vq_prefix_has_fonts() { [ -f "$WINEPREFIX/drive_c/windows/Fonts/marlett.ttf" ]; }
vq_prefix_fonts() {
    [ -f "$VQ_MARLETT" ] || { echo "warning: $VQ_MARLETT is missing (fonts-wine): caption buttons show letters" >&2; return 0; }
    mkdir -p "$WINEPREFIX/drive_c/windows/Fonts"
    cp "$VQ_MARLETT" "$WINEPREFIX/drive_c/windows/Fonts/marlett.ttf"
}

# The build's prefix, made once, with the build's own stand-ins registered.
vq_create_prefix() {
    vq_make_prefix
    vq_register_outlook
}

# The marker names the set-up version: a prefix made by an older set-up is
# brought up to date.
vq_make_prefix() {
    [ -f "$WINEPREFIX/.vq-ready-3" ] && vq_prefix_has_fonts && return 0
    [ -f "$WINEPREFIX/.vq-ready-3" ] && { [ -f "$VQ_MARLETT" ] || return 0; }
    mkdir -p "$(dirname "$WINEPREFIX")"
    (
        flock 9
        [ -f "$WINEPREFIX/.vq-ready-3" ] && vq_prefix_has_fonts && exit 0
        if [ -f "$WINEPREFIX/.vq-ready-3" ]; then
            # Made by an older set-up: its fonts, and a new marker so the
            # desks copy the prefix again.
            vq_prefix_fonts
            touch "$WINEPREFIX/.vq-ready-3"
            exit 0
        fi
        echo "creating Wine prefix $WINEPREFIX" >&2
        "$WINE64" wineboot -i </dev/null >/dev/null 2>&1 || exit 1
        # A crash prints its backtrace instead of waiting on a dialog.
        "$WINE64" reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f \
            </dev/null >/dev/null 2>&1 || exit 1
        # Windows always has the per-user classes key; a new Wine prefix
        # creates it only on first use.
        "$WINE64" reg add 'HKCU\Software\Classes' /f </dev/null >/dev/null 2>&1 || exit 1
        "$WINESERVER" -w
        vq_prefix_fonts
        # The user's Desktop, Documents and other shell folders are the
        # prefix's own folders, not links to the Linux home: what the
        # programs write there stays with this build.
        local link
        for link in "$WINEPREFIX"/drive_c/users/*/*; do
            [ -L "$link" ] || continue
            rm -f "$link" && mkdir -p "$link"
        done
        touch "$WINEPREFIX/.vq-ready-3"
    ) 9>"$WINEPREFIX.lock" || vq_die "could not create the Wine prefix $WINEPREFIX"
}

# Outlook's stand-in (platform/outlook) is Outlook on this machine: its
# server as the "Outlook.Application" class, its OUTLOOK.EXE as Outlook's
# program. Only the build's own prefix is registered (desks copy it); the
# marker names the build folder the registration points into.
VQ_OUTLOOK_CLSID='{0006F03A-0000-0000-C000-000000000046}'
vq_register_outlook() {
    local prefix="$VQ_BUILD/wineprefix" want="outlook-3 $VQ_BUILD"
    [ "$WINEPREFIX" = "$prefix" ] || return 0
    [ "$(cat "$prefix/.vq-outlook" 2>/dev/null)" = "$want" ] && return 0
    (
        flock 9
        [ "$(cat "$prefix/.vq-outlook" 2>/dev/null)" = "$want" ] && exit 0
        local dir reg
        dir="Z:$(printf '%s' "$VQ_BUILD/bin/outlook" | tr '/' '\\' | sed 's/\\/\\\\/g')"
        reg="$prefix/drive_c/vq-outlook.reg"
        cat >"$reg" <<REG
REGEDIT4

[HKEY_LOCAL_MACHINE\Software\Classes\CLSID\\$VQ_OUTLOOK_CLSID]
@="Microsoft Outlook"

[HKEY_LOCAL_MACHINE\Software\Classes\CLSID\\$VQ_OUTLOOK_CLSID\InprocServer32]
@="$dir\\\\OutlookStandIn.dll"
"ThreadingModel"="Apartment"

[HKEY_LOCAL_MACHINE\Software\Classes\CLSID\\$VQ_OUTLOOK_CLSID\ProgID]
@="Outlook.Application"

[HKEY_LOCAL_MACHINE\Software\Classes\Outlook.Application]
@="Microsoft Outlook"

[HKEY_LOCAL_MACHINE\Software\Classes\Outlook.Application\CLSID]
@="$VQ_OUTLOOK_CLSID"

[HKEY_LOCAL_MACHINE\Software\Microsoft\Windows\CurrentVersion\App Paths\Outlook.exe]
@="$dir\\\\OUTLOOK.exe"
"Path"="$dir"
REG
        "$WINE64" reg import 'C:\vq-outlook.reg' </dev/null >/dev/null 2>&1 || exit 1
        "$WINESERVER" -w
        rm -f "$reg"
        echo "$want" >"$prefix/.vq-outlook"
        # Desks copy the prefix again.
        touch "$prefix/.vq-ready-3"
    ) 9>"$prefix.lock" || vq_die "could not register Outlook's stand-in in $prefix"
}

# Desks: the test runner gives each test program that runs beside others a
# desk of its own, a copy of the build's Wine prefix (its own wineserver,
# clipboard, foreground window and processes) on a virtual display of its
# own (its own pointer, screen and menus). Programs on one desk never run at
# the same time. Desk N lives in $VQ_BUILD/desks/N.
vq_desk_dir() { echo "$VQ_BUILD/desks/$1"; }

# Makes desk $1's prefix a copy of the build's prefix, once per prefix: the
# system folders Wine only reads are linked, everything else is copied (a
# program writes into its own desk's copy alone).
vq_clone_prefix() {
    local desk="$1" dir prefix stamp
    dir="$(vq_desk_dir "$desk")"
    prefix="$dir/wineprefix"
    stamp="$(stat -c %Y "$VQ_BUILD/wineprefix/.vq-ready-3" 2>/dev/null || echo none)"
    [ "$(cat "$prefix/.vq-clone-of" 2>/dev/null)" = "$stamp" ] && return 0
    mkdir -p "$dir"
    (
        flock 9
        [ "$(cat "$prefix/.vq-clone-of" 2>/dev/null)" = "$stamp" ] && exit 0
        WINEPREFIX="$prefix" "$WINESERVER" -k 2>/dev/null || true
        rm -rf "$prefix" "$prefix.tmp"
        mkdir -p "$prefix.tmp"
        local src="$VQ_BUILD/wineprefix" entry
        cp -a "$src/dosdevices" "$src"/*.reg "$src/.update-timestamp" "$src/.vq-managed" "$src/.vq-ready-3" \
            "$prefix.tmp/" 2>/dev/null || true
        mkdir -p "$prefix.tmp/drive_c/windows"
        for entry in "$src"/drive_c/* "$src"/drive_c/.[!.]*; do
            [ -e "$entry" ] || continue
            [ "$(basename "$entry")" = windows ] && continue
            cp -a "$entry" "$prefix.tmp/drive_c/"
        done
        for entry in "$src"/drive_c/windows/* "$src"/drive_c/windows/.[!.]*; do
            [ -e "$entry" ] || continue
            case "$(basename "$entry")" in
                system32|syswow64|winsxs) cp -al "$entry" "$prefix.tmp/drive_c/windows/" ;;
                *) cp -a "$entry" "$prefix.tmp/drive_c/windows/" ;;
            esac
        done
        # No program of the build's own prefix: a desk starts with no
        # leftovers of an earlier run's temporary files.
        rm -rf "$prefix.tmp"/drive_c/users/*/Temp/* 2>/dev/null || true
        echo "$stamp" >"$prefix.tmp/.vq-clone-of"
        mv "$prefix.tmp" "$prefix"
    ) 9>"$dir.lock" || vq_die "could not copy the Wine prefix for desk $desk"
}

# Points this shell at desk $1: its prefix (copied when missing) and its
# display when the desk's Xvfb is up (otherwise DISPLAY is left unset and
# vq_start_xvfb starts one for this program alone).
vq_use_desk() {
    local desk="$1" dir display pid
    vq_create_prefix
    vq_clone_prefix "$desk"
    dir="$(vq_desk_dir "$desk")"
    export WINEPREFIX="$dir/wineprefix" VQ_DESK="$desk"
    unset DISPLAY
    if read -r display pid 2>/dev/null <"$dir/display" && kill -0 "$pid" 2>/dev/null; then
        export DISPLAY="$display" VQ_VIRTUAL_DISPLAY=1
        vq_x_resources
    fi
}

# Starts desks 0..$1-1 for a test run: each desk's prefix, Xvfb and
# wineserver, with Wine's own background processes started before any test.
vq_desks_up() {
    local count="$1" desk
    vq_create_prefix
    # The desks' displays are virtual: their copies manage their windows.
    VQ_VIRTUAL_DISPLAY=1 vq_window_management
    # A run cut off before it ended its desks leaves their wineservers and
    # displays: they go before this run takes the desks.
    for desk in $(seq 0 $((count - 1))); do
        local old_display old_pid
        if read -r old_display old_pid 2>/dev/null <"$(vq_desk_dir "$desk")/display"; then
            # Only the display server this desk started, on the display it
            # names: a number reused by another process is left alone.
            if [ "$(cat "/proc/$old_pid/comm" 2>/dev/null)" = Xvfb ] &&
                tr '\0' ' ' <"/proc/$old_pid/cmdline" 2>/dev/null | grep -q -- "Xvfb $old_display "; then
                kill "$old_pid" 2>/dev/null || true
            fi
            rm -f "$(vq_desk_dir "$desk")/display"
        fi
        if [ -d "$(vq_desk_dir "$desk")/wineprefix" ]; then
            WINEPREFIX="$(vq_desk_dir "$desk")/wineprefix" "$WINESERVER" -k 2>/dev/null || true
            WINEPREFIX="$(vq_desk_dir "$desk")/wineprefix" "$WINESERVER" -w 2>/dev/null || true
        fi
    done
    for desk in $(seq 0 $((count - 1))); do vq_clone_prefix "$desk" & done
    wait
    VQ_DESK_XVFB_PIDS=()
    for desk in $(seq 0 $((count - 1))); do
        (
            unset DISPLAY
            vq_start_xvfb
            # The pointer waits in the screen's bottom right corner, where no
            # test window opens: one in the middle would enter the windows
            # tests open there and send them pointer messages they did not
            # make.
            xdotool mousemove 10000 10000 >/dev/null 2>&1 || true
            echo "$DISPLAY $VQ_XVFB_PID" >"$(vq_desk_dir "$desk")/display"
        )
        local display pid
        read -r display pid <"$(vq_desk_dir "$desk")/display"
        VQ_DESK_XVFB_PIDS+=("$pid")
    done
    for desk in $(seq 0 $((count - 1))); do
        (
            vq_use_desk "$desk"
            rm -rf "$WINEPREFIX"/drive_c/users/*/Temp/* 2>/dev/null || true
            "$WINESERVER" -p </dev/null >/dev/null 2>&1
            "$WINE64" cmd /c exit </dev/null >/dev/null 2>&1 || true
        ) &
    done
    wait
}

# Ends the desks' wineservers and displays.
vq_desks_down() {
    local count="$1" desk
    for desk in $(seq 0 $((count - 1))); do
        WINEPREFIX="$(vq_desk_dir "$desk")/wineprefix" "$WINESERVER" -k 2>/dev/null || true
    done
    for desk in $(seq 0 $((count - 1))); do
        WINEPREFIX="$(vq_desk_dir "$desk")/wineprefix" "$WINESERVER" -w 2>/dev/null || true
        rm -f "$(vq_desk_dir "$desk")/display"
    done
    local pid i
    for pid in "${VQ_DESK_XVFB_PIDS[@]:-}"; do
        [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
    done
    # The displays are free for the next run once their servers are gone.
    for pid in "${VQ_DESK_XVFB_PIDS[@]:-}"; do
        for i in $(seq 1 40); do
            [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null || break
            sleep 0.05
        done
    done
    VQ_DESK_XVFB_PIDS=()
}
