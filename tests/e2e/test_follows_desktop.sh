#!/usr/bin/env bash
# The status item follows the desktop around it, read as geometry with xwininfo and xprop: started
# before a panel (tint2 at the top, 30 pixels) it moves below the panel; the panel grown to 40
# pixels moves it to 40; the panel killed brings it back to the top, its strut with it; on another
# workspace it stays mapped; the screen set to a smaller mode keeps it at the new top-right. Its
# window has the shape of its picture, not of the bar's box.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_init "$@"

command -v tint2 >/dev/null || e2e_skip "tint2 is not installed"
command -v xrandr >/dev/null || e2e_skip "xrandr is not installed"

e2e_demo_desktop
source "$(dirname "${BASH_SOURCE[0]}")/statusmenu_lib.sh"
write_demo_prefs
e2e_start_program
e2e_wait_for_dock

# Waits until the status item stands at row $2 of a screen $1 wide.
expect_dock_at()
{
    e2e_wait_for 20 e2e_dock_stands_at "$1" "$2" || e2e_fail "expected at row $2: $(e2e_dock_report)"
    e2e_log "at row $2: $(e2e_dock_report)"
}

expect_dock_at "$E2E_SCREEN_WIDTH" 0

# Shaped to its picture (16 rows in the 22 of the bar), once the picture shows.
shaped() { xwininfo -shape -id "$E2E_DOCK" | grep -Eq 'Window shape extents: +[0-9]+x16\+0\+3$'; }
e2e_wait_for 30 shaped || e2e_fail "the window is not shaped to its picture: $(xwininfo -shape -id "$E2E_DOCK" | grep -i shape)"

e2e_start_tint2 30
expect_dock_at "$E2E_SCREEN_WIDTH" 30
e2e_screenshot "below-panel" "400x60+$((E2E_SCREEN_WIDTH - 400))+0"

e2e_tint2_height 40
expect_dock_at "$E2E_SCREEN_WIDTH" 40

kill "$E2E_TINT2_PID"
expect_dock_at "$E2E_SCREEN_WIDTH" 0

# Another workspace: the item is on every one.
[ "$(xprop -id "$E2E_DOCK" _NET_WM_DESKTOP)" = "_NET_WM_DESKTOP(CARDINAL) = 4294967295" ] ||
    e2e_fail "the item is not on every desktop: $(xprop -id "$E2E_DOCK" _NET_WM_DESKTOP)"
xdotool set_desktop 1
on_second_desktop() { xprop -root _NET_CURRENT_DESKTOP | grep -q '= 1$'; }
e2e_wait_for 20 on_second_desktop || e2e_fail "openbox did not switch to the second desktop"
mapped() { xwininfo -id "$E2E_DOCK" | grep -q 'Map State: IsViewable'; }
mapped || e2e_fail "the item is not mapped on the second desktop"
expect_dock_at "$E2E_SCREEN_WIDTH" 0
xdotool set_desktop 0

# A smaller screen mode.
xrandr --newmode 1024x768 63.50 1024 1072 1176 1328 768 771 775 798 -hsync +vsync
xrandr --addmode screen 1024x768
xrandr --output screen --mode 1024x768
expect_dock_at 1024 0
e2e_screenshot "smaller-screen"
e2e_program_running || e2e_fail "the program ended"
e2e_log "PASS"
