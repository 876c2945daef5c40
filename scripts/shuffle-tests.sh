#!/usr/bin/env bash
# Runs every test executable of a build (default build/) whole, with its tests in a random
# order, to show that no test depends on another having run before it. The seed of each
# run is printed; repeat one with --gtest_random_seed=SEED.
#   scripts/shuffle-tests.sh [build folder] [extra gtest options...]
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build}; shift || true
export QT_QPA_PLATFORM=offscreen
failed=()
for exe in "$dir"/tests/*/*_tests; do
  [ -x "$exe" ] || continue
  log="$exe.shuffle.log"
  if "$exe" --gtest_shuffle --gtest_color=no "$@" >"$log" 2>&1; then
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
