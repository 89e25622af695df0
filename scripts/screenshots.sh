#!/usr/bin/env bash
# Makes the README's pictures of the main windows from an offscreen run of
# the acceptance road: the test grabs its windows and printed pages as PNG
# files into QUENDEL_TEST_PNG, and the chosen ones are copied into docs/.
#   bash scripts/screenshots.sh        (QUENDEL_NO_BUILD=1: use what BUILD_DIR holds)
set -euo pipefail
cd "$(dirname "$0")/.."
[ "${QUENDEL_NO_BUILD:-}" = 1 ] || bash scripts/build.sh
BUILD_DIR=${BUILD_DIR:-build}
TEST="$BUILD_DIR/tests/test_acceptance"
[ -x "$TEST" ] || { echo "screenshots: $TEST is not built" >&2; exit 1; }
poze=$(mktemp -d)
trap 'rm -rf "$poze"' EXIT
if ! QT_QPA_PLATFORM=offscreen QUENDEL_SOURCE_DIR="$PWD" QUENDEL_TEST_PNG="$poze" \
  "$TEST" --gtest_filter='Drum.*' >"$poze/test.log" 2>&1; then
  tail -40 "$poze/test.log" >&2
  echo "screenshots: the acceptance road failed; no picture changed" >&2
  exit 1
fi
# The main menu, the current month, the payroll statement and a page of the pay slips.
alese=(meniu-principal luna-curenta stat-de-plata fluturasi-grafici)
for n in "${alese[@]}"; do
  [ -s "$poze/$n.png" ] || { echo "screenshots: $n.png was not made" >&2; exit 1; }
done
mkdir -p docs
for n in "${alese[@]}"; do
  cp "$poze/$n.png" "docs/$n.png"
  echo "docs/$n.png"
done
