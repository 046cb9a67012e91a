# Shared helpers of the end-to-end tests: each test runs the built bundle under Xvfb and openbox,
# in a network namespace of its own that has only loopback, with a fresh HOME.
#
# A test script sources this file and calls e2e_init "$@" first. The tests need root (for the
# namespace); without it, or without unshare, they are skipped with exit code 77.

set -euo pipefail

E2E_SKIP=77
: "${QUOTIVA_BUILD_DIR:?QUOTIVA_BUILD_DIR must point at the build folder}"
QUOTIVA_SOURCE_DIR=${QUOTIVA_SOURCE_DIR:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)}
E2E_BUNDLE="$QUOTIVA_BUILD_DIR/Quotiva.app"
E2E_PROGRAM="$E2E_BUNDLE/quotiva"
E2E_ARTIFACTS="$QUOTIVA_BUILD_DIR/e2e-artifacts"
E2E_SCREEN_WIDTH=1280
E2E_SCREEN_HEIGHT=800

E2E_PIDS=()
E2E_TMP=""
E2E_NAME=""

e2e_log() { printf '[%s] %s\n' "$E2E_NAME" "$*" >&2; }

e2e_fail()
{
    e2e_log "FAIL: $*"
    e2e_screenshot "failure" || true
    exit 1
}

e2e_skip()
{
    e2e_log "SKIP: $*"
    exit "$E2E_SKIP"
}

# Re-runs the calling script inside a new network namespace with only loopback up, then sets up
# the test's temporary folder and the clean-up on exit.
e2e_init()
{
    E2E_NAME=$(basename "$0" .sh)
    if [ -z "${QUOTIVA_E2E_IN_NAMESPACE:-}" ]; then
        [ "$(id -u)" = 0 ] || e2e_skip "needs root for a private network namespace"
        command -v unshare >/dev/null || e2e_skip "unshare is not installed"
        unshare -n true 2>/dev/null || e2e_skip "cannot create a network namespace here"
        QUOTIVA_E2E_IN_NAMESPACE=1 exec unshare -n -- bash "$0" "$@"
    fi
    ip link set lo up
    local tool
    for tool in Xvfb xdpyinfo openbox xprop xwininfo xdotool import; do
        command -v "$tool" >/dev/null || e2e_skip "$tool is not installed"
    done
    [ -x "$E2E_PROGRAM" ] || e2e_fail "no program at $E2E_PROGRAM (build the target quotiva)"
    mkdir -p "$E2E_ARTIFACTS"
    E2E_TMP=$(mktemp -d "/tmp/quotiva-e2e-$E2E_NAME.XXXXXX")
    trap e2e_cleanup EXIT
    trap 'exit 1' INT TERM
}

