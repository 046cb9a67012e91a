#!/usr/bin/env bash
# The login item and the Preferences window as a new user meets them, with the bundle in a folder
# whose name holds blanks and double quotes: a first start with a fresh HOME writes the autostart
# entry, a valid desktop entry that starts the program in its bundle; a session start (GLib's
# launcher, as GNOME and Xfce sessions use it) starts the program from that entry; the window
# opens from the status menu under the status item and inside the screen; unticking "Start at
# Login" and Save removes the entry; "Use Greyscale" and Save turn the title's price part dark
# grey.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
source "$(dirname "${BASH_SOURCE[0]}")/statusmenu_lib.sh"
e2e_init "$@"
for tool in desktop-file-validate gio; do
    command -v "$tool" >/dev/null || e2e_skip "$tool is not installed"
done

DARK_GREY=7D7D7D
TITLE="Quotiva Preferences"

# The program's bundle in a folder of its own with an awkward name.
apps="$E2E_TMP/Apps with \"quotes\" and blanks"
mkdir -p "$apps"
cp -r "$E2E_BUNDLE" "$apps/"
E2E_PROGRAM="$apps/Quotiva.app/quotiva"

# The program's entries in the autostart folder: the files whose Exec starts the bundle.
program_entries()
{
    grep -l -F -x "Exec=$EXEC_LINE" "$XDG_CONFIG_HOME/autostart"/*.desktop 2>/dev/null || true
}
has_entry() { [ -n "$(program_entries)" ]; }
has_no_entry() { [ -z "$(program_entries)" ]; }
# The Exec line that the Desktop Entry rules give for the program: in double quotes, '"' escaped
# by a backslash, and every backslash doubled as in any string value.
EXEC_LINE="\"${E2E_PROGRAM//\"/\\\\\"}\""

# The Preferences window: its id, or nothing.
prefs_window() { xdotool search --all --onlyvisible --pid "$E2E_PROGRAM_PID" --name "^$TITLE\$" 2>/dev/null | head -n1 | grep .; }
prefs_closed() { ! prefs_window; }

# Opens the window from the status menu ("Preferences..." is the eighth enabled item with three
# symbols) and sets E2E_PREFS_WINDOW.
open_preferences()
{
    open_menu || e2e_fail "a click on the status item opened no menu"
    xdotool key Down Down Down Down Down Down Down Down Return
    e2e_wait_for 20 prefs_window || e2e_fail "Preferences... opened no window"
    E2E_PREFS_WINDOW=$(prefs_window)
}

# Clicks a point of the window, in the window's own coordinates.
click_at() { xdotool mousemove --window "$E2E_PREFS_WINDOW" "$1" "$2" click 1; }

e2e_demo_desktop

# A first start: no preferences file, no autostart folder.
e2e_start_program
e2e_wait_for_dock
e2e_wait_for 20 has_entry || e2e_fail "no autostart entry for $E2E_PROGRAM: $(ls -A "$XDG_CONFIG_HOME/autostart" 2>&1)"
entry=$(program_entries)
e2e_log "autostart entry $entry: $(tr '\n' '|' <"$entry")"
[ "$(wc -l <<<"$entry")" -eq 1 ] || e2e_fail "more than one entry: $entry"
grep -q -x "Name=Quotiva" "$entry" || e2e_fail "the entry is not named Quotiva"
! grep -q "^Hidden=" "$entry" || e2e_fail "the entry carries Hidden"
validation=$(desktop-file-validate "$entry" 2>&1) || e2e_fail "desktop-file-validate: $validation"
[ -z "$validation" ] || e2e_fail "desktop-file-validate: $validation"
kill -TERM "$E2E_PROGRAM_PID"
e2e_wait_for 20 eval '! e2e_program_running' || e2e_fail "the program did not end on SIGTERM"

# Three symbols and the demo service for the quotes.
base="http://127.0.0.1:$E2E_DEMO_PORT"
printf '%s\n' quoteserver "$base" chartserver "$base" updateserver "$base" >>"$E2E_PREFS"
sed -i '/^stocksymbols$/{n;s/.*/AAPL,BP,T/}; /^stocknames$/{n;s/.*/Apple,British Petroleum,AT\&T/}' "$E2E_PREFS"

