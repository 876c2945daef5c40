#!/usr/bin/env bash
# Configures and builds into the folder given (default build/), with extra CMake options.
# TESSALINE_WERROR=ON in the environment makes every warning an error (CI sets it).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/ccache.sh
dir=${1:-build}; shift || true
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTESSALINE_WERROR="${TESSALINE_WERROR:-OFF}" "$@" >/dev/null
cmake --build "$dir" -j2
