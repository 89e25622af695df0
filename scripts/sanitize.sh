#!/usr/bin/env bash
# The sanitizer stage of CI: builds every library, program and test program
# with AddressSanitizer and UndefinedBehaviorSanitizer into build-san/ (or
# $SAN_BUILD_DIR; -O1 with line tables, unity batches, no benchmarks), then
# runs every test program there, the programs the tests start (zev, ravenel,
# the tools) sanitized as well. The fixed-seed fuzz passes run a few thousand
# mutations each ($QUENDEL_FUZZ_ITERATIONS, default 3000): the three data
# files, the monthly export "zev.export", the archive tables (Paradox) and the
# tax-sheet program's "date.txt". Each mutation runs under a watchdog that
# fails its pass when one input takes more than $QUENDEL_FUZZ_LIMIT seconds
# (default 5): a hang fails the stage instead of stalling it.
#
# Any sanitizer report fails the stage, and none is hidden by a test that
# catches standard error: a test program writes its reports to the standard
# error it started with (tests/support/TestMain.cpp), and every other process
# (a program a test starts, whose output the test may read) writes them to
# $SAN_BUILD_DIR/sanitizer-reports/, which the stage prints at its end.
# The real-display stage is not run here.
#
# By default the stage builds everything and runs every test program.
# QUENDEL_SAN_TESTS narrows it for a developer's run: a "|" list of the test
# programs' names after "test_" (month_kill is the kill rounds of the month
# program), of which only the programs they need are built; "all" (the
# default) is every one.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
BUILD_DIR=${SAN_BUILD_DIR:-build-san}
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD}
export CCACHE_SLOPPINESS=${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}
if [ ! -f "$BUILD_DIR/build.ninja" ]; then
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUENDEL_SANITIZE=ON -DQUENDEL_BUILD_BENCH=OFF
fi
start=$(date +%s)
teste=${QUENDEL_SAN_TESTS:-all}
if [ "$teste" = all ]; then
  cmake --build "$BUILD_DIR" --parallel "${QUENDEL_JOBS:-$(nproc)}"
  filtru='^test_'
else
  tinte=()
  IFS='|' read -ra nume <<< "$teste"
  # test_month_kill is a filter of the test_month program.
  for n in "${nume[@]}"; do tinte+=(--target "test_${n%_kill}"); done
  cmake --build "$BUILD_DIR" --parallel "${QUENDEL_JOBS:-$(nproc)}" "${tinte[@]}"
  filtru="^test_($teste)\$"
fi
built=$(date +%s)

reports="$PWD/$BUILD_DIR/sanitizer-reports"
rm -rf "$reports"
mkdir -p "$reports"
# A report ends the program with a failure; leaks are reported at exit.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0:halt_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1}:log_path=$reports/asan"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}:log_path=$reports/ubsan"
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/scripts/lsan.supp:print_suppressions=0}
export QUENDEL_FUZZ_ITERATIONS=${QUENDEL_FUZZ_ITERATIONS:-3000}
status=0
ctest --test-dir "$BUILD_DIR" -R "$filtru" --output-on-failure --parallel "$(nproc)" || status=$?
shopt -s nullglob
found=("$reports"/*)
if ((${#found[@]})); then
  for f in "${found[@]}"; do
    echo "== sanitizer report: $(basename "$f")"
    cat "$f"
  done
  echo "sanitizer stage: ${#found[@]} report(s) above" >&2
  status=1
fi
echo "sanitizer stage: build $((built - start)) s, tests $(($(date +%s) - built)) s"
exit "$status"
