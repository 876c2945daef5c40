#!/usr/bin/env bash
# Fails when a C++ file of the project is not formatted as .clang-format says, and lists
# the files. Fix them with: clang-format -i FILE...
set -euo pipefail
cd "$(dirname "$0")/.."
command -v clang-format >/dev/null || scripts/deps.sh
unformatted=$(git ls-files -z '*.cpp' '*.h' |
  xargs -0 clang-format --dry-run --Werror 2>&1 | grep -oP '^[^:\s]+(?=:\d+:\d+: error)' | sort -u || true)
if [ -n "$unformatted" ]; then
  echo "not formatted as .clang-format says:"
  echo "$unformatted" | sed 's/^/  /'
  exit 1
fi
echo "formatting: every C++ file as .clang-format says"
