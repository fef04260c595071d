#!/usr/bin/env bash
# Runs a 40 m split test (four 10 m gates) in the program on the current X
# display (start it under xvfb-run), kills the program with SIGKILL while the
# end-of-test message is up, starts it again and waits for its first
# question, which a kept run brings up. Exits 0 when that question appeared,
# 2 when the main window or the end-of-test message never did, 4 when the
# second start asked nothing.
# Usage: kill_at_end_of_test.sh PROGRAM
set -euo pipefail

program=$1
# shellcheck source=tests/support/window_steps.sh
source "$(dirname "$0")/window_steps.sh"

"$program" &
pid=$!
window=$(wait_for "$main_window" 30)
if [ -z "$window" ]; then
    echo "kill_at_end_of_test.sh: the main window did not appear" >&2
    kill -9 "$pid" 2>/dev/null || true
    exit 2
fi
xdotool windowfocus --sync "$window"
keys=(alt+m Return)
for _ in 1 2 3 4; do keys+=(Tab ctrl+a 1 0); done
keys+=(Tab ctrl+a 0 Tab ctrl+a 0 Return)
press_pause=0.2 press "${keys[@]}"
box=$(wait_for "$message_box" 40)
if [ -z "$box" ]; then
    echo "kill_at_end_of_test.sh: no message at the end of the test" >&2
    kill -9 "$pid" 2>/dev/null || true
    exit 2
fi
kill -9 "$pid"
wait "$pid" 2>/dev/null || true

question=$(question_at_restart)
if [ -z "$question" ]; then
    echo "kill_at_end_of_test.sh: the second start asked nothing" >&2
    exit 4
fi
