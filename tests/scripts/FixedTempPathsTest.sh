#!/bin/bash
# A test program has a temporary folder of its own (TestMain.cpp makes it the
# system's for the program): QDir::tempPath(), QTemporaryDir and TMPDIR lead
# there. A path written out in full into the machine's temporary folder
# does not: it would be shared with every other run and user, and outlive
# the test. This fails on any such path in the tests' sources, so that one
# added later is caught; the few that only name a path (as a translation
# table's case) and open nothing are listed below.
set -u
tests=${1:?the tests folder}
# Each allowed line: its file, then a text it holds.
allowed=(
  # The drive-letter translation of an absolute path: nothing is opened.
  'platform/FirebirdTest.cpp|QStringLiteral("/tmp/x.fdb")'
  # The recorded-names road gives its program a temporary folder inside its own.
  'shell/RecordedNames.cpp|privat + QStringLiteral("/tmp")'
)
found=$(cd "$tests" && grep -rnE '"/tmp(/|")|/tmp/[A-Za-z]' --include='*.cpp' --include='*.h' --include='*.py' --include='*.sh' . |
  grep -v '^./scripts/FixedTempPathsTest.sh:' || true)
for a in "${allowed[@]}"; do
  found=$(printf '%s\n' "$found" | awk -v f="./${a%%|*}:" -v t="${a#*|}" 'index($0, f) != 1 || index($0, t) == 0')
done
found=$(printf '%s\n' "$found" | sed '/^$/d')
if [ -n "$found" ]; then
  echo "A test names a path in the machine's temporary folder; use QDir::tempPath(), a QTemporaryDir or testsupport::SalveazaCaptura:"
  printf '%s\n' "$found"
  exit 1
fi
echo "no fixed temporary path in the tests"
