#!/usr/bin/env bash
# Installs what is missing, builds what it starts (the first run takes a
# while; later runs rebuild only what changed), and starts the payroll
# program with its drives below $QUENDEL_ROOT (default
# ~/.local/share/quendel). Without parameters it starts on the demo school
# through its description file.
set -euo pipefail
cd "$(dirname "$0")/.."
# QUENDEL_NO_BUILD=1 starts what BUILD_DIR already holds (the acceptance test).
# Only the program, the demo writer and the month-end archiving library's
# stand-in (Vorpak comes with zev): no tests, no benchmarks.
[ "${QUENDEL_NO_BUILD:-}" = 1 ] || bash scripts/build.sh zev quendel-demo Selbrin
BUILD_DIR=${BUILD_DIR:-build}
export QUENDEL_ROOT=${QUENDEL_ROOT:-$HOME/.local/share/quendel}
Q="$QUENDEL_ROOT/c/Quendel"
mkdir -p "$Q" "$QUENDEL_ROOT/c/Temp"
# A demo school to start on: written once into C:\Quendel\Demo\ when missing.
if [ ! -f "$Q/Demo/lista angajati.bin" ]; then
  "$BUILD_DIR/tools/quendel-demo" 'C:\Quendel\Demo\'
fi
# The stored institution list, imported at every start while this file exists.
if [ ! -f "$Q/ListaInfoUnitate.ini" ]; then
  printf '[General]\r\nTotalUnitati=1\r\n[u0]\r\nDenumire=Scoala Gimnaziala Demo\r\nAdresa=Str. Stirbei Voda 1, Ramnicu Valcea\r\nDirector=Popescu Ion\r\nCine intocmeste statul=Vasilescu Elena\r\nContabil=Ionescu Maria\r\nPrefix BD=C:\\Quendel\\Demo\r\n' \
    >"$Q/ListaInfoUnitate.ini"
fi
# The demo's description file: name, head, who prepares the statements, data folder.
if [ ! -f "$Q/Demo.txt" ]; then
  printf 'denumire "Scoala Gimnaziala Demo"\r\ndirector "Popescu Ion"\r\nsecretar "Vasilescu Elena"\r\nadresa "C:\\Quendel\\Demo\\"\r\n' \
    >"$Q/Demo.txt"
fi
# The stand-in of the month-end archiving library, where the program loads it.
mkdir -p "$Q/DLL"
cp -u "$BUILD_DIR/tools/selbrin/Selbrin.dll" "$Q/DLL/Selbrin.dll"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ "${QUENDEL_HEADLESS:-}" != 1 ]; then
  echo "No display: running headless (set DISPLAY to see the windows)."
  export QUENDEL_HEADLESS=1
fi
if [ $# -eq 0 ]; then
  set -- 'C:\Quendel\Demo.txt'
fi
exec "$BUILD_DIR/apps/zev/zev" "$@"
