#!/usr/bin/env bash
# At a scale factor of 1.5 the status item's strut is exactly its window's height in device
# pixels: 22 logical pixels make 33, below a panel of 31 pixels that no logical row meets exactly.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_init "$@"

e2e_start_xvfb
e2e_start_openbox
e2e_start_tint2 31
e2e_start_demo_service
e2e_fresh_home
source "$(dirname "${BASH_SOURCE[0]}")/statusmenu_lib.sh"
write_demo_prefs
export QT_SCALE_FACTOR=1.5
e2e_start_program
e2e_wait_for_dock

# Below the panel, by less than one logical pixel, 33 device pixels high, reserving its band.
settled()
{
    local x y w h
    read -r x y w h < <(e2e_geometry "$E2E_DOCK")
    [ "$h" -eq 33 ] && [ "$y" -ge 31 ] && [ "$y" -le 32 ] && e2e_dock_stands_at "$E2E_SCREEN_WIDTH" "$y"
}
e2e_wait_for 20 settled || e2e_fail "at scale 1.5: $(e2e_dock_report)"
e2e_log "at scale 1.5: $(e2e_dock_report)"
e2e_screenshot "top-bar" "400x70+$((E2E_SCREEN_WIDTH - 400))+0"
e2e_log "PASS"
