#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the programs need,
# only those that are missing.
set -euo pipefail
packages=(qt6-base-dev libqt6sql6-ibase firebird3.0-server-core firebird3.0-utils firebird-dev
          pxlib-dev libshp-dev zlib1g-dev libssl-dev ninja-build ccache xvfb fonts-liberation poppler-utils
          cmake g++ lld libgtest-dev libbenchmark-dev
          xdotool openbox x11-utils x11-apps imagemagick python3 strace)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO=sudo
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -q || true
  $SUDO apt-get install -y -q "${missing[@]}"
fi
# Run as the system's administrator, the tests also run a few test programs
# as an ordinary user (tests/scripts/AsOtherUser.sh): a test or a program
# that works only for the administrator fails there. The user is made once.
if [ "$(id -u)" -eq 0 ] && ! id quendel-test >/dev/null 2>&1 && command -v useradd >/dev/null 2>&1; then
  useradd --system --no-create-home --shell /usr/sbin/nologin quendel-test ||
    echo "setup: no ordinary user for the tests (useradd failed); their run as one is skipped"
fi
