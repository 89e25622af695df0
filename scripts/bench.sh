#!/usr/bin/env bash
# Builds and runs every benchmark program once, one after the other, so that
# their figures come from one run on one machine. Each program's console
# output goes to build/bench-results/<program>.txt; their benchmark lines
# (name, wall time, CPU time, iterations, counters) are printed at the end.
# Extra arguments go to every program (e.g. --benchmark_repetitions=3).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
programs=(bench_data_files bench_statement bench_calculation bench_stat_de_plata bench_export
          bench_summary bench_staffing_table bench_print bench_shell bench_employees bench_referinta
          bench_archive bench_taxsheets bench_tabel_lunar bench_lista_fise)
# The benchmark programs stay out of a plain build (and of the test command):
# only this command builds them, by name.
bash scripts/build.sh "${programs[@]}" > /dev/null
out="$BUILD_DIR/bench-results"
mkdir -p "$out"
export QT_QPA_PLATFORM=offscreen
for p in "${programs[@]}"; do
  exe="$BUILD_DIR/bench/$p"
  [ -x "$exe" ] || { echo "$p: not built" >&2; exit 1; }
  echo "== $p" >&2
  "$exe" --benchmark_format=console "$@" > "$out/$p.txt" 2> "$out/$p.err" || {
    echo "$p failed, see $out/$p.err" >&2; exit 1; }
done
for p in "${programs[@]}"; do
  echo "== $p"
  grep -vE '^(-+|Benchmark .*|)$' "$out/$p.txt" | sed 's/^/  /' || true
done
