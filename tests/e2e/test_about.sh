#!/usr/bin/env bash
# The About window as a person sees it: "About Quotiva" from the status menu opens one window of
# 304 by 299 that cannot be resized or maximised, reading "Quotiva" and "Version 2.1.1"; choosing the
# command again shows the same window; after it is closed the command opens a new one.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
source "$(dirname "${BASH_SOURCE[0]}")/statusmenu_lib.sh"
e2e_init "$@"
source "$(dirname "${BASH_SOURCE[0]}")/ocr_lib.sh"

about_windows() { xdotool search --all --onlyvisible --pid "$E2E_PROGRAM_PID" --name '^About Quotiva$' 2>/dev/null; }
one_about_window() { [ "$(about_windows | wc -l)" -eq 1 ]; }

e2e_demo_desktop
write_demo_prefs

e2e_start_program
e2e_wait_for_dock
e2e_wait_for 30 menu_is_full || e2e_fail "the status menu never showed its commands"

choose_from_bottom 4
e2e_wait_for 10 one_about_window || e2e_fail "\"About Quotiva\" opened $(about_windows | wc -l) windows"
about=$(about_windows)
read -r x y w h < <(e2e_geometry "$about")
e2e_screenshot "about"
[ "$w" = 304 ] && [ "$h" = 299 ] || e2e_fail "the About window is ${w}x${h}"
hints=$(xprop -id "$about" WM_NORMAL_HINTS)
grep -q 'minimum size: 304 by 299' <<<"$hints" && grep -q 'maximum size: 304 by 299' <<<"$hints" ||
    e2e_fail "the About window can be resized: $hints"
! xprop -id "$about" _NET_WM_ALLOWED_ACTIONS | grep -q MAXIMIZE || e2e_fail "the About window can be maximised"
expect_window_reads "$about" "Quotiva" "Version 2.1.1"

# Chosen again while it is open (minimised, even): the same window comes back.
xdotool windowminimize --sync "$about"
choose_from_bottom 4
e2e_wait_for 10 one_about_window || e2e_fail "the second \"About Quotiva\" left $(about_windows | wc -l) windows"
[ "$(about_windows)" = "$about" ] || e2e_fail "the second \"About Quotiva\" made a new window"

# Closed by the user, it is gone; the command then builds a new one.
xdotool windowactivate --sync "$about" key --clearmodifiers alt+F4
e2e_wait_for 10 bash -c "! xdotool search --onlyvisible --name '^About Quotiva$'" || e2e_fail "the About window did not close"
choose_from_bottom 4
e2e_wait_for 10 one_about_window || e2e_fail "\"About Quotiva\" after closing opened $(about_windows | wc -l) windows"
[ "$(about_windows)" != "$about" ] || e2e_fail "the closed About window came back"
e2e_program_running || e2e_fail "the program ended"
e2e_log "PASS"
