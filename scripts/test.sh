#!/usr/bin/env bash
# The whole test suite, as CI runs it. Installs what is missing, then builds
# every library, program and test program once, with AddressSanitizer and
# UndefinedBehaviorSanitizer, in build-san/ (scripts/sanitize.sh), and runs
# there:
# - the real-display stage (scripts/display-test.sh: zev and ravenel on Xvfb,
#   driven by xdotool), started as soon as the programs it drives are built,
#   beside the build of the rest, which is compiled at a lower priority while
#   the stage runs so that the windows are not kept waiting (at the normal
#   one once it ended); its lines are printed once it ends;
# - then every test program, the programs the tests start sanitized as well.
# Any sanitizer report, in a test or in a program the display stage started,
# fails the run. QUENDEL_SKIP_DISPLAY=1 leaves the display stage out.
#
# The plain build (build/, scripts/build.sh) is the one the programs are run
# from. The test command builds there, after the sanitized build, the
# recorded-names test and the programs it starts, and runs it beside the
# sanitized tests: a link or a FIFO planted at every name the roads touch, on
# every step that touches it, in the programs as a user runs them (the
# sanitized run plants at each name where a step touches it in its own way).
# The plain build's other tests run by `ctest --test-dir build` after
# `bash scripts/build.sh`.
set -euo pipefail
cd "$(dirname "$0")/.."

# A process and every process below it, one id a line.
process_tree() {
  local c
  echo "$1"
  for c in $(pgrep -P "$1"); do process_tree "$c"; done
}
# Gives a process and those below it the normal priority (their later
# children inherit it); fails when the system does not allow it.
raise_priority() {
  local p
  renice -n 0 -p "$1" >/dev/null 2>&1 || return 1
  for p in $(process_tree "$1"); do renice -n 0 -p "$p" >/dev/null 2>&1 || true; done
}

start=$(date +%s)
bash scripts/setup.sh
# The temporary folders of the tests, and of the programs they start, in
# memory where the machine has room there (QUENDEL_TEST_TMP names another
# place; "-" keeps the system's): the tests make, copy and remove hundreds
# of thousands of small files and save with fsync, and on a disk's file
# system that took a sixth of the tests' time. Readable by the ordinary user
# some tests run as. Its name is short: the local sockets the programs make
# in their temporary folder, several folders below it when a test runs as
# that user, must fit in 107 bytes. Removed at the end.
display_log="" plain_log="" tests_tmp=""
cleanup() {
  rm -f "$display_log" "$plain_log"
  if [ -n "$tests_tmp" ]; then rm -rf "$tests_tmp"; fi
}
trap cleanup EXIT
tmp_place=${QUENDEL_TEST_TMP:-/dev/shm}
if [ "$tmp_place" != - ] && [ -d "$tmp_place" ] && [ -w "$tmp_place" ] &&
  [ "$(df -Pk "$tmp_place" 2>/dev/null | awk 'NR == 2 { print $4 }')" -ge $((3 * 1024 * 1024)) ] 2>/dev/null &&
  tests_tmp=$(mktemp -d "$tmp_place/q.XXXXXX"); then
  chmod 755 "$tests_tmp"
  export TMPDIR=$tests_tmp
  echo "tests: temporary folders in $TMPDIR"
fi
export SAN_BUILD_DIR=${SAN_BUILD_DIR:-build-san}
export plain_dir=${PLAIN_BUILD_DIR:-build}
# The rest of the sanitized build, then the plain build of the recorded-names
# test and what it starts.
build_rest() {
  QUENDEL_SAN_STEP=build bash scripts/sanitize.sh && BUILD_DIR=$plain_dir bash scripts/build.sh test_shell
}
display_status=0
if [ -n "${QUENDEL_SKIP_DISPLAY:-}" ]; then
  build_rest
  programs=$(date +%s)
else
  QUENDEL_SAN_STEP=programs bash scripts/sanitize.sh
  programs=$(date +%s)
  display_log=$(mktemp)
  BUILD_DIR=$SAN_BUILD_DIR bash scripts/display-test.sh >"$display_log" 2>&1 &
  display=$!
  status=0
  # The rest of the build at a lower priority while the display stage runs,
  # at the normal one once it ended: on a machine busy with other work, a
  # build left at the lower priority gets almost no processor time.
  nice -n 10 bash -c "$(declare -f build_rest); build_rest" &
  build=$!
  wait "$display" || display_status=$?
  if kill -0 "$build" 2>/dev/null && ! raise_priority "$build"; then
    # Not allowed to raise a priority: the build is stopped and started
    # again at once, ninja keeping what it built.
    echo "tests: the real-display stage ended; the build goes on at the normal priority"
    kill -TERM $(process_tree "$build") 2>/dev/null || true
    wait "$build" || true
    build_rest || status=$?
  else
    wait "$build" || status=$?
  fi
  cat "$display_log"
  [ "$status" = 0 ] || exit "$status"
  if [ "$display_status" != 0 ]; then
    echo "tests: the real-display stage failed" >&2
    exit "$display_status"
  fi
fi
built=$(date +%s)
# The plain build's planting beside the sanitized tests; its lines once it
# ended.
plain_log=$(mktemp)
ctest --test-dir "$plain_dir" -R '^test_shell_recorded_names$' --output-on-failure >"$plain_log" 2>&1 &
plain=$!
status=0
QUENDEL_SAN_STEP=tests bash scripts/sanitize.sh || status=$?
plain_status=0
wait "$plain" || plain_status=$?
echo "tests: the plain build's recorded-names test:"
cat "$plain_log"
echo "tests: the programs built in $((programs - start)) s; the rest built, with the real display beside," \
  "in $((built - programs)) s; the sanitized tests, the plain build's recorded names beside, $(($(date +%s) - built)) s"
[ "$status" = 0 ] || exit "$status"
if [ "$plain_status" != 0 ]; then
  echo "tests: the plain build's recorded-names test failed" >&2
  exit "$plain_status"
fi
