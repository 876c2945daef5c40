#!/usr/bin/env bash
# Builds the link's, the simulated device's, the device operations', the command line's and
# the browser page's (binder and server) tests with clang's ThreadSanitizer into build-tsan/
# (only those executables and what they link) and runs them. Every report fails the run;
# .ci/tsan.supp holds the suppressions, each with its reason.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/ccache.sh
targets=(link_tests sim_tests device_tests cli_tests web_tests web_server_tests)
CC=clang CXX=clang++ cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTESSALINE_TSAN=ON -DTESSALINE_GUI=OFF -DTESSALINE_BENCH=OFF >/dev/null
cmake --build build-tsan --target "${targets[@]}" -j2
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$PWD/.ci/tsan.supp"
for target in "${targets[@]}"; do
  exe=$(find build-tsan/tests -name "$target" -type f -perm -u+x | head -n 1)
  echo "== $target"
  "$exe" --gtest_color=no --gtest_brief=1
done
