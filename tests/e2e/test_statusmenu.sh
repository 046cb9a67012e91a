#!/usr/bin/env bash
# The status menu as a person sees it, against the demo service: the status item shows the
# selected symbol's quote picture (a grey symbol part and a green or red price part); a click opens
# the menu with the symbol entries and the commands; choosing an entry changes the title and the
# stored selection; "More Information..." opens the selected symbol's quote page; when the quote
# service answers with an HTML page the title turns to the grey "Connection Error" picture and the
# menu to the commands alone; "Quit" ends the program with exit code 0.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
source "$(dirname "${BASH_SOURCE[0]}")/statusmenu_lib.sh"
e2e_init "$@"

# Pixels of text ink: every channel below 0x60.
dark_count()
{
    colours "$1" | awk '{ r = substr($1, 1, 2); g = substr($1, 3, 2); b = substr($1, 5, 2)
        if (r < "60" && g < "60" && b < "60") n += $2 } END { print n + 0 }'
}

# The status item shows a grey status picture: grey, no direction colour.
shows_status()
{
    [ "$(count_of "$E2E_DOCK" $GREY)" -gt 100 ] &&
        [ $(($(count_of "$E2E_DOCK" $GREEN) + $(count_of "$E2E_DOCK" $RED))) -eq 0 ]
}
dock_width() { e2e_geometry "$E2E_DOCK" | awk '{ print $3 }'; }
dock_picture() { import -window "$E2E_DOCK" rgb:- 2>/dev/null | md5sum; }

e2e_demo_desktop
base="http://127.0.0.1:$E2E_DEMO_PORT"

# The browser: a stand-in xdg-open that notes the address it was given.
mkdir -p "$E2E_TMP/bin"
cat >"$E2E_TMP/bin/xdg-open" <<SCRIPT
#!/bin/sh
printf '%s\n' "\$1" >>"$E2E_TMP/opened"
SCRIPT
chmod +x "$E2E_TMP/bin/xdg-open"
export PATH="$E2E_TMP/bin:$PATH"
unset BROWSER || true

write_demo_prefs

e2e_start_program
e2e_wait_for_dock
e2e_wait_for 30 shows_quote || e2e_fail "the status item shows no quote picture"
e2e_screenshot "title-AAPL" "$(dock_width)x22+$(($E2E_SCREEN_WIDTH - $(dock_width)))+0"

# The full menu: detail lines, the three entries with their pictures, the commands.
open_menu || e2e_fail "a click on the status item opened no menu"
e2e_log "menu at $MENU_X $MENU_Y, ${MENU_WIDTH}x${MENU_HEIGHT}"
e2e_screenshot "menu" "${MENU_WIDTH}x${MENU_HEIGHT}+${MENU_X}+${MENU_Y}"
[ "$MENU_Y" -ge 20 ] && [ "$MENU_HEIGHT" -gt 500 ] || e2e_fail "the menu is ${MENU_WIDTH}x${MENU_HEIGHT}"
[ "$(count_of "$E2E_MENU" $GREY)" -gt 60 ] || e2e_fail "the menu shows no symbol entry pictures"
[ $(($(count_of "$E2E_MENU" $GREEN) + $(count_of "$E2E_MENU" $RED))) -gt 300 ] ||
    e2e_fail "the menu's entry pictures show no direction colours"
fullHeight=$MENU_HEIGHT
xdotool key Escape
e2e_wait_for 10 menu_closed || e2e_fail "Escape did not close the menu"

# Choosing the entry of BP: More Information..., AAPL, BP.
before=$(dock_picture)
choose_nth 3
titleChanged() { [ "$(dock_picture)" != "$before" ] && shows_quote; }
e2e_wait_for 20 titleChanged || e2e_fail "choosing BP did not change the title"
[ "$(pref selection)" = BP ] || e2e_fail "the stored selection is $(pref selection), not BP"
e2e_screenshot "title-BP" "$(dock_width)x22+$(($E2E_SCREEN_WIDTH - $(dock_width)))+0"

# "More Information..." opens the quote page of the selected symbol on Yahoo Finance.
choose_nth 1
opened() { grep -qx "http://finance.yahoo.com/q?s=BP" "$E2E_TMP/opened"; }
e2e_wait_for 20 opened || e2e_fail "More Information... opened $(cat "$E2E_TMP/opened" 2>/dev/null || echo nothing)"

# The quote service answers with an HTML page: "Update Quotes Now" (the fifth enabled item) brings
# the grey "Connection Error" picture and the reduced menu.
curl -fsS "$base/_demo/mode?route=quotes&set=html" >/dev/null || e2e_fail "the demo service took no mode"
quoteWidth=$(dock_width)
choose_nth 5
e2e_wait_for 30 shows_status || e2e_fail "no status picture after the HTML reply"
statusWidth=$(dock_width)
e2e_log "quote picture ${quoteWidth} wide, status picture ${statusWidth} wide"
[ "$statusWidth" -ne "$quoteWidth" ] || e2e_fail "the status picture is as wide as the quote picture"
[ "$(dark_count "$E2E_DOCK")" -gt 40 ] || e2e_fail "the status picture shows no black text"
e2e_screenshot "title-error" "${statusWidth}x22+$(($E2E_SCREEN_WIDTH - statusWidth))+0"
open_menu || e2e_fail "a click on the status item opened no menu"
e2e_screenshot "menu-error" "${MENU_WIDTH}x${MENU_HEIGHT}+${MENU_X}+${MENU_Y}"
[ "$MENU_HEIGHT" -lt $((fullHeight / 2)) ] ||
    e2e_fail "the menu under Connection Error is $MENU_HEIGHT high (full: $fullHeight)"
[ $(($(count_of "$E2E_MENU" $GREEN) + $(count_of "$E2E_MENU" $RED))) -eq 0 ] ||
    e2e_fail "the menu under Connection Error still shows quote pictures"
xdotool key Escape
e2e_program_running || e2e_fail "the program ended"

# "Quit", the last item, ends the program with exit code 0. In the sanitizer build the program is
# checked for leaks as it ends, and a leak of ours turns the exit code non-zero.
open_menu || e2e_fail "a click on the status item opened no menu"
xdotool key Up Return
program_ended() { ! e2e_program_running; }
e2e_wait_for 60 program_ended || e2e_fail "the program still runs after Quit"
status=0
wait "$E2E_PROGRAM_PID" || status=$?
[ "$status" -eq 0 ] || e2e_fail "Quit ended the program with exit code $status (its log: $E2E_ARTIFACTS/$E2E_NAME-quotiva.log)"
e2e_log "PASS"
