#!/usr/bin/env bash
# `cmake --install` into a throw-away folder, then the checks of an installed tree.
#   tests/package/install-test.sh BUILD_DIR
set -euo pipefail
build=$1
scratch=$(mktemp -d "${TMPDIR:-/tmp}/tessaline-install.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
cmake --install "$build" --prefix "$scratch/usr" >/dev/null
"$(dirname "$0")/check-installed.sh" "$scratch/usr" "$scratch"
