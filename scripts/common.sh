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

# The marker names the set-up version: a prefix made by an older set-up is
# brought up to date.
vq_create_prefix() {
    [ -f "$WINEPREFIX/.vq-ready-3" ] && return 0
    mkdir -p "$(dirname "$WINEPREFIX")"
    (
        flock 9
        [ -f "$WINEPREFIX/.vq-ready-3" ] && exit 0
        echo "creating Wine prefix $WINEPREFIX" >&2
        "$WINE64" wineboot -i </dev/null >/dev/null 2>&1 || exit 1
        # A crash prints its backtrace instead of waiting on a dialog.
        "$WINE64" reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f \
            </dev/null >/dev/null 2>&1 || exit 1
        # Windows always has the per-user classes key; a new Wine prefix
        # creates it only on first use.
        "$WINE64" reg add 'HKCU\Software\Classes' /f </dev/null >/dev/null 2>&1 || exit 1
        "$WINESERVER" -w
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
