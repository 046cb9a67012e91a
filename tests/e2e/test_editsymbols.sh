#!/usr/bin/env bash
# The Edit Symbols window as a person uses it, against the demo service: "Edit Symbols..." in the
# status menu opens the window just below the status item and inside the screen; a row added with
# the add button, a symbol and a name typed into it and Select store the lists in the preferences
# file, fetch the new symbol's quote and put its entry with the check mark in the menu; a row
# dragged to the top changes the stored order; Cancel stores nothing.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
source "$(dirname "${BASH_SOURCE[0]}")/statusmenu_lib.sh"
e2e_init "$@"

pref() { awk -v k="$1" 'NR % 2 == 1 && $0 == k { getline; print; exit }' "$E2E_PREFS"; }
pref_is() { [ "$(pref "$1")" = "$2" ]; }

# The full menu replaces the loading menu once the selected symbol's quote and chart are in.
open_full_menu() { open_menu_taller_than 500; }

# The Edit Symbols window: the program's visible window that is 472 wide.
edit_window()
{
    local id
    for id in $(xdotool search --onlyvisible --pid "$E2E_PROGRAM_PID" 2>/dev/null); do
        [ "$id" != "$E2E_DOCK" ] && [ "$(e2e_geometry "$id" | awk '{ print $3 }')" = 472 ] && echo "$id" && return 0
    done
    return 1
}
edit_window_gone() { ! edit_window; }

# Chooses "Edit Symbols..." (the sixth enabled item of the full menu: More Information..., the three
# or four symbol entries, Update Quotes Now) and waits for the window; sets WIN_X, WIN_Y (its
# contents' top-left corner) and E2E_EDIT.
open_edit_symbols()
{
    local entries=$1 keys=() i
    e2e_wait_for 40 open_full_menu || e2e_fail "the status item opened no full menu"
    for ((i = 0; i < entries + 3; i++)); do keys+=(Down); done
    xdotool key "${keys[@]}" Return
    e2e_wait_for 20 edit_window || e2e_fail "Edit Symbols... opened no window"
    E2E_EDIT=$(edit_window)
    local w h
    read -r WIN_X WIN_Y w h < <(e2e_geometry "$E2E_EDIT")
    # The window manager may still be settling the frame.
    e2e_wait_for 10 frame_known || e2e_fail "the window got no frame"
    read -r WIN_X WIN_Y w h < <(e2e_geometry "$E2E_EDIT")
}
frame_known() { xprop -id "$E2E_EDIT" _NET_FRAME_EXTENTS | grep -q '= '; }

# Clicks at a point given in the window's contents' coordinates.
click_at() { xdotool mousemove $((WIN_X + $1)) $((WIN_Y + $2)) click 1; }

# The bands of rows of a menu screenshot that show a quote picture (the grey symbol part, right of
# the check mark column, at least 8 rows high), each with whether the check mark column beside it
# holds ink:
#   top bottom checked
entry_bands()
{
    convert "$1" txt:- | awk '
        NR == 1 { next }
        {
            split($1, xy, /[,:]/); x = xy[1] + 0; y = xy[2] + 0; c = substr($3, 2, 6)
            if (y > maxY) maxY = y
            if (x >= 24 && c == "C0C0C0") grey[y]++
            r = substr(c, 1, 2); g = substr(c, 3, 2); b = substr(c, 5, 2)
            if (x >= 4 && x < 24 && r < "60" && g < "60" && b < "60") ink[y]++
        }
        END {
            top = -1
            for (y = 0; y <= maxY + 1; y++) {
                if (grey[y] > 2) {
                    if (top < 0) { top = y; checked = 0 }
                    if (ink[y] > 0) checked = 1
                } else if (top >= 0) {
                    if (y - top >= 8) print top, y - 1, checked
                    top = -1
                }
            }
        }'
}

e2e_demo_desktop
base="http://127.0.0.1:$E2E_DEMO_PORT"
write_demo_prefs

e2e_start_program
e2e_wait_for_dock
read -r dockX dockY dockW dockH < <(e2e_geometry "$E2E_DOCK")
read -r areaX areaY areaW areaH < <(e2e_workarea)

# Opens just below the status item, moved left only as far as the screen's right edge asks.
open_edit_symbols 3
read -r frameLeft frameRight frameTop frameBottom < <(xprop -id "$E2E_EDIT" _NET_FRAME_EXTENTS |
    sed 's/.*= //; s/,//g')
