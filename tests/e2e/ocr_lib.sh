# Reading what a window of the program says, as a person would: its pixels through OCR
# (tesseract), for the alerts and windows whose texts are not X properties. Sourced after lib.sh;
# a test that sources it is skipped when tesseract is not installed.

command -v tesseract >/dev/null || e2e_skip "tesseract is not installed"

# The window's picture, greyed, scaled up four times and made black and white: how the UI font
# reads best.
ocr_picture()
{
    import -window "$1" png:- 2>/dev/null | convert - -colorspace Gray -resize 400% -threshold 50% "$2"
}

# The text of a window, its blanks folded into one.
ocr_text()
{
    local picture="$E2E_TMP/ocr.png"
    ocr_picture "$1" "$picture" || return 1
    tesseract "$picture" - --psm 6 2>/dev/null | tr -s ' \n' ' '
}

# Clicks the middle of the first word of a window that reads exactly word.
ocr_click_word()
{
    local window=$1 word=$2 picture="$E2E_TMP/ocr.png" x y wx wy ww wh
    ocr_picture "$window" "$picture" || return 1
    read -r x y < <(tesseract "$picture" - --psm 6 tsv 2>/dev/null |
        awk -F'\t' -v w="$word" '$12 == w { print int(($7 + $9 / 2) / 4), int(($8 + $10 / 2) / 4); exit }')
    [ -n "${x:-}" ] || return 1
    read -r wx wy ww wh < <(e2e_geometry "$window")
    xdotool mousemove $((wx + x)) $((wy + y)) click 1
}

# The program's alert: its visible window of the dialog type.
alert_window()
{
    local id
    for id in $(xdotool search --onlyvisible --pid "$E2E_PROGRAM_PID" 2>/dev/null); do
        if xprop -id "$id" _NET_WM_WINDOW_TYPE | grep -q '= _NET_WM_WINDOW_TYPE_DIALOG'; then
            echo "$id"
            return 0
        fi
    done
    return 1
}
alert_closed() { ! alert_window; }

# Waits for the program's alert and sets E2E_ALERT.
wait_for_alert()
{
    e2e_wait_for 30 alert_window || e2e_fail "no alert appeared"
    E2E_ALERT=$(alert_window)
}

# Fails unless a window reads every text given (in any letter case: the OCR mixes up "I" and "i").
expect_window_reads()
{
    local window=$1 text reading
    shift
    reading=$(ocr_text "$window")
    for text in "$@"; do
        grep -qiF -- "$text" <<<"$reading" || e2e_fail "the window does not read \"$text\" (it reads: $reading)"
    done
}
