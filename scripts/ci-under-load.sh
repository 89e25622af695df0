#!/usr/bin/env bash
# Runs CI (.ci/run) with the machine made busy on purpose, as on a laptop
# or beside another build: the run is pinned to two cores (taskset) and
# every other core is kept busy for as long as it lasts.
#   bash scripts/ci-under-load.sh [build|loops|shared] [runs]
# build   (default) a cold build of this commit (its own tree, no compiler
#         cache), two jobs a core, on every other core, started again
#         whenever it ends;
# loops   a busy loop on every other core;
# shared  the build on the other cores, and the run's own two cores shared
#         with two busy loops.
# runs    how many times in a row (default 1), each from a fresh clone of
#         this commit (committed work only); the first failure stops.
# QUENDEL_LOAD_CPUS names the run's two cores (default the first two this
# process may use). QUENDEL_LOAD_NICE gives the load a lower priority (0 to
# 19, default 0): the other cores stay as busy, but other work on them
# (a developer's build) goes before the load. Each run's time and status
# are printed, and the last lines of a failed run's log; the logs stay in
# $TMPDIR.
set -euo pipefail
cd "$(dirname "$0")/.."
mode=${1:-build}
runs=${2:-1}
case "$mode" in build | loops | shared) ;; *) echo "usage: $0 [build|loops|shared] [runs]" >&2; exit 2 ;; esac
command -v taskset >/dev/null || { echo "ci-under-load: taskset is missing (util-linux)" >&2; exit 1; }
# The packages first: the load's build and the run must not install at once.
bash scripts/setup.sh

mapfile -t cpus < <(taskset -pc $$ | sed 's/.*: //' | tr ',' '\n' | while IFS=- read -r a b; do seq "$a" "${b:-$a}"; done)
if ((${#cpus[@]} < 3)); then
  echo "ci-under-load: ${#cpus[@]} cores: two for the run and at least one to load are needed" >&2
  exit 1
fi
if [ -n "${QUENDEL_LOAD_CPUS:-}" ]; then
  run_cpus=$QUENDEL_LOAD_CPUS
else
  run_cpus="${cpus[0]},${cpus[1]}"
fi
other=()
for c in "${cpus[@]}"; do
  [[ ",$run_cpus," == *",$c,"* ]] || other+=("$c")
done
other_list=$(IFS=,; echo "${other[*]}")

work=$(mktemp -d "${TMPDIR:-/tmp}/ci-under-load.XXXXXX")
groups=()
stop_load() {
  local g
  for g in "${groups[@]}"; do kill -- "-$g" 2>/dev/null || true; done
  for g in "${groups[@]}"; do while kill -0 -- "-$g" 2>/dev/null; do sleep 0.2; done; done
  groups=()
}
trap 'stop_load; rm -rf "$work/src" "$work/build"' EXIT

# Each load runs in a process group of its own, ended with the script.
# Its priority is also its session's: with the scheduler's automatic groups a
# session shares the processor with the others whatever its processes' own
# priority.
start_group() {
  setsid bash -c 'echo "$0" >/proc/self/autogroup 2>/dev/null; exec nice -n "$0" "$@"' \
    "${QUENDEL_LOAD_NICE:-0}" "$@" &
  groups+=($!)
}
loop_on() {
  start_group taskset -c "$1" bash -c 'while :; do :; done'
}
if [ "$mode" = loops ]; then
  for c in "${other[@]}"; do loop_on "$c"; done
else
  git archive --format=tar HEAD | (mkdir -p "$work/src" && tar -x -C "$work/src")
  jobs=$((2 * ${#other[@]}))
  start_group taskset -c "$other_list" env CCACHE_DISABLE=1 bash -c '
    while :; do
      rm -rf "$1"
      cmake -S "$2" -B "$1" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null 2>&1
      cmake --build "$1" --parallel "$3" >/dev/null 2>&1 || true
    done' load "$work/build" "$work/src" "$jobs"
  if [ "$mode" = shared ]; then
    IFS=, read -ra own <<< "$run_cpus"
    for c in "${own[@]}"; do loop_on "$c"; done
  fi
fi
echo "ci-under-load: $mode; .ci/run on cores $run_cpus, the load on ${other_list}$([ "$mode" = shared ] && echo " and on $run_cpus")"

status=0
for ((i = 1; i <= runs; i++)); do
  # Every run from nothing: a fresh clone of this commit, no build tree.
  clone="$work/clone-$i"
  git clone --quiet "$PWD" "$clone"
  log="$work/run-$i.log"
  start=$(date +%s)
  s=0
  taskset -c "$run_cpus" bash "$clone/.ci/run" >"$log" 2>&1 || s=$?
  took=$(($(date +%s) - start))
  printf 'ci-under-load: run %d of %d: %s in %d min %d s (log %s)\n' "$i" "$runs" \
    "$([ "$s" = 0 ] && echo passed || echo "FAILED (status $s)")" $((took / 60)) $((took % 60)) "$log"
  if [ "$s" != 0 ]; then
    tail -40 "$log"
    echo "ci-under-load: the run's tree is kept in $clone"
    status=$s
    break
  fi
  rm -rf "$clone"
done
exit "$status"
