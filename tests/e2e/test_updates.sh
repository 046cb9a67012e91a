#!/usr/bin/env bash
# The software-update check as a person sees it, against the demo service: a service that offers
# 2.1.2 brings the offer at start-up with "Learn More", "Remind Later" and "Don't Check
# Automatically"; pressing the last stores autocheck "False", and the next start asks nothing;
# "Software Update..." against a service that offers 2.1.1 says "Quotiva is up to date.".
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
source "$(dirname "${BASH_SOURCE[0]}")/statusmenu_lib.sh"
e2e_init "$@"
source "$(dirname "${BASH_SOURCE[0]}")/ocr_lib.sh"

autocheck_off() { [ "$(pref autocheck)" = False ]; }
version_requests() { curl -fsS "$base/_demo/requests" | grep -c '^GET /versions/quotiva.txt ' || true; }
stop_program()
{
    kill "$E2E_PROGRAM_PID"
    wait "$E2E_PROGRAM_PID" 2>/dev/null || true
}

e2e_demo_desktop
base="http://127.0.0.1:$E2E_DEMO_PORT"
write_demo_prefs
sed -i '/^autocheck$/{n;s/.*/True/}' "$E2E_PREFS"
curl -fsS "$base/_demo/version?set=Quotiva%2C212%2C200" >/dev/null || e2e_fail "the demo service took no version"

# The start-up's silent check finds 2.1.2: the offer with three buttons.
e2e_start_program
e2e_wait_for_dock
wait_for_alert
e2e_screenshot "offer"
expect_window_reads "$E2E_ALERT" "A newer version of Quotiva (version 2.1.2) is available." "current version (2.1.1)." \
    "Learn More" "Remind Later" "Check Automatically"
ocr_click_word "$E2E_ALERT" Automatically || e2e_fail "the offer has no \"Don't Check Automatically\" button"
e2e_wait_for 10 alert_closed || e2e_fail "the offer stayed open"
e2e_wait_for 10 autocheck_off || e2e_fail "autocheck is \"$(pref autocheck)\" after \"Don't Check Automatically\""
[ "$(version_requests)" -eq 1 ] || e2e_fail "$(version_requests) version requests at the first start"
stop_program

# The next start asks nothing, although the service still offers 2.1.2.
e2e_start_program
e2e_wait_for_dock
e2e_wait_for 30 menu_is_full || e2e_fail "the status menu never showed its commands"
alert_closed || e2e_fail "an alert appeared at the second start"
[ "$(version_requests)" -eq 1 ] || e2e_fail "the second start asked for the version file"

# "Software Update..." always answers: against a service that offers 2.1.1, "up to date".
curl -fsS "$base/_demo/version?set=Quotiva%2C211%2C200" >/dev/null || e2e_fail "the demo service took no version"
choose_from_bottom 3
wait_for_alert
e2e_screenshot "up-to-date"
expect_window_reads "$E2E_ALERT" "Quotiva is up to date." "Thank you for checking." "Close"
xdotool key Return
e2e_wait_for 10 alert_closed || e2e_fail "Return did not close the alert"
[ "$(version_requests)" -eq 2 ] || e2e_fail "$(version_requests) version requests after \"Software Update...\""
e2e_program_running || e2e_fail "the program ended"
e2e_log "PASS"
