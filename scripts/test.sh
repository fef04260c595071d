#!/usr/bin/env bash
# Installs what is needed, builds and runs every test: the release build,
# the address/undefined-behaviour sanitizer build and the thread-sanitizer
# build of the concurrency tests, after a short run of every fuzz target and
# a check of the Debian package.
# Warnings are errors here.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
export KD_WERROR=ON

echo "== fuzz"
scripts/fuzz.sh 10

echo "== package"
scripts/package-test.sh --empty-root

for preset in default asan tsan; do
    echo "== $preset"
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset"
    ctest --preset "$preset"
done
