#!/usr/bin/env bash
# Streams a whole training day (an hour of the unit's status bytes by default)
# through the device link faster than real time and checks every decoded time,
# every byte and the resident memory. Repeat a failed day with its seed:
#
#   scripts/soak.sh [MINUTES] [SPEED]
#   KD_SOAK_SEED=1234 scripts/soak.sh
set -euo pipefail
cd "$(dirname "$0")/.."

export KD_SOAK_MINUTES=${1:-60}
export KD_SOAK_SPEED=${2:-100}

cmake --preset default >/dev/null
cmake --build --preset default --target soak_test
build/default/tests/link/soak_test --gtest_filter='Soak.*'
