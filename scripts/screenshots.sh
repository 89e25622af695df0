#!/usr/bin/env bash
# Makes the README's pictures of the main windows from the real-display
# stage (scripts/display-test.sh): the main menu, the current month and the
# payroll statement as they showed on the X display, each cut to its window
# frame, and the first page of the graphic pay slips' PDF.
#   bash scripts/screenshots.sh        (QUENDEL_NO_BUILD=1: use what BUILD_DIR holds)
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
[ "${QUENDEL_NO_BUILD:-}" = 1 ] ||
  bash scripts/build.sh zev ravenel quendel-demo Selbrin zev_stat quendel-centralizator quendel_sonda
# The chosen windows are all on zev's road.
poze="$BUILD_DIR/display-shots/zev"
if ! bash scripts/display-test.sh; then
  echo "screenshots: the real-display stage failed; no picture changed" >&2
  exit 1
fi
alese=(meniu-principal luna-curenta stat-de-plata fluturasi-grafici)
for n in "${alese[@]}"; do
  [ -s "$poze/$n.png" ] || { echo "screenshots: $n.png was not made" >&2; exit 1; }
done
mkdir -p docs
for n in "${alese[@]}"; do
  cp "$poze/$n.png" "docs/$n.png"
  echo "docs/$n.png"
done
