#!/usr/bin/env bash
# Builds the libFuzzer targets with clang into build-fuzz/ and runs each for the given
# number of seconds (default 60), two at a time:
#   scripts/fuzz.sh [seconds] [target...]
# The seeds in fuzz/corpus/<target> are read; what a run finds goes into
# build-fuzz/corpus/<target>, so a later run starts from there. A crash, leak, failed
# check or an input running longer than 30 s (a hang; generous, for a loaded machine)
# stops that target, leaves its input in build-fuzz/artifacts/ and makes the script fail;
# each target's log is in build-fuzz/logs/.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/ccache.sh
source scripts/two-at-a-time.sh
seconds=${1:-60}; shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(ini_file_fuzz configuration_file_fuzz link_settings_fuzz
                                     link_reply_fuzz device_request_fuzz log_text_fuzz)
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTESSALINE_FUZZ=ON -DTESSALINE_GUI=OFF -DTESSALINE_BENCH=OFF >/dev/null
cmake --build build-fuzz --target fuzz_targets -j2
mkdir -p build-fuzz/logs build-fuzz/artifacts
# One target; a crash, leak, failed check or hang ends it non-zero.
fuzz_target() {
  local target=$1
  echo "== $target for ${seconds} s"
  mkdir -p "build-fuzz/corpus/$target"
  "build-fuzz/fuzz/$target" -max_total_time="$seconds" -timeout=30 -print_final_stats=1 \
    -artifact_prefix="build-fuzz/artifacts/$target-" \
    "build-fuzz/corpus/$target" "fuzz/corpus/$target" >"build-fuzz/logs/$target.log" 2>&1
}
two_at_a_time fuzz_target "${targets[@]}"
failed=()
for target in "${targets[@]}"; do
  log="build-fuzz/logs/$target.log"
  if [ -n "${item_failed[$target]:-}" ]; then
    failed+=("$target")
    tail -n 40 "$log"
  fi
  grep -E "^stat::number_of_executed_units|^#[0-9]+.*DONE" "$log" | sed "s/^/$target: /" || true
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzzing found faults in: ${failed[*]} (inputs in build-fuzz/artifacts/)"
  exit 1
fi
