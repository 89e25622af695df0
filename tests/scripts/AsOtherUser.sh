#!/bin/bash
# Runs test programs as an ordinary user when the tests run as the system's
# administrator, as CI does: a test or a program that works only for the
# administrator (a file the engine takes for his, a folder another user made
# first) fails here rather than on a user's machine. Skipped (77) when the
# tests already run as an ordinary user, which is then the check itself, or
# when that user cannot be had or cannot reach the programs.
#   AsOtherUser.sh <user> <source folder> <test program>...
set -u
user=$1 source=$2
shift 2
if [ "$(id -u)" -ne 0 ]; then
  echo "as another user: the tests run as an ordinary user already"
  exit 77
fi
if ! command -v runuser >/dev/null 2>&1 || ! id "$user" >/dev/null 2>&1; then
  echo "as another user: no user $user (scripts/setup.sh makes it)"
  exit 77
fi
for p in "$@"; do
  if ! runuser -u "$user" -- test -x "$p" || ! runuser -u "$user" -- test -r "$source/tests/fixtures"; then
    echo "as another user: $user cannot reach $p or the sources (a private folder on the way)"
    exit 77
  fi
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/home" "$work/reports"
chown -R "$user" "$work/home" "$work/reports"
chmod 755 "$work"
# A sanitized program's reports go to a folder the user can write.
[ -n "${ASAN_OPTIONS:-}" ] && export ASAN_OPTIONS="$ASAN_OPTIONS:log_path=$work/reports/asan"
[ -n "${UBSAN_OPTIONS:-}" ] && export UBSAN_OPTIONS="$UBSAN_OPTIONS:log_path=$work/reports/ubsan"
status=0
for p in "$@"; do
  echo "== $(basename "$p") as $user"
  (cd "$work/home" && runuser -u "$user" -- env HOME="$work/home" TMPDIR="$work/home" QT_QPA_PLATFORM=offscreen \
    QUENDEL_SOURCE_DIR="$source" "$p" --gtest_brief=1) || status=1
done
if [ -n "${ASAN_OPTIONS:-}" ]; then
  # shellcheck source=/dev/null
  . "$source/scripts/sanitizer-env.sh"
  quendel_sanitizer_reports "$work/reports" || status=1
fi
exit $status
