#!/bin/bash
# Runs a test program as an ordinary user when the tests run as the system's
# administrator, as CI does: a test or a program that works only for the
# administrator (a file the engine takes for his, a folder left by earlier
# runs, another user's files in the temporary folder) fails here rather than
# on a user's machine. As the one running the tests otherwise: an ordinary
# user already, or no such user to be had (scripts/setup.sh makes it), or one
# that cannot reach the program or the sources (a private folder on the way).
#   AsOtherUser.sh <user> <source folder> <test program> [its arguments...]
set -u
user=$1 source=$2 program=$3
shift 3
ca_mine() {
  echo "(run as $(id -un): $1)"
  shift
  exec "$program" "$@"
}
if [ "$(id -u)" -ne 0 ]; then
  exec "$program" "$@"
fi
if ! command -v runuser >/dev/null 2>&1 || ! id "$user" >/dev/null 2>&1; then
  ca_mine "no user $user" "$@"
fi
if ! runuser -u "$user" -- test -x "$program" || ! runuser -u "$user" -- test -r "$source/tests/fixtures"; then
  ca_mine "$user cannot reach the program or the sources" "$@"
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/home" "$work/reports"
chown "$user" "$work/home" "$work/reports"
chmod 755 "$work"
# A sanitized program's reports go to a folder the user can write, and are
# read here by the stage's own rule.
[ -n "${ASAN_OPTIONS:-}" ] && export ASAN_OPTIONS="$ASAN_OPTIONS:log_path=$work/reports/asan"
[ -n "${UBSAN_OPTIONS:-}" ] && export UBSAN_OPTIONS="$UBSAN_OPTIONS:log_path=$work/reports/ubsan"
echo "(run as $user)"
status=0
(cd "$work/home" && exec runuser -u "$user" -- env HOME="$work/home" TMPDIR="$work/home" "$program" "$@") || status=$?
if [ -n "${ASAN_OPTIONS:-}" ]; then
  # shellcheck source=/dev/null
  . "$source/scripts/sanitizer-env.sh"
  quendel_sanitizer_reports "$work/reports" || { [ "$status" = 0 ] && status=1; }
fi
exit "$status"
