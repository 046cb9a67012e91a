# Helpers of the status menu's end-to-end tests; sourced after lib.sh.

# The open menu: the program's visible window that is not the status item.
menu_window()
{
    local id
    for id in $(xdotool search --onlyvisible --pid "$E2E_PROGRAM_PID" 2>/dev/null); do
        [ "$id" != "$E2E_DOCK" ] && echo "$id" && return 0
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
