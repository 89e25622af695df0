#!/usr/bin/env bash
# Installs what is missing, builds, and starts the payroll program with its
# drives below $QUENDEL_ROOT (default ~/.local/share/quendel).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
BUILD_DIR=${BUILD_DIR:-build}
export QUENDEL_ROOT=${QUENDEL_ROOT:-$HOME/.local/share/quendel}
mkdir -p "$QUENDEL_ROOT/c/Quendel" "$QUENDEL_ROOT/c/Temp"
# A demo school to start on: written once into C:\Quendel\Demo\ when missing.
if [ ! -f "$QUENDEL_ROOT/c/Quendel/Demo/lista angajati.bin" ]; then
  "$BUILD_DIR/tools/quendel-demo" 'C:\Quendel\Demo\'
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ "${QUENDEL_HEADLESS:-}" != 1 ]; then
  echo "No display: running headless (set DISPLAY to see the windows)."
  export QUENDEL_HEADLESS=1
fi
exec "$BUILD_DIR/apps/zev/zev" "$@"
