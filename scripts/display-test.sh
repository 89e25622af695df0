#!/usr/bin/env bash
# The real-display stage: the built zev and ravenel on an X server (Xvfb,
# 1600x1000) with a window manager (openbox), not headless, driven by real
# key and mouse events (xdotool) through the month's main road and the tax
# sheets' road. Every message must be a window that waits, every window must
# fit the screen (the personal sheet with a saved placement larger than the
# screen too) and keep its size, Escape in every window the road opens must
# leave a window on the screen, a value typed over a statement cell (with or
# without Enter first) must edit that cell, the statement's title row and
# corner must show the titles after clicks, keys, typing and the wheel, the
# wheel over a combo without focus must leave it alone, a capped value typed
# over a statement day column and over a month list's cell must say why in a
# message window naming the month's working days, every print must end with a message naming the printer or a PDF that
# exists, the PDFs must be A4 with every figure inside the page, every pay
# slip must carry its employee's net pay, ravenel must print the transmittal
# slip, write and check the tax-office file and end by Alt+F4. A command of
# "Luna curenta" must be reached by Tab and the arrows alone, show its focus
# frame on the screenshot and start by Enter. The longest two-line heading
# typed on "Unitatea scolara" must print whole and clear of the title and the
# table (PDF word boxes) on the statement, the extended salary summary and the
# staffing table; "Proprietati Banca" must refuse a setting the slip cannot
# use and say why; an IBAN typed with its prefix and blanks must be shown,
# kept and printed on the bank's slip as the bank reads it. A town hall
# written as the README says for January 2010 and made one by its check box
# in "Configurare Cifre" must total no staff group as "Didactic" on its
# statement (window and PDF) and show its own personal sheet with its
# "Decembrie 2009" and "CONTURI" buttons, closed by Escape; on a new sheet
# not yet accepted, "Decembrie 2009" typed and closed by Ok must show no
# error window. An employee hired after the 1st (his sheet's "Data
# angajarii:", his days in "Timp lucrat") must have the next month's whole
# working days once the month is closed. A screenshot
# of every window opened is kept in build/display-shots/<road>/.
#   bash scripts/display-test.sh      (after a build: it builds nothing)
# QUENDEL_DISPLAY=:N uses that display number instead of a free one.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
for t in apps/zev/zev apps/ravenel/ravenel tools/stat/zev_stat tools/quendel-demo \
  tools/centralizator/quendel-centralizator tools/selbrin/Selbrin.dll \
  tools/display/plugins/generic/libquendel_sonda.so; do
  [ -e "$BUILD_DIR/$t" ] || { echo "display: $BUILD_DIR/$t is not built" >&2; exit 1; }
done
for p in Xvfb openbox xdotool xwininfo xprop xdpyinfo import pdfinfo pdftotext python3; do
  command -v "$p" >/dev/null || { echo "display: $p is missing (bash scripts/setup.sh installs it)" >&2; exit 1; }
done
shots="$BUILD_DIR/display-shots"
limit=${QUENDEL_DISPLAY_TIMEOUT:-900}
if [ -n "${QUENDEL_DISPLAY:-}" ]; then
  # One display given: the three roads one after the other on it.
  exec timeout --kill-after=10 "$limit" python3 -B tests/display/drum.py --build "$BUILD_DIR" --poze "$shots" \
    --display "$QUENDEL_DISPLAY"
fi
# The three roads (zev's month, the town hall, ravenel) share nothing: each
# runs at the same time as the others on an X server of its own, its
# screenshots in a folder of its own, its lines prefixed by its name. Most of
# a road's time is spent waiting for windows, so they overlap well.
rm -rf "$shots"
mkdir -p "$shots"
pids=()
roads=(zev primarie ravenel)
for road in "${roads[@]}"; do
  (
    set -o pipefail
    timeout --kill-after=10 "$limit" python3 -B -u tests/display/drum.py --build "$BUILD_DIR" \
      --poze "$shots/$road" --doar "$road" 2>&1 | sed -u "s/^/$road: /"
  ) &
  pids+=($!)
done
failed=()
for i in "${!roads[@]}"; do
  wait "${pids[$i]}" || failed+=("${roads[$i]}")
done
if ((${#failed[@]})); then
  echo "display: the road of ${failed[*]} failed (its lines above say where)"
  exit 1
fi
echo "display: every road passed"
