#!/usr/bin/env bash
# Runs the program on the current X display (start it under xvfb-run), waits
# for its main window, presses the given keys (xdotool key names, e.g.
# "alt+s" "Return") and ends the program through File > Exit, as a user does.
# Exits with the program's status; 2 when no window appeared, 3 when the
# program did not end.
# Usage: drive_window.sh PROGRAM [KEY...]
set -euo pipefail

program=$1
shift
"$program" &
pid=$!

# The title begins with the athlete's name once one is chosen.
window=$(timeout 30 xdotool search --sync --name 'Tarvenic - Kelvo_Davod$' | head -n1 || true)
if [ -z "$window" ]; then
    echo "drive_window.sh: the main window did not appear" >&2
    kill "$pid" 2>/dev/null || true
    exit 2
fi
xdotool windowfocus --sync "$window"
for key in "$@" alt+f x; do
    xdotool key --clearmodifiers "$key"
    sleep 0.3
done

if ! timeout 20 tail --pid="$pid" -f /dev/null; then
    echo "drive_window.sh: the program did not end after File > Exit" >&2
    kill "$pid" 2>/dev/null || true
    exit 3
fi
wait "$pid"
