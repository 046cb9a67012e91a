# Helpers of the status menu's end-to-end tests; sourced after lib.sh.

GREY=C0C0C0
GREEN=23AD2C
RED=D34126

# The colours of a window's pixels, one "RRGGBB count" a line.
colours()
{
    import -window "$1" png:- 2>/dev/null | convert - -format %c histogram:info:- |
        sed -n 's/^ *\([0-9]*\):.*#\([0-9A-F]\{6\}\).*/\2 \1/p'
}
count_of() { colours "$1" | awk -v c="$2" '$1 == c { n = $2 } END { print n + 0 }'; }

# The status item shows a quote picture: a grey symbol part and a green or red price part.
shows_quote()
{
    [ "$(count_of "$E2E_DOCK" $GREY)" -gt 20 ] &&
        [ $(($(count_of "$E2E_DOCK" $GREEN) + $(count_of "$E2E_DOCK" $RED))) -gt 100 ]
}

# The open menu: the program's visible window that bypasses the window manager as a popup does
# (not the status item, a window or an alert).
menu_window()
{
    local id
    for id in $(xdotool search --onlyvisible --pid "$E2E_PROGRAM_PID" 2>/dev/null); do
        [ "$id" != "$E2E_DOCK" ] || continue
        if xwininfo -id "$id" | grep -q 'Override Redirect State: yes'; then
            echo "$id"
            return 0
        fi
    done
    return 1
}
menu_closed() { ! menu_window; }

# Clicks the status item and waits for its menu; sets E2E_MENU and its geometry MENU_X, MENU_Y,
# MENU_WIDTH, MENU_HEIGHT. Returns 1 when no menu opened.
open_menu()
{
    local x y w h
    read -r x y w h < <(e2e_geometry "$E2E_DOCK")
    xdotool mousemove $((x + w / 2)) $((y + h / 2)) click 1
    e2e_wait_for 10 menu_window || return 1
    E2E_MENU=$(menu_window)
    read -r MENU_X MENU_Y MENU_WIDTH MENU_HEIGHT < <(e2e_geometry "$E2E_MENU")
}

# Writes the preferences file: the service addresses of the demo service, three symbols with AAPL
# selected, the percent change in the title, no update check and no login item.
write_demo_prefs()
{
    local base="http://127.0.0.1:$E2E_DEMO_PORT"
    {
        printf '%s\n' quoteserver "$base" chartserver "$base" updateserver "$base"
        printf '%s\n' stocksymbols "AAPL,BP,T" stocknames "Apple,British Petroleum,AT&T" selection AAPL
        printf '%s\n' percentage True autocheck False startatlogin False
    } >"$E2E_PREFS"
}

# Opens the menu and chooses an item with the keyboard: key (Down or Up) pressed n times, then
# Return.
choose_by_keys()
{
    open_menu || e2e_fail "a click on the status item opened no menu"
    local keys=()
    for ((i = 0; i < $2; i++)); do keys+=("$1"); done
    xdotool key "${keys[@]}" Return
    e2e_wait_for 10 menu_closed || e2e_fail "the menu stayed open after a choice"
}
# The n-th enabled item from the top.
choose_nth() { choose_by_keys Down "$1"; }
# The n-th item from the bottom: "Quit" is 1, "Help..." 2, "Software Update..." 3, "About Quotiva"
# 4. The full menu must be showing.
choose_from_bottom() { choose_by_keys Up "$1"; }

# Whether the menu is the full one (with the commands below the details), not the loading menu
# that holds only "Quit"; the menu is closed again.
menu_is_full()
{
    open_menu_taller_than 300 || return 1
    xdotool key Escape
    e2e_wait_for 10 menu_closed
}

# Opens the menu and leaves it open when it is taller than $1 pixels (the full menu, not the
# loading one); otherwise closes it again and returns 1.
open_menu_taller_than()
{
    open_menu || return 1
    [ "$MENU_HEIGHT" -gt "$1" ] && return 0
    xdotool key Escape
    e2e_wait_for 10 menu_closed
    return 1
}

# The value of a key in the preferences file.
pref() { awk -v k="$1" 'NR % 2 == 1 && $0 == k { getline; print; exit }' "$E2E_PREFS"; }
