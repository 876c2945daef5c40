#!/usr/bin/env bash
# Runs every test executable of a build (default build/) whole, with its tests in a random
# order, to show that no test depends on another having run before it. The seed of each
# run is printed; repeat one with --gtest_random_seed=SEED.
#   scripts/shuffle-tests.sh [build folder] [extra gtest options...]
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build}; shift || true
export QT_QPA_PLATFORM=offscreen
source scripts/two-at-a-time.sh
gtest_options=("$@")
shuffled_run() {
  "$1" --gtest_shuffle --gtest_color=no "${gtest_options[@]}" >"$1.shuffle.log" 2>&1
}
executables=()
for exe in "$dir"/tests/*/*_tests; do
  [ -x "$exe" ] && executables+=("$exe")
done
two_at_a_time shuffled_run "${executables[@]}"   # as ctest runs them, one per core
failed=()
for exe in "${executables[@]}"; do
  log="$exe.shuffle.log"
  if [ -z "${item_failed[$exe]:-}" ]; then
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