# A session starts what the autostart folder holds.
gio launch "$entry" >"$E2E_ARTIFACTS/$E2E_NAME-launch.log" 2>&1 || e2e_fail "gio launch: $(cat "$E2E_ARTIFACTS/$E2E_NAME-launch.log")"
# The status item of the program that the session started: its process is not ours.
session_pid()
{
    local id
    for id in $(xdotool search --name '^Quotiva$' 2>/dev/null); do
        if xprop -id "$id" _NET_WM_WINDOW_TYPE | grep -q '= _NET_WM_WINDOW_TYPE_DOCK'; then
            xprop -id "$id" _NET_WM_PID | sed -n 's/.* = //p' | grep .
            return
        fi
    done
    return 1
}
e2e_wait_for 30 session_pid || e2e_fail "the entry started no program"
E2E_PROGRAM_PID=$(session_pid)
E2E_PIDS+=("$E2E_PROGRAM_PID")
[ "$(readlink "/proc/$E2E_PROGRAM_PID/exe")" = "$E2E_PROGRAM" ] ||
    e2e_fail "the entry started $(readlink "/proc/$E2E_PROGRAM_PID/exe"), not $E2E_PROGRAM"
e2e_wait_for_dock
e2e_wait_for 30 shows_quote || e2e_fail "the status item shows no quote picture"

# The window opens under the status item, its frame inside the screen and below the status item.
open_preferences
read -r x y width height < <(e2e_geometry "$E2E_PREFS_WINDOW")
read -r left right top bottom < <(xprop -id "$E2E_PREFS_WINDOW" _NET_FRAME_EXTENTS | sed -n 's/.* = //p' | tr -d ',')
e2e_log "window at $x $y, ${width}x${height}, frame $left $right $top $bottom"
[ "$width" -eq 454 ] && [ "$height" -eq 665 ] || e2e_fail "the window is ${width}x${height}"
[ $((x - left)) -ge 0 ] && [ $((x + width + right)) -le "$E2E_SCREEN_WIDTH" ] ||
    e2e_fail "the window's frame reaches beyond the screen's sides"
[ $((y - top)) -eq 22 ] || e2e_fail "the window's frame starts at $((y - top)), not just below the status item"
[ $((y + height + bottom)) -le "$E2E_SCREEN_HEIGHT" ] || e2e_fail "the window's frame reaches below the screen"
xprop -id "$E2E_PREFS_WINDOW" WM_NORMAL_HINTS | grep -q "minimum size: 454 by 665" ||
    e2e_fail "the window can be resized"
e2e_screenshot "window"

# "Start at Login" off, then Save: the entry goes, the preference says so.
click_at 180 593
click_at 394 635
e2e_wait_for 20 prefs_closed || e2e_fail "Save did not close the window"
e2e_wait_for 20 has_no_entry || e2e_fail "the autostart entry is still there"
[ "$(pref startatlogin)" = False ] || e2e_fail "startatlogin is $(pref startatlogin)"

# "Use Greyscale" on, then Save: the title's price part turns dark grey.
open_preferences
e2e_screenshot "window-reopened"
click_at 180 124
click_at 394 635
e2e_wait_for 20 prefs_closed || e2e_fail "Save did not close the window"
grey_title() {
    [ "$(count_of "$E2E_DOCK" $DARK_GREY)" -gt 100 ] &&
        [ $(($(count_of "$E2E_DOCK" $GREEN) + $(count_of "$E2E_DOCK" $RED))) -eq 0 ]
}
e2e_wait_for 20 grey_title || e2e_fail "the title's price part is not dark grey"
[ "$(pref greyscale)" = True ] || e2e_fail "greyscale is $(pref greyscale)"
has_no_entry || e2e_fail "a Save that left Start at Login alone brought the entry back"
e2e_screenshot "title-grey" "300x22+$((E2E_SCREEN_WIDTH - 300))+0"
e2e_program_running || e2e_fail "the program ended"
e2e_log "PASS"