e2e_cleanup()
{
    local status=$?
    local i
    # Our own processes, newest first.
    for ((i = ${#E2E_PIDS[@]} - 1; i >= 0; i--)); do
        kill "${E2E_PIDS[i]}" 2>/dev/null || true
    done
    for ((i = ${#E2E_PIDS[@]} - 1; i >= 0; i--)); do
        wait "${E2E_PIDS[i]}" 2>/dev/null || true
    done
    [ -n "$E2E_TMP" ] && rm -rf "$E2E_TMP"
    exit "$status"
}

# Polls command until it succeeds, for at most timeout seconds (default 20).
e2e_wait_for()
{
    local timeout=$1
    shift
    local deadline=$((SECONDS + timeout))
    until "$@" >/dev/null 2>&1; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.1
    done
}

# Starts Xvfb on a free display (it picks the number itself) and exports DISPLAY.
e2e_start_xvfb()
{
    mkdir -p /tmp/.X11-unix
    chmod 1777 /tmp/.X11-unix
    local numberFile="$E2E_TMP/display"
    Xvfb -displayfd 3 -screen 0 "${E2E_SCREEN_WIDTH}x${E2E_SCREEN_HEIGHT}x24" -nolisten tcp \
        3>"$numberFile" >"$E2E_ARTIFACTS/$E2E_NAME-xvfb.log" 2>&1 &
    E2E_PIDS+=($!)
    e2e_wait_for 20 test -s "$numberFile" || e2e_fail "Xvfb did not start"
    export DISPLAY=":$(head -n1 "$numberFile")"
    e2e_wait_for 20 xdpyinfo || e2e_fail "Xvfb on $DISPLAY does not answer"
    e2e_log "Xvfb on $DISPLAY"
}

e2e_wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'; }

e2e_start_openbox()
{
    openbox --sm-disable >"$E2E_ARTIFACTS/$E2E_NAME-openbox.log" 2>&1 &
    E2E_PIDS+=($!)
    e2e_wait_for 20 e2e_wm_running || e2e_fail "openbox did not start"
    e2e_wait_for 20 e2e_workarea || e2e_fail "openbox publishes no work area"
}

# Starts the demo quote service on a free loopback port; sets E2E_DEMO_PORT.
e2e_start_demo_service()
{
    local service="$QUOTIVA_BUILD_DIR/tools/demo-service/quotiva-demo-service"
    [ -x "$service" ] || e2e_fail "no demo service at $service"
    local portFile="$E2E_TMP/demo-port"
    "$service" --port 0 --port-file "$portFile" >"$E2E_ARTIFACTS/$E2E_NAME-demo-service.log" 2>&1 &
    E2E_PIDS+=($!)
    e2e_wait_for 20 test -s "$portFile" || e2e_fail "the demo service did not start"
    E2E_DEMO_PORT=$(head -n1 "$portFile")
}

# The desktop most tests run on: Xvfb and openbox, the demo service and a fresh HOME.
e2e_demo_desktop()
{
    e2e_start_xvfb
    e2e_start_openbox
    e2e_start_demo_service
    e2e_fresh_home
}

# A fresh HOME and XDG folders in the test's temporary folder; no session or system bus.
e2e_fresh_home()
{
    export HOME="$E2E_TMP/home"
    export XDG_CONFIG_HOME="$HOME/.config"
    export XDG_CACHE_HOME="$HOME/.cache"
    export XDG_DATA_HOME="$HOME/.local/share"
    export XDG_RUNTIME_DIR="$E2E_TMP/runtime"
    mkdir -p "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_DATA_HOME" "$XDG_RUNTIME_DIR"
    chmod 700 "$XDG_RUNTIME_DIR"
    export DBUS_SESSION_BUS_ADDRESS="unix:path=$E2E_TMP/no-session-bus"
    export DBUS_SYSTEM_BUS_ADDRESS="unix:path=$E2E_TMP/no-system-bus"
    unset http_proxy https_proxy HTTP_PROXY HTTPS_PROXY all_proxy ALL_PROXY || true
    E2E_PREFS="$XDG_CONFIG_HOME/Quotiva Prefs.txt"
}

# Starts the program from its bundle; sets E2E_PROGRAM_PID.
e2e_start_program()
{
    QT_QPA_PLATFORM=xcb "$E2E_PROGRAM" >"$E2E_ARTIFACTS/$E2E_NAME-quotiva.log" 2>&1 &
    E2E_PROGRAM_PID=$!
    E2E_PIDS+=("$E2E_PROGRAM_PID")
}

e2e_program_running() { kill -0 "$E2E_PROGRAM_PID" 2>/dev/null; }

# The id of the program's status item window (a window named "Quotiva" of the program's process
# with the dock type), or nothing.
e2e_dock_window()
{
    local id
    for id in $(xdotool search --pid "$E2E_PROGRAM_PID" --name '^Quotiva$' 2>/dev/null); do
        if xprop -id "$id" _NET_WM_WINDOW_TYPE | grep -q '= _NET_WM_WINDOW_TYPE_DOCK'; then
            echo "$id"
            return 0
        fi
    done
    return 1
}

e2e_wait_for_dock()
{
    e2e_wait_for 30 e2e_dock_window || e2e_fail "the status item's dock window did not appear"
    E2E_DOCK=$(e2e_dock_window)
}

# The root window's work area as "x y width height".
e2e_workarea()
{
    xprop -root _NET_WORKAREA | sed -n 's/^_NET_WORKAREA(CARDINAL) = //p' | tr -d ',' | awk 'NF >= 4 { print $1, $2, $3, $4; exit }' | grep .
}

# A window's geometry in root coordinates as "x y width height".
e2e_geometry()
{
    xwininfo -id "$1" | awk '
        /Absolute upper-left X:/ { x = $NF }
        /Absolute upper-left Y:/ { y = $NF }
        /^ *Width:/ { w = $NF }
        /^ *Height:/ { h = $NF }
        END { print x, y, w, h }'
}

# Saves a screenshot of the whole screen, or of a region given as WxH+X+Y, as NAME.png.
e2e_screenshot()
{
    local name=$1 crop=${2:-}
    [ -n "${DISPLAY:-}" ] || return 0
    local file="$E2E_ARTIFACTS/$E2E_NAME-$name.png"
    if [ -n "$crop" ]; then
        import -window root -crop "$crop" +repage "$file"
    else
        import -window root "$file"
    fi
    e2e_log "screenshot $file"
}

# The names of a preferences file: its odd lines, one a line.
e2e_pref_names() { awk 'NR % 2 == 1' "$1"; }

# The twelve values of a window's _NET_WM_STRUT_PARTIAL, separated by blanks, or nothing.
e2e_strut()
{
    xprop -id "$1" _NET_WM_STRUT_PARTIAL | sed -n 's/^_NET_WM_STRUT_PARTIAL(CARDINAL) = //p' | tr -d ','
}

# The status item stands at the top-right of the screen (width $1, default the test's screen) at
# row $2 and reserves exactly its band: from the top of the screen to its bottom, over its columns.
e2e_dock_stands_at()
{
    local screenWidth=$1 top=$2 x y w h
    read -r x y w h < <(e2e_geometry "$E2E_DOCK")
    [ "$y" -eq "$top" ] && [ $((x + w)) -eq "$screenWidth" ] &&
        [ "$(e2e_strut "$E2E_DOCK")" = "0 0 $((y + h)) 0 0 0 0 0 $x $((x + w - 1)) 0 0" ]
}

# Describes where the status item stands, for a failure message.
e2e_dock_report()
{
    echo "the status item is at $(e2e_geometry "$E2E_DOCK") (x y width height) with strut" \
        "$(e2e_strut "$E2E_DOCK"), work area $(e2e_workarea)"
}

# Starts a tint2 panel along the top edge of the screen, $1 pixels high, reserving its band; sets
# E2E_TINT2_PID. e2e_tint2_height changes its height (tint2 reads its configuration again on
# SIGUSR1).
e2e_start_tint2()
{
    command -v tint2 >/dev/null || e2e_skip "tint2 is not installed"
    e2e_tint2_config "$1"
    tint2 -c "$E2E_TMP/tint2rc" >"$E2E_ARTIFACTS/$E2E_NAME-tint2.log" 2>&1 &
    E2E_TINT2_PID=$!
    E2E_PIDS+=("$E2E_TINT2_PID")
    e2e_wait_for 20 e2e_tint2_reserves "$1" || e2e_fail "tint2 reserves no band of $1 pixels"
}

e2e_tint2_height()
{
    e2e_tint2_config "$1"
    kill -USR1 "$E2E_TINT2_PID"
    e2e_wait_for 20 e2e_tint2_reserves "$1" || e2e_fail "tint2 reserves no band of $1 pixels"
}

e2e_tint2_config()
{
    cat >"$E2E_TMP/tint2rc" <<CONFIG
panel_items = T
panel_position = top center horizontal
panel_size = 100% $1
panel_margin = 0 0
panel_dock = 0
panel_layer = top
strut_policy = follow_size
autohide = 0
wm_menu = 0
CONFIG
}

e2e_tint2_reserves()
{
    local id
    for id in $(xdotool search --class tint2 2>/dev/null); do
        [ "$(e2e_strut "$id" | awk '{ print $3 }')" = "$1" ] && return 0
    done
    return 1
}
