#!/usr/bin/env bash
# Builds and starts the tax-sheet program ravenel with its drives below
# $QUENDEL_ROOT (default ~/.local/share/quendel); the payroll program zev
# stands in as "C:\Quendel\zev.exe" for its export mode.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
BUILD_DIR=${BUILD_DIR:-build}
export QUENDEL_ROOT=${QUENDEL_ROOT:-$HOME/.local/share/quendel}
mkdir -p "$QUENDEL_ROOT/c/Quendel" "$QUENDEL_ROOT/c/Temp"
ln -sf "$PWD/$BUILD_DIR/apps/zev/zev" "$QUENDEL_ROOT/c/Quendel/zev.exe"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ "${QUENDEL_HEADLESS:-}" != 1 ]; then
  echo "No display: running headless (set DISPLAY to see the windows)."
  export QUENDEL_HEADLESS=1
fi
exec "$BUILD_DIR/apps/ravenel/ravenel" "$@"
