#!/usr/bin/env bash
# Without a session bus the program starts none: after a run with its menu opened and Quit chosen,
# no dbus-launch or dbus-daemon of the run is left (libdbus would launch that pair for a
# session-bus connection, and it outlives the program). The program needs only the system bus.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
source "$(dirname "${BASH_SOURCE[0]}")/statusmenu_lib.sh"
e2e_init "$@"

command -v dbus-launch >/dev/null || e2e_skip "dbus-launch is not installed (nothing could be launched)"

e2e_demo_desktop
unset DBUS_SESSION_BUS_ADDRESS
write_demo_prefs

# The bus processes of this run: they carry its HOME in their environment.
bus_processes()
{
    local pid
    for pid in $(pgrep -x 'dbus-launch|dbus-daemon'); do
        tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qx "HOME=$HOME" && echo "$pid"
    done
    return 0
}

e2e_start_program
e2e_wait_for_dock
open_menu || e2e_fail "a click on the status item opened no menu"
# Up from the top reaches the last item, Quit.
xdotool key Up Return
program_ended() { ! e2e_program_running; }
e2e_wait_for 20 program_ended || e2e_fail "Quit did not end the program"
left=$(bus_processes)
if [ -n "$left" ]; then
    ps -o pid,args -p "$(echo $left | tr ' ' ',')" >&2 || true
    kill $left 2>/dev/null || true
    e2e_fail "a session bus was launched and outlived the program"
fi
e2e_log "PASS"
