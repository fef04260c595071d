#!/usr/bin/env bash
# Starts a testing day of every athlete of the register in the program on the
# current X display (start it under xvfb-run; the program's configuration
# holds the split test's setup), runs the first trial with Space, arms the
# second and kills the program with SIGKILL while it runs. Then starts the
# program again and waits for its first question, which an unfinished testing
# day brings up. Exits 0 when that question appeared, 2 when a window or the
# first run never did, 4 when the second start asked nothing.
# Usage: kill_during_testing_day.sh PROGRAM REGISTER_ROOT
set -euo pipefail

program=$1
register=$2
# shellcheck source=tests/support/window_steps.sh
source "$(dirname "$0")/window_steps.sh"

fail() {
    echo "kill_during_testing_day.sh: $1" >&2
    kill -9 "$pid" 2>/dev/null || true
    exit "${2:-2}"
}
runs_saved() {
    find "$register" -path '*/set-aside' -prune -o -name '*.gate' -print | wc -l
}

"$program" &
pid=$!
window=$(wait_for "$main_window" 30)
[ -n "$window" ] || fail "the main window did not appear"
xdotool windowfocus --sync "$window"
# Measurment > Testing day..., the last item of the menu.
press alt+m Up Return
[ -n "$(wait_for '^Testing day$' 10)" ] || fail "the testing day dialog did not appear"
press alt+a Return
for _ in $(seq 50); do
    [ -z "$(xdotool search --onlyvisible --name '^Testing day$' 2>/dev/null)" ] && break
    sleep 0.2
done
xdotool windowfocus --sync "$window"
press space
for _ in $(seq 150); do
    [ "$(runs_saved)" -ge 1 ] && break
    sleep 0.2
done
[ "$(runs_saved)" -ge 1 ] || fail "the first run was not saved"
sleep 0.5
press space
sleep 0.5
kill -9 "$pid"
wait "$pid" 2>/dev/null || true

question=$(question_at_restart)
[ -n "$question" ] || fail "the second start asked nothing" 4
