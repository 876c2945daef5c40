#!/usr/bin/env bash
# Configures and builds into the folder given (default build/), with extra CMake options.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/ccache.sh
dir=${1:-build}; shift || true
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$dir" -j2
