#!/usr/bin/env bash
# Configures and builds the tree in build/ (after the packages are installed).
# Arguments go to the build: "--target Vemtarix" builds the program and what
# ships beside it (data/, the demo images), without the tests and benchmarks.
set -euo pipefail
cd "$(dirname "$0")/.."
"$(dirname "$0")/setup.sh"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" "$@"
