#!/usr/bin/env bash
# The sanitizer stage's rule for running a test program again: only a program
# whose tests all passed and that then failed by LeakSanitizer's tracer dying
# at its exit is run again; a run with any other failure (a time-out, a
# signal, a failed test, a sanitizer finding, a program that did not run)
# fails the stage whatever else the log holds. Each case is a crafted ctest
# log and the programs the rule must name ("FAIL" when it must refuse).
set -uo pipefail
sanitize=${1:?usage: SanitizeRerunTest.sh path/to/sanitize.sh}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

passed='[==========] 4 tests from 2 test suites ran. (12 ms total)
[  PASSED  ] 4 tests.'
tracer='==4242==LeakSanitizer has encountered a fatal error.
==4242==HINT: For debugging, try setting environment variable LSAN_OPTIONS=verbosity=1:log_threads=1
==4242==HINT: LeakSanitizer does not work under ptrace (strace, gdb, etc)'
failed_test='[  FAILED  ] Lock.Refused (3 ms)
[==========] 4 tests from 2 test suites ran. (12 ms total)
[  PASSED  ] 3 tests.
[  FAILED  ] 1 test, listed below:
[  FAILED  ] Lock.Refused'
asan='==4242==ERROR: AddressSanitizer: heap-use-after-free on address 0x602000000010
SUMMARY: AddressSanitizer: heap-use-after-free'

# result LINE NUMBER NAME STATUS: one ctest result line.
result() { printf ' %d/9 Test  #%d: %s ..............................%s\n' "$1" "$1" "$2" "$3"; }
summary() {
  printf '\nThe following tests FAILED:\n'
  local n=1
  for entry in "$@"; do
    printf '\t%3d - %s\n' "$n" "$entry"
    n=$((n + 1))
  done
  printf 'Errors while running CTest\n'
}

failures=0
# check NAME EXPECTED: runs the rule on $work/NAME.log.
check() {
  local got
  if got=$(bash "$sanitize" --programs-to-rerun "$work/$1.log" 2>/dev/null); then
    got=$(printf '%s\n' "$got" | sort | paste -sd' ')
  else
    got=FAIL
  fi
  if [ "$got" != "$2" ]; then
    echo "case \"$1\": expected \"$2\", the rule gave \"$got\""
    failures=$((failures + 1))
  else
    echo "case \"$1\": $got"
  fi
}

{
  result 1 test_platform '***Failed    2.50 sec'
  echo "$passed"; echo "$tracer"
  result 2 test_data '   Passed    1.00 sec'
  summary 'test_platform (Failed)'
} > "$work/tracer-only.log"
check tracer-only test_platform

{
  result 1 test_platform '***Failed    2.50 sec'
  echo "$passed"; echo "$tracer"
  result 2 test_shell '***Failed    4.00 sec'
  echo "$passed"; echo "$tracer"
  summary 'test_platform (Failed)' 'test_shell (Failed)'
} > "$work/two-tracers.log"
check two-tracers 'test_platform test_shell'

{
  result 1 test_platform '***Failed    2.50 sec'
  echo "$passed"; echo "$tracer"
  result 2 test_month_kill '***Timeout 900.02 sec'
  echo '[ RUN      ] OprireFortata.ASaveKilledAtAnyMomentLeavesTheOldSetOrTheNewOne'
  summary 'test_platform (Failed)' 'test_month_kill (Timeout)'
} > "$work/tracer-and-timeout.log"
check tracer-and-timeout FAIL

{
  result 1 test_month_kill '***Timeout 900.02 sec'
  echo "$passed"; echo "$tracer"
  summary 'test_month_kill (Timeout)'
} > "$work/timeout-after-passing.log"
check timeout-after-passing FAIL

{
  result 1 test_shell '***Exception: SegFault  3.10 sec'
  echo "$passed"; echo "$tracer"
  summary 'test_shell (SEGFAULT)'
} > "$work/signal.log"
check signal FAIL

{
  result 1 test_shell 'Subprocess aborted***Exception:   3.10 sec'
  echo "$passed"; echo "$tracer"
  summary 'test_shell (Subprocess aborted)'
} > "$work/aborted.log"
check aborted FAIL

{
  result 1 test_platform '***Failed    2.50 sec'
  echo "$failed_test"; echo "$tracer"
  summary 'test_platform (Failed)'
} > "$work/failed-test.log"
check failed-test FAIL

{
  result 1 test_platform '***Failed    2.50 sec'
  echo "$failed_test"; echo "$passed"; echo "$tracer"
  summary 'test_platform (Failed)'
} > "$work/failed-then-passed.log"
check failed-then-passed FAIL

