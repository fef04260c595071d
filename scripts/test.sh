#!/usr/bin/env bash
# Installs what is needed, builds and runs every test: the release build,
# the address/undefined-behaviour sanitizer build and the thread-sanitizer
# build of the core tests, after a check of the include floors, a short run of
# every fuzz target and a check of the Debian package. Warnings are errors (the presets say so), and each
# step prints how long it took.
set -euo pipefail
cd "$(dirname "$0")/.."

step() {
    echo "== $1 (at ${SECONDS}s)"
}

scripts/install-deps.sh

step "layers"
scripts/check-layers.sh

step "fuzz"
scripts/fuzz.sh --parallel 10

step "package"
scripts/package-test.sh --empty-root

for preset in default asan tsan; do
    step "$preset"
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset"
    ctest --preset "$preset"
done
step "all passed"
