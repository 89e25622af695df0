#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test, then the real-display
# stage (scripts/display-test.sh: zev and ravenel on Xvfb, driven by xdotool).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
BUILD_DIR=${BUILD_DIR:-build}
ctest --test-dir "$BUILD_DIR" --output-on-failure --parallel "$(nproc)"
# CI runs the display stage itself, beside the sanitizer build
# (QUENDEL_SKIP_DISPLAY=1).
if [ -z "${QUENDEL_SKIP_DISPLAY:-}" ]; then
  bash scripts/display-test.sh
fi
