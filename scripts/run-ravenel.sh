#!/usr/bin/env bash
# Builds what it starts (the first run takes a while) and starts the
# tax-sheet program ravenel with its drives below
# $QUENDEL_ROOT (default ~/.local/share/quendel); the payroll program zev
# stands in as "C:\Quendel\zev.exe" for its export mode.
#
# On a machine without a consolidation database it first walks the road the
# import reads from: zev's demo school (as zev's run command writes it), a
# second demo school with the months of the tax year 2010, zev's export mode
# over both, and the consolidation loader, which fills
# "C:\Program Files\Morvane SOFT\Orbanel\Db\CENTRALIZATOR.FDB".
set -euo pipefail
cd "$(dirname "$0")/.."
# The programs this run starts, and no tests or benchmarks: ravenel, zev for
# its export mode, the consolidation loader, the demo writer and the
# month-end archiving library's stand-in.
RAVENEL_TARGETS=(ravenel zev quendel-centralizator quendel-demo Selbrin)
[ "${QUENDEL_NO_BUILD:-}" = 1 ] || bash scripts/build.sh "${RAVENEL_TARGETS[@]}"
BUILD_DIR=${BUILD_DIR:-build}
export QUENDEL_ROOT=${QUENDEL_ROOT:-$HOME/.local/share/quendel}
Q="$QUENDEL_ROOT/c/Quendel"
mkdir -p "$Q" "$QUENDEL_ROOT/c/Temp"
ln -sf "$(realpath "$BUILD_DIR")/apps/zev/zev" "$QUENDEL_ROOT/c/Quendel/zev.exe"

ORBANEL="$QUENDEL_ROOT/c/Program Files/Morvane SOFT/Orbanel"
if [ ! -e "$ORBANEL/Db/CENTRALIZATOR.FDB" ] && [ ! -e "$Q/DbCentralizator/CENTRALIZATOR.FDB" ]; then
  echo "Preparing the consolidation database for the import (once)..."
  # The preparation runs need no window and no question. A sanitized one
  # (the real-display stage's) that ended only by LeakSanitizer's tracer
  # dying at its exit, a failure of the tool, ended cleanly.
  source scripts/sanitizer-env.sh
  prep() {
    local s=0
    QUENDEL_HEADLESS=1 QT_QPA_PLATFORM=offscreen QUENDEL_MENU_MS=0 "$@" &
    local pid=$!
    wait "$pid" || s=$?
    if [ "$s" = 1 ] && quendel_tracer_only "$pid"; then
      echo "LeakSanitizer's tracer died at the exit of $1 (process $pid, its leak check not done)" >&2
      s=0
    fi
    return "$s"
  }
  # zev's demo school, institution list and description file: zev's run
  # command writes them (zev starts headless and ends at once).
  if [ ! -f "$Q/Demo/lista angajati.bin" ] || [ ! -f "$Q/ListaInfoUnitate.ini" ] || [ ! -f "$Q/Demo.txt" ]; then
    prep env QUENDEL_NO_BUILD=1 BUILD_DIR="$BUILD_DIR" bash scripts/run-zev.sh >/dev/null 2>&1
  fi
  # The demo school's statement is of 2008; the tax sheets are of 2010. A
  # second school holds the year: January to November as month-end copies
  # (jmpdb\<month>-11-A.Z, B.Z, C.Z, as month closing keeps them), December
  # as its current month.
  LICEU="$Q/Liceu"
  if [ ! -f "$LICEU/lista angajati.bin" ]; then
    mkdir -p "$LICEU/jmpdb"
    for m in $(seq 1 11); do
      T="$QUENDEL_ROOT/c/Temp/liceu-$m"
      prep "$BUILD_DIR/tools/quendel-demo" "C:\\Temp\\liceu-$m\\" 6 2010 "$m" >/dev/null
      gzip -c "$T/salar.bin" >"$LICEU/jmpdb/$m-11-A.Z"
      gzip -c "$T/lista angajati.bin" >"$LICEU/jmpdb/$m-11-B.Z"
      gzip -c "$T/luna curenta.bin" >"$LICEU/jmpdb/$m-11-C.Z"
      rm -rf "$T"
    done
    prep "$BUILD_DIR/tools/quendel-demo" 'C:\Quendel\Liceu\' 6 2010 12 >/dev/null
  fi
  if ! grep -q 'Prefix BD=C:\\Quendel\\Liceu' "$Q/ListaInfoUnitate.ini"; then
    n=$(sed -n 's/^TotalUnitati=\([0-9]*\).*/\1/p' "$Q/ListaInfoUnitate.ini")
    sed -i "s/^TotalUnitati=$n/TotalUnitati=$((n + 1))/" "$Q/ListaInfoUnitate.ini"
    printf '[u%d]\r\nDenumire=Liceul Teoretic Demo\r\nAdresa=Str. Libertatii 3, Ramnicu Valcea\r\nDirector=Stanescu Dan\r\nCine intocmeste statul=Vasilescu Elena\r\nContabil=Ionescu Maria\r\nPrefix BD=C:\\Quendel\\Liceu\r\n' \
      "$n" >>"$Q/ListaInfoUnitate.ini"
  fi
  # zev's export mode, run in the new year so that the months of 2010 are in
  # its three years; it writes the index "import_zev.txt" and its files.
  prep env QUENDEL_NOW='2011-01-20 09:00:00' "$BUILD_DIR/apps/zev/zev" pregateste_centralizator >/dev/null 2>&1
  INDEX=$(find "$QUENDEL_ROOT" -iname import_zev.txt -printf '%T@ %p\n' | sort -n | tail -1 | cut -d' ' -f2-)
  if [ -z "$INDEX" ]; then
    echo "zev's export mode wrote no import_zev.txt" >&2
    exit 1
  fi
  # The consolidation loader fills the database the import reads.
  mkdir -p "$ORBANEL/Db"
  prep "$BUILD_DIR/tools/centralizator/quendel-centralizator" \
    'C:\Program Files\Morvane SOFT\Orbanel\Db\CENTRALIZATOR.FDB' "$INDEX"
fi

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ "${QUENDEL_HEADLESS:-}" != 1 ]; then
  echo "No display: running headless (set DISPLAY to see the windows)."
  export QUENDEL_HEADLESS=1
fi
exec "$BUILD_DIR/apps/ravenel/ravenel" "$@"
