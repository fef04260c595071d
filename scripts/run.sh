#!/usr/bin/env bash
# Installs what is needed, builds the program and opens its window. The
# timing unit is the simulated one unless KELVO_DAVOD_UNIT says otherwise
# (KELVO_DAVOD_UNIT=ftdi for the real unit on USB).
set -euo pipefail
cd "$(dirname "$0")/.."

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "run.sh: no display to open the window on (DISPLAY and WAYLAND_DISPLAY are not set); run it on a desktop or under xvfb-run" >&2
    exit 1
fi

scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default --target kelvo-davod

export KELVO_DAVOD_UNIT="${KELVO_DAVOD_UNIT:-simulator}"
exec build/default/src/app/kelvo-davod "$@"
