#!/usr/bin/env bash
# A menu taller than the screen opens as one column that scrolls: 50 symbols with 12 in the main
# menu on a 1280x600 screen. Split into columns the menu would be at least twice as wide as the
# chart (196 pixels) and its widest lines; one column stays narrower than that, within the screen.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
source "$(dirname "${BASH_SOURCE[0]}")/statusmenu_lib.sh"
e2e_init "$@"

E2E_SCREEN_HEIGHT=600
e2e_demo_desktop
base="http://127.0.0.1:$E2E_DEMO_PORT"
symbols=$(seq -f 'S%02g' 1 50 | paste -sd,)
names=$(seq -f 'Stock %02g' 1 50 | paste -sd,)
{
    printf '%s\n' quoteserver "$base" chartserver "$base" updateserver "$base"
    printf '%s\n' stocksymbols "$symbols" stocknames "$names" selection S01 symbolsinmain 12
    printf '%s\n' autocheck False startatlogin False
} >"$E2E_PREFS"
e2e_start_program
e2e_wait_for_dock

# The full menu (with the chart) replaces the loading menu once the chart has arrived.
open_full_menu() { open_menu_taller_than 400; }
e2e_wait_for 40 open_full_menu || e2e_fail "the status item opened no full menu"
e2e_log "menu at $MENU_X $MENU_Y, ${MENU_WIDTH}x${MENU_HEIGHT}"
e2e_screenshot "menu"
[ "$MENU_WIDTH" -lt $((2 * 196)) ] || e2e_fail "the menu is $MENU_WIDTH pixels wide: more than one column"
[ $((MENU_Y + MENU_HEIGHT)) -le "$E2E_SCREEN_HEIGHT" ] && [ "$MENU_Y" -ge 0 ] ||
    e2e_fail "the menu at $MENU_Y, $MENU_HEIGHT high, leaves the screen"
xdotool key Escape
e2e_log "PASS"
