#!/usr/bin/env bash
# The suite once more under AddressSanitizer and UndefinedBehaviorSanitizer
# (clang-14, build-san/), then every fuzz target briefly from the same build.
#   VX_CI_FUZZ_SECONDS  seconds per fuzz target (default 8)
#   VX_FUZZ_JOBS        fuzz targets run at once (default: one per core)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
source scripts/sanitize-env.sh
cmake -S . -B build-san -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-14 \
  -DVX_SANITIZE=ON -DVX_FUZZ=ON >/dev/null
cmake --build build-san -j"$(nproc)"
export QT_QPA_PLATFORM=offscreen QT_SCALE_FACTOR=1
# Each test bounds its own hangs (five minutes); this bound lies above that.
ctest --test-dir build-san --output-on-failure -j"$(nproc)" --timeout 1800
VX_FUZZ_BUILD=build-san VX_FUZZ_JOBS="${VX_FUZZ_JOBS:-$(nproc)}" scripts/fuzz.sh "${VX_CI_FUZZ_SECONDS:-8}"
