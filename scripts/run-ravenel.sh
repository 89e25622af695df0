#!/usr/bin/env bash
# Builds what it starts (the first run takes a while) and starts the
# tax-sheet program ravenel with its drives below
# $QUENDEL_ROOT (default ~/.local/share/quendel); the payroll program zev
# stands in as "C:\Quendel\zev.exe" for its export mode.
set -euo pipefail
cd "$(dirname "$0")/.."
# The programs this run starts, and no tests or benchmarks: ravenel, zev for
# its export mode, the consolidation loader, the demo writer and the
# month-end archiving library's stand-in.
RAVENEL_TARGETS=(ravenel zev quendel-centralizator quendel-demo Selbrin)
[ "${QUENDEL_NO_BUILD:-}" = 1 ] || bash scripts/build.sh "${RAVENEL_TARGETS[@]}"
BUILD_DIR=${BUILD_DIR:-build}
export QUENDEL_ROOT=${QUENDEL_ROOT:-$HOME/.local/share/quendel}
mkdir -p "$QUENDEL_ROOT/c/Quendel" "$QUENDEL_ROOT/c/Temp"
ln -sf "$PWD/$BUILD_DIR/apps/zev/zev" "$QUENDEL_ROOT/c/Quendel/zev.exe"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ "${QUENDEL_HEADLESS:-}" != 1 ]; then
  echo "No display: running headless (set DISPLAY to see the windows)."
  export QUENDEL_HEADLESS=1
fi
exec "$BUILD_DIR/apps/ravenel/ravenel" "$@"
