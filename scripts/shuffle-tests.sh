#!/usr/bin/env bash
# Runs every test executable of a build (default build/) whole, with its tests in a random
# order, to show that no test depends on another having run before it. The seed of each
# run is printed; repeat one with --gtest_random_seed=SEED.
#   scripts/shuffle-tests.sh [build folder] [extra gtest options...]
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build}; shift || true
export QT_QPA_PLATFORM=offscreen
# One executable, shuffled; a .failed mark beside its log when it failed.
shuffled_run() {
  local exe=$1 log="$1.shuffle.log"
  shift
  "$exe" --gtest_shuffle --gtest_color=no "$@" >"$log" 2>&1 || : >"$log.failed"
}
executables=()
for exe in "$dir"/tests/*/*_tests; do
  [ -x "$exe" ] && executables+=("$exe")
done
# Two executables at a time, one per core, as ctest runs them.
running=0
for exe in "${executables[@]}"; do
  rm -f "$exe.shuffle.log.failed"
  shuffled_run "$exe" "$@" &
  running=$((running + 1))
  if [ "$running" -ge 2 ]; then
    wait -n || true
    running=$((running - 1))
  fi
done
wait
failed=()
for exe in "${executables[@]}"; do
  log="$exe.shuffle.log"
  if [ ! -e "$log.failed" ]; then
    echo "$(basename "$exe"): $(grep -m1 -o "seed of [0-9]*" "$log" || true), passed"
  else
    failed+=("$exe")
    grep -E "seed of|^\[  FAILED  \]|Failure" "$log" | head -n 20 || tail -n 15 "$log"
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "failed in a shuffled run: ${failed[*]} (logs beside them, *.shuffle.log)"
  exit 1
fi
