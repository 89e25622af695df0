#!/usr/bin/env bash
# The sanitizer stage of CI: builds every library, program and test program
# with AddressSanitizer and UndefinedBehaviorSanitizer into build-san/ (or
# $SAN_BUILD_DIR; -Og with line tables, unity batches, no benchmarks), then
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
# The real-display stage is not run here (scripts/test.sh runs it on this
# tree).
#
# QUENDEL_SAN_STEP=build only builds, QUENDEL_SAN_STEP=programs only builds
# the programs the real-display stage drives, QUENDEL_SAN_STEP=tests only runs
# the tests of a tree built so (scripts/test.sh builds the rest while the
# real-display stage runs).
#
# By default the stage builds everything and runs every test program.
# QUENDEL_SAN_TESTS narrows it for a developer's run: a "|" list of the test
# programs' names after "test_" (month_kill is the kill rounds of the month
# program), of which only the programs they need are built; "all" (the
# default) is every one.
set -euo pipefail
cd "$(dirname "$0")/.."

# The sanitizers' options and reports (scripts/sanitizer-env.sh). When
# LeakSanitizer's own tracer dies at a test program's exit (a fault of the
# tool that leaves the leak check undone), the program is run once more,
# alone, and its second run decides; any other failure stands.
source scripts/sanitizer-env.sh
tracer=$quendel_tracer

# Reads the log of a failed ctest run (with --output-on-failure) and prints
# the test programs to run again, one a line. Fails, printing nothing, unless
# every failure it shows is a program that ended with a plain failure
# ("***Failed", no time-out, no signal, no other kind), whose output shows
# its tests passed ("[  PASSED  ]"), none failed, no sanitizer finding and
# the tracer's death; the list of failed tests at the log's end must name
# those same programs, as plain failures, and nothing else.
programs_to_rerun() {
  awk -v t="$tracer" '
    function close_one() {
      if (name == "") return
      if (kind == "Failed" && tr && ok == 1) good[name] = 1; else bad[name] = 1
      name = ""
    }
    /Test +#[0-9]+: / {
      close_one()
      if ($0 ~ / Passed +[0-9.]+ sec *$/ || $0 ~ /Not Run \(Disabled\)|Skipped +[0-9.]+ sec *$/) next
      for (i = 1; i <= NF; i++) if ($i ~ /^test_/) { name = $i; break }
      if (name == "") { unnamed = 1; next }
      kind = $0 ~ /[^*]\*\*\*Failed +[0-9.]+ sec *$/ && $0 !~ /Exception|Timeout|aborted/ ? "Failed" : "other"
      tr = 0; ok = 0
      next
    }
    /^The following tests FAILED:/ { close_one(); summary = 1; next }
    summary && /^[ \t]+[0-9]+ - / {
      n = $3; k = $0; sub(/^[^(]*\(/, "", k); sub(/\)[^)]*$/, "", k)
      seen[n] = 1
      if (k != "Failed") bad[n] = 1
      next
    }
    summary { next }
    name != "" && index($0, t) { tr = 1 }
    name != "" && /^\[  PASSED  \]/ && ok == 0 { ok = 1 }
    name != "" && /^\[  FAILED  \]|ERROR: [A-Za-z]+Sanitizer|runtime error:|SUMMARY: [A-Za-z]+Sanitizer/ { ok = -1 }
    END {
      close_one()
      fail = unnamed
      for (n in bad) fail = 1
      for (n in seen) if (!(n in good)) fail = 1
      for (n in good) if (!(n in seen)) fail = 1
      count = 0
      for (n in good) count++
      if (count == 0) fail = 1
      if (fail) exit 1
      for (n in good) print n
    }' "$1"
}

# The stage's rule on a log, alone: "sanitize.sh --programs-to-rerun LOG".
if [ "${1:-}" = --programs-to-rerun ]; then
  programs_to_rerun "$2"
  exit
fi

bash scripts/setup.sh
BUILD_DIR=${SAN_BUILD_DIR:-build-san}
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD}
# Build trees of several clones share the cache: the compile directory is
# left out of the hash (it only names the folder in the line tables).
export CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}
export CCACHE_SLOPPINESS=${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}
if [ ! -f "$BUILD_DIR/build.ninja" ]; then
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUENDEL_SANITIZE=ON -DQUENDEL_BUILD_BENCH=OFF
fi
start=$(date +%s)
pas=${QUENDEL_SAN_STEP:-all}
case "$pas" in all | programs | build | tests) ;; *) echo "sanitizer stage: QUENDEL_SAN_STEP is all, programs, build or tests" >&2; exit 2 ;; esac
teste=${QUENDEL_SAN_TESTS:-all}
tinte=()
if [ "$pas" = programs ]; then
  # Only the programs the real-display stage drives.
  mapfile -t programe < <(bash scripts/display-test.sh --targets)
  for n in "${programe[@]}"; do tinte+=(--target "$n"); done
elif [ "$teste" = all ]; then
  filtru='^test_'
else
  IFS='|' read -ra nume <<< "$teste"
  # test_month_kill is a filter of the test_month program.
  for n in "${nume[@]}"; do tinte+=(--target "test_${n%_kill}"); done
  filtru="^test_($teste)\$"
fi
if [ "$pas" != tests ]; then
  cmake --build "$BUILD_DIR" --parallel "${QUENDEL_JOBS:-$(nproc)}" "${tinte[@]}"
fi
built=$(date +%s)
if [ "$pas" = build ] || [ "$pas" = programs ]; then
  echo "sanitizer stage: build ($pas) $((built - start)) s"
  exit 0
fi

reports="$BUILD_DIR/sanitizer-reports"
quendel_sanitizer_env "$reports"
export QUENDEL_FUZZ_ITERATIONS=${QUENDEL_FUZZ_ITERATIONS:-3000}
status=0
log="$BUILD_DIR/sanitizer-ctest.log"
ctest --test-dir "$BUILD_DIR" -R "$filtru" --output-on-failure --parallel "$(nproc)" 2>&1 | tee "$log" ||
  status=$?
if [ "$status" != 0 ]; then
  status=0
  if rerun_list=$(programs_to_rerun "$log"); then
    mapfile -t rerun <<< "$rerun_list"
    for nume in "${rerun[@]}"; do
      echo "sanitizer stage: $nume passed, then LeakSanitizer's tracer died at its exit: run again" >&2
      ctest --test-dir "$BUILD_DIR" -R "^${nume}\$" --output-on-failure || status=1
    done
  else
    echo "sanitizer stage: a test failed otherwise than by LeakSanitizer's tracer dying at its exit" >&2
    status=1
  fi
fi
quendel_sanitizer_reports "$reports" || status=1
echo "sanitizer stage: build $((built - start)) s, tests $(($(date +%s) - built)) s"
exit "$status"
