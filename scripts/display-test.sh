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
#   bash scripts/display-test.sh --targets   the build targets it needs, one a line
# BUILD_DIR names the build tree (build/ by default). On a sanitizer build
# (scripts/test.sh runs the stage on build-san/) the programs run with the
# sanitizers' options, their reports go to $BUILD_DIR/display-sanitizer-reports/
# and any finding fails the stage.
# QUENDEL_DISPLAY=:N uses that display number instead of a free one.
# The roads wait on the programs' progress, not on a clock: a program that
# answers late while it uses the processor (or a program it started does),
# or has a thread running or on the disk, is slow; one that did nothing for
# QUENDEL_DISPLAY_QUIET seconds (60) is hung, and one busy for
# QUENDEL_DISPLAY_BUSY_LIMIT seconds (900) in one wait loops. A road ends
# after QUENDEL_DISPLAY_TIMEOUT seconds (2700) in all: only a hang reaches it.
set -euo pipefail
cd "$(dirname "$0")/.."
# The build targets the roads start or load, and their files.
programe=(zev:apps/zev/zev ravenel:apps/ravenel/ravenel zev_stat:tools/stat/zev_stat
  quendel-demo:tools/quendel-demo quendel-centralizator:tools/centralizator/quendel-centralizator
  Selbrin:tools/selbrin/Selbrin.dll quendel_sonda:tools/display/plugins/generic/libquendel_sonda.so)
if [ "${1:-}" = --targets ]; then
  for p in "${programe[@]}"; do echo "${p%%:*}"; done
  exit 0
fi
BUILD_DIR=${BUILD_DIR:-build}
for p in "${programe[@]}"; do
  t=${p#*:}
  [ -e "$BUILD_DIR/$t" ] || { echo "display: $BUILD_DIR/$t is not built" >&2; exit 1; }
done
sanitizat=
if grep -q '^QUENDEL_SANITIZE:BOOL=ON$' "$BUILD_DIR/CMakeCache.txt" 2>/dev/null; then
  source scripts/sanitizer-env.sh
  sanitizat="$BUILD_DIR/display-sanitizer-reports"
  quendel_sanitizer_env "$sanitizat"
fi
for p in Xvfb openbox xdotool xwininfo xprop xdpyinfo import pdfinfo pdftotext python3; do
  command -v "$p" >/dev/null || { echo "display: $p is missing (bash scripts/setup.sh installs it)" >&2; exit 1; }
done
shots="$BUILD_DIR/display-shots"
limit=${QUENDEL_DISPLAY_TIMEOUT:-2700}
# Fails when a sanitized program the roads started reported a finding.
sanitizer_findings() {
  if [ -n "$sanitizat" ] && ! quendel_sanitizer_reports "$sanitizat"; then
    echo "display: the sanitizers reported on the programs the roads started (above)"
    return 0
  fi
  return 1
}
if [ -n "${QUENDEL_DISPLAY:-}" ]; then
  # One display given: the three roads one after the other on it.
  status=0
  timeout --kill-after=10 "$limit" python3 -B tests/display/drum.py --build "$BUILD_DIR" --poze "$shots" \
    --display "$QUENDEL_DISPLAY" || status=$?
  if sanitizer_findings; then status=1; fi
  exit "$status"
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
status=0
if ((${#failed[@]})); then
  echo "display: the road of ${failed[*]} failed (its lines above say where)"
  status=1
fi
if sanitizer_findings; then status=1; fi
[ "$status" = 0 ] || exit 1
echo "display: every road passed"
