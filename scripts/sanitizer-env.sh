# Sourced by the scripts that run sanitized programs (scripts/sanitize.sh, and
# scripts/display-test.sh on a sanitizer build): the sanitizers' options, and
# the folder every report goes to.
#   quendel_sanitizer_env <folder>      empties the folder and exports the options
#                                       (the folder as a whole path: the programs
#                                       run in folders of their own)
#   quendel_sanitizer_reports <folder>  prints the reports there; fails if one is a finding
#
# A report ends the program with a failure; leaks are reported at exit.

# LeakSanitizer's own tracer now and then died at a program's exit ("Tracer
# caught signal 11" in ScanRangeForPointers, "LeakSanitizer has encountered a
# fatal error"), leaving the leak check undone. The runtime of this compiler
# watches __tls_get_addr and takes a thread-local block of a loaded library
# (the database engine's) that happens to start 16 bytes into a page for a
# block of an old C library with a header, whose two words before it it reads
# as the block's place and size: a range that is no memory. The runtime is not
# asked to watch that call (intercept_tls_get_addr=0): those blocks are then
# found as the heap blocks they are, through the thread's own block list.
# Should the tracer still die, the stage reads that as the tool's failure.
quendel_tracer='LeakSanitizer has encountered a fatal error'

# quendel_tracer_only <pid>: whether the sanitizers' report of that ended
# process (ASAN_OPTIONS' log_path, "<path>.<pid>") holds the tracer's death
# and no finding: its exit status 1 is then the tool's failure, after a
# clean run.
quendel_tracer_only() {
  local path=
  path=$(tr ':' '\n' <<<"${ASAN_OPTIONS:-}" | sed -n 's/^log_path=//p' | tail -1)
  [ -n "$path" ] && [ -f "$path.$1" ] || return 1
  grep -q "$quendel_tracer" "$path.$1" && ! grep -qE 'ERROR: (Address|Leak|UndefinedBehavior)Sanitizer|runtime error:|SUMMARY:' "$path.$1"
}

quendel_sanitizer_env() {
  local reports=$1 scripts
  scripts=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
  rm -rf "$reports"
  mkdir -p "$reports"
  reports=$(cd "$reports" && pwd)
  export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0:halt_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1:intercept_tls_get_addr=0}:suppressions=$scripts/asan.supp:log_path=$reports/asan"
  export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}:log_path=$reports/ubsan"
  export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$scripts/lsan.supp:print_suppressions=0}
}

# The leak check's notice of a thread it stopped and could not read the
# registers of (the thread ending as the check began, on a busy machine):
# the check goes on without them, and reports a leak, if any, as a finding.
quendel_registers='^==[0-9]+==Unable to get registers from thread [0-9]+\.$'

quendel_sanitizer_reports() {
  local reports=$1 f found=()
  shopt -s nullglob
  for f in "$reports"/*; do
    if ! grep -qE 'ERROR: (Address|Leak|UndefinedBehavior)Sanitizer|runtime error:|SUMMARY:' "$f"; then
      # A report that holds nothing but the tracer's death is the tool's
      # failure in a program a test started, not a finding: shown, and not
      # counted.
      if grep -q "$quendel_tracer" "$f"; then
        echo "== LeakSanitizer's tracer died in a started program (its leak check not done): $(basename "$f")"
        cat "$f"
        continue
      fi
      # Nor one that holds only the notices of threads whose registers the
      # leak check could not read: it found nothing. Any other line counts.
      if grep -qE "$quendel_registers" "$f" && ! grep -vqE "$quendel_registers|^\$" "$f"; then
        echo "== the leak check could not read a thread's registers in a started program, and found nothing: $(basename "$f")"
        cat "$f"
        continue
      fi
    fi
    found+=("$f")
  done
  shopt -u nullglob
  if ((${#found[@]})); then
    for f in "${found[@]}"; do
      echo "== sanitizer report: $(basename "$f")"
      cat "$f"
    done
    echo "sanitizer: ${#found[@]} report(s) above" >&2
    return 1
  fi
}