outerLeft=$((WIN_X - frameLeft))
outerRight=$((WIN_X + 472 + frameRight))
outerTop=$((WIN_Y - frameTop))
e2e_log "window contents at $WIN_X,$WIN_Y; frame $outerLeft to $outerRight from $outerTop; status item at $dockX, ${dockW} wide"
e2e_screenshot "opened"
[ "$outerRight" -eq $((areaX + areaW)) ] ||
    e2e_fail "the window's frame ends at $outerRight, not at the screen's right edge $((areaX + areaW))"
[ "$outerLeft" -ge "$areaX" ] || e2e_fail "the window starts left of the screen at $outerLeft"
[ "$outerTop" -eq $((dockY + dockH)) ] || e2e_fail "the window's top is at $outerTop, not just below the status item"
[ "$outerLeft" -lt "$dockX" ] || e2e_fail "the window does not stand under the status item"

# Add a row, type its symbol and name, Select.
click_at 30 486
xdotool type --delay 20 msft
xdotool key Tab
xdotool type --delay 20 Microsoft
e2e_screenshot "typed"
click_at 418 486
e2e_wait_for 20 edit_window_gone || e2e_fail "Select did not close the window"
e2e_wait_for 10 pref_is stocksymbols "AAPL,BP,T,MSFT" || e2e_fail "stocksymbols is $(pref stocksymbols)"
pref_is stocknames "Apple,British Petroleum,AT&T,Microsoft" || e2e_fail "stocknames is $(pref stocknames)"
pref_is selection MSFT || e2e_fail "the selection is $(pref selection)"
asked() { curl -fsS "$base/_demo/requests" | grep -q '^GET /d/quotes.csv?s=MSFT&'; }
e2e_wait_for 20 asked || e2e_fail "the demo service was not asked for MSFT's quote"

# The menu holds four symbol entries, the check mark beside the last one, MSFT's.
e2e_wait_for 40 open_full_menu || e2e_fail "the status item opened no full menu after Select"
e2e_screenshot "menu" "${MENU_WIDTH}x${MENU_HEIGHT}+${MENU_X}+${MENU_Y}"
entry_bands "$E2E_ARTIFACTS/$E2E_NAME-menu.png" >"$E2E_TMP/bands"
e2e_log "symbol entries (top bottom checked): $(tr '\n' ';' <"$E2E_TMP/bands")"
[ "$(awk '{ print $3 }' "$E2E_TMP/bands" | tr -d '\n')" = 0001 ] ||
    e2e_fail "the menu does not show four entries with the check mark on the fourth"
xdotool key Escape
e2e_wait_for 10 menu_closed || e2e_fail "Escape did not close the menu"

# A row dragged to the top of the list is stored first. Rows stand 14 pixels apart below the
# list's heading; MSFT is the fourth row.
open_edit_symbols 4
rowTop=$((WIN_Y + 89))
xdotool mousemove $((WIN_X + 60)) $((rowTop + 3 * 14 + 7)) mousedown 1
for step in 40 30 20 10 3; do
    xdotool mousemove --sync $((WIN_X + 60)) $((rowTop + step))
done
xdotool mouseup 1
e2e_screenshot "dragged"
click_at 418 486
e2e_wait_for 20 edit_window_gone || e2e_fail "Select did not close the window after the drag"
e2e_wait_for 10 pref_is stocksymbols "MSFT,AAPL,BP,T" || e2e_fail "after the drag stocksymbols is $(pref stocksymbols)"
pref_is stocknames "Microsoft,Apple,British Petroleum,AT&T" || e2e_fail "after the drag stocknames is $(pref stocknames)"
pref_is selection MSFT || e2e_fail "after the drag the selection is $(pref selection)"

# Opened again, edited and cancelled: nothing changes.
before=$(md5sum <"$E2E_PREFS")
open_edit_symbols 4
click_at 30 486
xdotool type --delay 20 ibm
click_at 339 486
e2e_wait_for 20 edit_window_gone || e2e_fail "Cancel did not close the window"
[ "$(md5sum <"$E2E_PREFS")" = "$before" ] || e2e_fail "Cancel changed the preferences file"
e2e_program_running || e2e_fail "the program ended"
e2e_log "PASS"