{
  result 1 test_platform '***Failed    2.50 sec'
  echo "$passed"; echo "$asan"; echo "$tracer"
  summary 'test_platform (Failed)'
} > "$work/sanitizer-finding.log"
check sanitizer-finding FAIL

{
  result 1 test_platform '***Failed    2.50 sec'
  echo "$passed"
  summary 'test_platform (Failed)'
} > "$work/no-tracer.log"
check no-tracer FAIL

{
  result 1 test_platform '***Failed    2.50 sec'
  echo "$passed"; echo "$tracer"
  result 2 test_taxsheets '***Not Run   0.00 sec'
  echo 'Could not find executable test_taxsheets'
  summary 'test_platform (Failed)' 'test_taxsheets (Not Run)'
} > "$work/not-run.log"
check not-run FAIL

{
  result 1 test_platform '***Failed    2.50 sec'
  echo "$passed"; echo "$tracer"
  summary 'test_platform (Failed)' 'test_month (Failed)'
} > "$work/summary-names-another.log"
check summary-names-another FAIL

{
  echo 'Test project /work/build-san'
  echo 'No tests were found!!!'
} > "$work/nothing.log"
check nothing FAIL

# The rule on the reports of the programs the tests and the display stage
# start (scripts/sanitizer-env.sh): a report that holds only the tracer's
# death, or only the leak check's notice of a thread whose registers it
# could not read (the check goes on without them), is shown and not
# counted; any finding fails, beside them or not, and so does a report
# the rule does not know.
source "$(dirname "$sanitize")/sanitizer-env.sh"
registers='==19693==Unable to get registers from thread 19691.'
leak='==4242==ERROR: LeakSanitizer: detected memory leaks

Direct leak of 8 byte(s) in 1 object(s) allocated from:
    #0 0x7f in malloc

SUMMARY: AddressSanitizer: 8 byte(s) leaked in 1 allocation(s).'
# reports NAME EXPECTED FILE...: FILE is "tracer", "asan", "both",
# "registers", "registers-leak" or "unknown".
reports() {
  local name=$1 expected=$2 dir="$work/reports-$1" got=pass n=0
  shift 2
  mkdir -p "$dir"
  for kind in "$@"; do
    n=$((n + 1))
    case "$kind" in
      tracer) echo "$tracer" > "$dir/asan.$n" ;;
      asan) echo "$asan" > "$dir/asan.$n" ;;
      both) printf '%s\n%s\n' "$tracer" "$asan" > "$dir/asan.$n" ;;
      registers) echo "$registers" > "$dir/asan.$n" ;;
      registers-leak) printf '%s\n%s\n' "$registers" "$leak" > "$dir/asan.$n" ;;
      unknown) printf '%s\n==4242==WARNING: something the rule was never told of\n' "$registers" > "$dir/asan.$n" ;;
    esac
  done
  quendel_sanitizer_reports "$dir" > "$work/$name.out" 2>&1 || got=FAIL
  if [ "$got" != "$expected" ]; then
    echo "FAIL $name: the reports' rule gave $got, expected $expected"
    failures=$((failures + 1))
  fi
}
reports none pass
reports tracer-only pass tracer tracer
reports finding FAIL asan
reports finding-beside-tracer FAIL tracer asan
reports finding-with-tracer FAIL both
reports registers-only pass registers tracer registers
reports leak-beside-registers FAIL registers-leak
reports unknown-beside-registers FAIL unknown

# The same rule on one ended process, by its id (a preparation step of
# scripts/run-ravenel.sh): its report is "<log_path>.<pid>".
# one NAME EXPECTED KIND: KIND is "tracer", "asan", "both" or "none".
one() {
  local name=$1 expected=$2 dir="$work/one-$1" got=FAIL
  mkdir -p "$dir"
  case "$3" in
    tracer) echo "$tracer" > "$dir/asan.4242" ;;
    asan) echo "$asan" > "$dir/asan.4242" ;;
    both) printf '%s\n%s\n' "$tracer" "$asan" > "$dir/asan.4242" ;;
  esac
  if ASAN_OPTIONS="detect_leaks=1:log_path=$dir/asan:halt_on_error=1" quendel_tracer_only 4242; then got=clean; fi
  if [ "$got" != "$expected" ]; then
    echo "FAIL $name: the process's rule gave $got, expected $expected"
    failures=$((failures + 1))
  fi
}
one tracer-only clean tracer
one finding FAIL asan
one finding-with-tracer FAIL both
one no-report FAIL none

if [ "$failures" != 0 ]; then
  echo "$failures case(s) of the rerun rule wrong"
  exit 1
fi
