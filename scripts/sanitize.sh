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
# LeakSanitizer's own tracer now and then dies at a program's exit ("Tracer
# caught signal 11", "LeakSanitizer has encountered a fatal error"): a fault
# of the tool, known and unfixed upstream, that leaves the leak check undone
# rather than reporting anything. A test program that failed only so is run
# once more, alone, and its second run decides; any other failure stands.
tracer='LeakSanitizer has encountered a fatal error'
status=0
log="$PWD/$BUILD_DIR/sanitizer-ctest.log"
ctest --test-dir "$BUILD_DIR" -R "$filtru" --output-on-failure --parallel "$(nproc)" 2>&1 | tee "$log" ||
  status=$?
if [ "$status" != 0 ]; then
  # The failed programs, each with the output ctest printed after its line.
  mapfile -t picate < <(awk -v t="$tracer" '
    /Test +#[0-9]+: / { if (nume != "") print nume "|" doar; nume = ""; doar = 0
                        if ($0 ~ /\*\*\*(Failed|Exception)/) { for (i = 1; i <= NF; i++) if ($i ~ /^test_/) nume = $i; tr = 0; ok = 0 } next }
    /^ +Start +[0-9]+: / { next }
    nume != "" && index($0, t) { tr = 1 }
    nume != "" && /^\[  PASSED  \]/ { ok = 1 }
    nume != "" && /^\[  FAILED  \]|ERROR: (Address|Leak|UndefinedBehavior)Sanitizer|runtime error:/ { ok = -1 }
    nume != "" { doar = (tr && ok == 1) }
    END { if (nume != "") print nume "|" doar }' "$log")
  status=0
  for p in "${picate[@]}"; do
    nume=${p%|*}
    if [ "${p#*|}" = 1 ]; then
      echo "sanitizer stage: $nume passed, then LeakSanitizer's tracer died at its exit: run again" >&2
      ctest --test-dir "$BUILD_DIR" -R "^${nume}\$" --output-on-failure || status=1
    else
      status=1
    fi
  done
  # A failure ctest reported that the list above does not name fails the stage too.
  ((${#picate[@]})) || status=1
fi
shopt -s nullglob
found=()
for f in "$reports"/*; do
  # A report that holds nothing but the tracer's death is the tool's failure
  # in a program a test started, not a finding: shown, and not counted.
  if grep -q "$tracer" "$f" && ! grep -qE 'ERROR: (Address|Leak|UndefinedBehavior)Sanitizer|runtime error:|SUMMARY:' "$f"; then
    echo "== LeakSanitizer's tracer died in a started program (its leak check not done): $(basename "$f")"
    cat "$f"
    continue
  fi
  found+=("$f")
done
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
