#!/usr/bin/env bash
# Installs what is needed, builds and runs every test: after a check of the
# include floors and of the Debian package, the release build, the
# address/undefined-behaviour sanitizer build and the thread-sanitizer build
# of the core tests, then a short run of every fuzz target. Warnings are errors
# (the presets say so), and each step prints when it began.
set -euo pipefail
cd "$(dirname "$0")/.."

step() {
    echo "== $1 (at ${SECONDS}s)"
}

scripts/install-deps.sh

step "layers"
scripts/check-layers.sh

step "package"
scripts/package-test.sh --empty-root

# A build's tests mostly wait on a unit's real-time clock and leave the
# processors idle, so the next build runs beside them, at a lower priority
# so that it takes no time from them. Their output follows the build.
tests_pid=
tests_preset=
trap '[ -z "$tests_pid" ] || kill "$tests_pid" 2>/dev/null || true' EXIT

start_tests() {
    tests_preset=$1
    ctest --preset "$tests_preset" >"build/$tests_preset/ctest.log" 2>&1 &
    tests_pid=$!
}

finish_tests() {
    [ -n "$tests_pid" ] || return 0
    local status=0
    wait "$tests_pid" || status=$?
    tests_pid=
    echo "== $tests_preset tests (ended at ${SECONDS}s)"
    cat "build/$tests_preset/ctest.log"
    return "$status"
}

for preset in default asan tsan; do
    step "$preset"
    cmake --preset "$preset" >/dev/null
    nice -n 19 cmake --build --preset "$preset"
    finish_tests
    start_tests "$preset"
done
# The fuzz targets build beside the last tests, and run once those have ended.
step "fuzz"
nice -n 19 scripts/fuzz.sh --build-only
finish_tests
scripts/fuzz.sh --parallel 10
step "all passed"
