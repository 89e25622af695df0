#!/usr/bin/env bash
# The sanitizer stage of CI: builds the platform, data and calculation layers
# with their tests (and the tools those tests run), and the tax-sheet code
# with its fuzz pass alone, with AddressSanitizer and UndefinedBehaviorSanitizer
# into build-san/ (or $SAN_BUILD_DIR), then runs those tests, the fixed-seed
# fuzz passes included with a few thousand mutations each
# ($QUENDEL_FUZZ_ITERATIONS, default 3000): the three data files, the monthly
# export "zev.export", the archive tables (Paradox) and the tax-sheet
# program's "date.txt". Each mutation runs under a watchdog that fails its
# pass when one input takes more than $QUENDEL_FUZZ_LIMIT seconds (default
# 5): a hang fails the stage instead of stalling it. Any sanitizer report
# fails the stage.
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
cmake --build "$BUILD_DIR" --parallel "$(nproc)" --target test_platform test_data test_calculation test_taxsheets_fuzz
built=$(date +%s)

# A report ends the program with a failure; leaks are reported at exit.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0:halt_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/scripts/lsan.supp:print_suppressions=0}
export QUENDEL_FUZZ_ITERATIONS=${QUENDEL_FUZZ_ITERATIONS:-3000}
ctest --test-dir "$BUILD_DIR" -R '^test_(platform|data|calculation|taxsheets_fuzz)$' --output-on-failure --parallel 3
echo "sanitizer stage: build $((built - start)) s, tests $(($(date +%s) - built)) s"
