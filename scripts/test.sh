#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test headless: the suite on
# the offscreen platform, and test_xdisplay on an Xvfb it starts itself.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh
export QT_QPA_PLATFORM=offscreen QT_SCALE_FACTOR=1
# Each test bounds its own hangs (five minutes); this bound lies above that.
ctest --test-dir build --output-on-failure -j"$(nproc)" --timeout 1200
