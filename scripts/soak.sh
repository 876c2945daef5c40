#!/usr/bin/env bash
# The long soak run: 10 000 transactions (or the number given) of the link against a
# faulty simulated device, RTU and ASCII, built with AddressSanitizer and
# UndefinedBehaviorSanitizer into build-sanitize/, so that a leak fails it too.
#   scripts/soak.sh [transactions] [seed]
set -euo pipefail
cd "$(dirname "$0")/.."
export TESSALINE_SOAK_TRANSACTIONS=${1:-10000}
export TESSALINE_SOAK_SEED=${2:-1}
cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTESSALINE_SANITIZE=ON -DTESSALINE_BENCH=OFF >/dev/null
cmake --build build-sanitize --target soak_tests -j2
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/.ci/lsan.supp
log=build-sanitize/soak.log
status=0
build-sanitize/tests/soak/soak_tests --gtest_color=no >"$log" 2>&1 || status=$?
grep -E "^soak|^\[ +(OK|FAILED) |Failure|ERROR" "$log" || true
[ "$status" -eq 0 ] || echo "soak failed (status $status); the whole output is in $log"
exit "$status"
