#!/usr/bin/env bash
# Installs what is needed, builds the program and runs it.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default

# Decodes the bundled sample: a 30 m sprint started by the microphone.
exec build/default/tools/cli/kelvo-davod-cli decode --mode 0 --distances 10,10,10 \
    --expected 3 samples/microphone-start-30m.stream
