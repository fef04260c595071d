# shellcheck shell=bash disable=SC2034,SC2154
# Steps the scripts that drive the real program under Xvfb share; sourced,
# with $program set to the program to run.

# The title begins with the athlete's name once one is chosen.
main_window='Tarvenic - Kelvo_Davod$'
message_box='^Kelvo_Davod$'

# The first visible window whose title matches $1, waiting up to $2 seconds;
# empty when none appeared.
wait_for() {
    timeout "$2" xdotool search --sync --onlyvisible --name "$1" 2>/dev/null | head -n1 || true
}

# Presses each xdotool key name in turn, as a hand would.
press() {
    for key in "$@"; do
        xdotool key --clearmodifiers "$key"
        sleep "${press_pause:-0.3}"
    done
}

# Starts the program again after a kill and reports whether it asked a
# question at start: prints the question's window, if any, and ends the program.
question_at_restart() {
    "$program" &
    local restarted=$!
    wait_for "$message_box" 30
    kill -9 "$restarted" 2>/dev/null || true
    wait "$restarted" 2>/dev/null || true
}
