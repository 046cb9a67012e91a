#!/usr/bin/env bash
# Started where no X11 display can be reached (DISPLAY naming a display that does not exist, or not
# set at all, as on a Wayland session without XWayland), the program says in one line on standard
# error that it needs an X11 display and which one it tried, and ends with exit code 1, having
# written nothing. No display is started for this test.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_init "$@"
e2e_fresh_home

# A display number with no server: no socket of that number in the X11 socket folder (abstract
# sockets are private to this network namespace).
number=4711
while [ -e "/tmp/.X11-unix/X$number" ]; do number=$((number + 1)); done

# Runs the program with the environment given; sets STATUS and LINES_OUT (standard error).
run_without_display()
{
    STATUS=0
    env -u QT_QPA_PLATFORM -u DISPLAY -u WAYLAND_DISPLAY "$@" timeout 30 "$E2E_PROGRAM" \
        >"$E2E_TMP/stdout" 2>"$E2E_TMP/stderr" || STATUS=$?
    LINES_OUT=$(cat "$E2E_TMP/stderr")
    e2e_log "exit code $STATUS: $LINES_OUT"
}

# Each case: the environment, then a text the one line must hold.
check()
{
    local expected=$1
    shift
    run_without_display "$@"
    [ "$STATUS" -eq 1 ] || e2e_fail "exit code $STATUS, not 1 ($*)"
    [ "$(wc -l <"$E2E_TMP/stderr")" -eq 1 ] || e2e_fail "not one line on standard error: $LINES_OUT"
    grep -q "needs an X11 display (XWayland on a Wayland session)" "$E2E_TMP/stderr" ||
        e2e_fail "the line does not say that an X11 display is needed: $LINES_OUT"
    grep -qF -- "$expected" "$E2E_TMP/stderr" || e2e_fail "the line does not name $expected: $LINES_OUT"
    [ ! -s "$E2E_TMP/stdout" ] || e2e_fail "the program wrote on standard output: $(cat "$E2E_TMP/stdout")"
}

check "\":$number\"" DISPLAY=":$number"
check "DISPLAY is not set" WAYLAND_DISPLAY="wayland-$number"
grep -qF "\"wayland-$number\"" "$E2E_TMP/stderr" || e2e_fail "the line does not name the Wayland session"
check "DISPLAY is not set"

[ ! -e "$E2E_PREFS" ] || e2e_fail "the program wrote its preferences file"
[ ! -e "$XDG_RUNTIME_DIR/quotiva" ] || e2e_fail "the program made its temporary folder"
e2e_log "PASS"
