#!/usr/bin/env bash
# Configures build/ (or $BUILD_DIR) and builds the targets named as parameters,
# or everything but the benchmarks (which scripts/bench.sh builds) without
# parameters.
#   bash scripts/build.sh                 the programs, tools and tests
#   bash scripts/build.sh zev zev_stat    only these and what they need
# QUENDEL_JOBS=N builds with N jobs instead of one a core.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
BUILD_DIR=${BUILD_DIR:-build}
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD}
# Build trees of several clones share the cache: the compile directory is
# left out of the hash (it only names the folder in the line tables).
export CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}
export CCACHE_SLOPPINESS=${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}
if [ ! -f "$BUILD_DIR/build.ninja" ]; then
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --build "$BUILD_DIR" --parallel "${QUENDEL_JOBS:-$(nproc)}" "${targets[@]}"
