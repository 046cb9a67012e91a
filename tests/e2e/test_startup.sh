#!/usr/bin/env bash
# A first start with a fresh HOME: the program writes its preferences file with every preference
# in order, puts its status item at the top-right of the screen as a dock window whose strut takes
# its band from the usable area, and ends on SIGTERM without touching the preferences file.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_init "$@"

e2e_start_xvfb
e2e_start_openbox
workareaBefore=$(e2e_workarea)
e2e_log "work area before: $workareaBefore"

e2e_fresh_home
e2e_start_program
e2e_wait_for_dock
e2e_program_running || e2e_fail "the program ended during start-up"
[ -s "$E2E_PREFS" ] || e2e_fail "no preferences file at $E2E_PREFS"

# The preferences file: 22 name/value pairs in the order of the preference table.
expectedNames="versionnumber
stocksymbols
stocknames
showsymbol
showprice
showchange
percentage
greyscale
updatefrequency
selection
symbolrotation
symbolrotationfrequency
symbolsinmain
menushowprice
menushowchange
menupercentage
menushowname
symbolhighlight
symbolhighlightthreshold
moreinfo
autocheck
startatlogin"
names=$(e2e_pref_names "$E2E_PREFS")
if [ "$names" != "$expectedNames" ]; then
    diff <(echo "$expectedNames") <(echo "$names") >&2 || true
    e2e_fail "the preferences file does not hold the 22 preferences in order"
fi
lines=$(wc -l <"$E2E_PREFS")
[ "$lines" -eq 44 ] || e2e_fail "the preferences file has $lines lines, not 44"
cp "$E2E_PREFS" "$E2E_TMP/prefs-at-start"

# The status item: a dock window one bar high at the top-right corner of the screen.
read -r x y width height < <(e2e_geometry "$E2E_DOCK")
e2e_log "status item at x=$x y=$y, ${width}x${height}"
[ "$((x + width))" -eq "$E2E_SCREEN_WIDTH" ] || e2e_fail "the status item does not end at the right edge"
[ "$y" -eq 0 ] || e2e_fail "the status item is not at the top"
[ "$height" -eq 22 ] || e2e_fail "the status item is $height pixels high, not 22"
[ "$width" -gt 0 ] && [ "$width" -lt "$E2E_SCREEN_WIDTH" ] || e2e_fail "the status item is $width pixels wide"
xprop -id "$E2E_DOCK" _NET_WM_STRUT_PARTIAL | grep -q "= 0, 0, 22, 0, 0, 0, 0, 0, $x, $((x + width - 1)), 0, 0" ||
    e2e_fail "the status item reserves no band: $(xprop -id "$E2E_DOCK" _NET_WM_STRUT_PARTIAL)"

# Its strut takes the band from the usable area.
workareaChanged() { [ "$(e2e_workarea)" != "$workareaBefore" ]; }
e2e_wait_for 20 workareaChanged || e2e_fail "the work area stayed $workareaBefore"
read -r areaX areaY areaWidth areaHeight < <(e2e_workarea)
e2e_log "work area after: $areaX $areaY $areaWidth $areaHeight"
[ "$areaY" -eq 22 ] && [ "$areaHeight" -eq $((E2E_SCREEN_HEIGHT - 22)) ] ||
    e2e_fail "the work area is $areaX $areaY $areaWidth $areaHeight"

e2e_screenshot "screen"
e2e_screenshot "top-bar" "400x30+$((E2E_SCREEN_WIDTH - 400))+0"

# SIGTERM ends the program; the preferences file stays as start-up left it.
kill -TERM "$E2E_PROGRAM_PID"
status=0
wait "$E2E_PROGRAM_PID" || status=$?
e2e_log "the program ended with status $status"
e2e_program_running && e2e_fail "the program still runs after SIGTERM"
cmp "$E2E_TMP/prefs-at-start" "$E2E_PREFS" || e2e_fail "the preferences file changed at quit"
e2e_log "PASS"
