#!/usr/bin/env bash
# The detail block of the status menu, against the demo service: the values of the detail lines
# stand in one column at the menu's TAB stops, right of every label, and the chart picture of the
# selected symbol (the demo service's chart, with its pure black price line) shows below them.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
source "$(dirname "${BASH_SOURCE[0]}")/statusmenu_lib.sh"
e2e_init "$@"

# Reads a picture's pixels inside its 4-pixel frame ("x,y: ... #RRGGBB ...") and describes its bands of rows that hold
# anything but the background (its most common colour), top to bottom, one a line:
#   top height left right valueStart black
# where valueStart is the first column after the first gap of at least 12 blank columns (-1 when
# there is none) and black counts the pure black pixels of the band.
bands()
{
    convert "$1" -shave 4x4 txt:- | awk '
        NR == 1 { next }
        {
            split($1, xy, /[,:]/); x = xy[1] + 0; y = xy[2] + 0
            c = $3; colour[x, y] = c; count[c]++
            if (x > maxX) maxX = x; if (y > maxY) maxY = y
        }
        END {
            for (c in count) if (count[c] > best) { best = count[c]; bg = c }
            top = -1
            for (y = 0; y <= maxY + 1; y++) {
                ink = 0
                if (y <= maxY) for (x = 0; x <= maxX; x++) if (colour[x, y] != bg) { ink = 1; break }
                if (ink && top < 0) top = y
                if (!ink && top >= 0) { report(top, y - 1); top = -1 }
            }
        }
        function report(t, b,    x, y, used, left, right, gap, value, black) {
            left = -1; right = -1; value = -1; gap = 0; black = 0
            for (x = 0; x <= maxX; x++) {
                used = 0
                for (y = t; y <= b; y++) {
                    if (colour[x, y] != bg) used = 1
                    if (colour[x, y] == "#000000") black++
                }
                if (used) {
                    if (left < 0) left = x
                    else if (value < 0 && gap >= 12) value = x
                    right = x; gap = 0
                } else if (left >= 0) gap++
            }
            print t, b - t + 1, left, right, value, black
        }'
}

e2e_demo_desktop
write_demo_prefs

e2e_start_program
e2e_wait_for_dock

# The full menu replaces the loading menu as soon as the selected symbol has its quote, with a
# stand-in where the chart goes until the chart arrives: open the menu until it is the full one
# with its chart (a band of at least 80 rows below the detail lines with the black price line).
shot="$E2E_ARTIFACTS/$E2E_NAME-menu.png"
open_full_menu()
{
    open_menu || return 1
    if [ "$MENU_HEIGHT" -gt 500 ]; then
        e2e_screenshot "menu" "${MENU_WIDTH}x${MENU_HEIGHT}+${MENU_X}+${MENU_Y}"
        bands "$shot" >"$E2E_TMP/bands"
        awk 'NR > 9 && $2 >= 80 && $6 > 0 { found = 1 } END { exit !found }' "$E2E_TMP/bands" && return 0
    fi
    xdotool key Escape
    sleep 0.5
    return 1
}
e2e_wait_for 40 open_full_menu || e2e_fail "the status item opened no full menu with its chart"
e2e_log "bands of the menu (top height left right valueStart black):"
cat "$E2E_TMP/bands" >&2

# The nine detail lines are the first nine bands: their values start in one column (give or take
# the side bearings of their first characters), right of every label.
head -n 9 "$E2E_TMP/bands" >"$E2E_TMP/details"
[ "$(wc -l <"$E2E_TMP/details")" -eq 9 ] || e2e_fail "fewer than nine detail lines"
read -r first last < <(awk '$5 < 0 { bad = 1 } NR == 1 || $5 < lo { lo = $5 } $5 > hi { hi = $5 }
    END { if (bad) lo = -1; print lo, hi }' "$E2E_TMP/details")
e2e_log "detail values start between columns $first and $last"
[ "$first" -gt 0 ] && [ $((last - first)) -le 3 ] || e2e_fail "the detail values are not in one column"

# Below them the chart: its grid and price line (its white ground is the menu's) fill a band of
# nearly 92 rows and 196 columns, with the pure black price line.
chart=$(awk 'NR > 9 && $2 >= 80 { print; exit }' "$E2E_TMP/bands")
[ -n "$chart" ] || e2e_fail "no chart picture below the detail lines"
read -r _ chartHeight chartLeft chartRight _ chartBlack <<<"$chart"
e2e_log "chart band ${chartHeight} high, $((chartRight - chartLeft + 1)) wide, $chartBlack black pixels"
[ "$chartHeight" -ge 80 ] && [ "$chartHeight" -le 92 ] || e2e_fail "the chart band is $chartHeight high"
[ $((chartRight - chartLeft + 1)) -ge 180 ] && [ $((chartRight - chartLeft + 1)) -le 196 ] ||
    e2e_fail "the chart band is $((chartRight - chartLeft + 1)) wide"
[ "$chartBlack" -gt 100 ] || e2e_fail "the chart shows no price line"
xdotool key Escape
e2e_log "PASS"
