#!/usr/bin/env bash
# The page in headless Chromium against the simulated device: tessaline-cli serve on a
# T054-P of tessaline-sim, driven by page-test.cjs (puppeteer-core with the system's
# Chromium). puppeteer-core is installed from npm into the build folder, never into the
# checkout; the screenshots go to BUILD/web-browser-test/screenshots.
# Exits 77 (skipped) when Chromium, node or npm is missing.
#   tests/web/browser/run-browser-test.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
chromium=$(command -v chromium || command -v chromium-browser || true)
[ -n "$chromium" ] || { echo "SKIP: chromium is not installed (scripts/deps.sh installs it)"; exit 77; }
command -v node >/dev/null || { echo "SKIP: node is not installed (scripts/deps.sh installs it)"; exit 77; }
command -v npm >/dev/null || { echo "SKIP: npm is not installed (scripts/deps.sh installs it)"; exit 77; }

work=$build/web-browser-test
modules=$work/node
if [ ! -d "$modules/node_modules/puppeteer-core" ]; then
  mkdir -p "$modules"
  # Bounded, so that an unreachable registry skips the test instead of using up its time.
  (cd "$modules" && timeout 150 npm install --no-audit --no-fund --silent --fetch-retries=1 \
    --fetch-timeout=30000 --prefix "$modules" puppeteer-core@24 >/dev/null) ||
    { echo "SKIP: puppeteer-core could not be installed from npm"; exit 77; }
fi

scratch=$(mktemp -d)
sim_pid= serve_pid=
cleanup() {
  [ -n "$serve_pid" ] && kill "$serve_pid" 2>/dev/null && wait "$serve_pid" 2>/dev/null
  [ -n "$sim_pid" ] && kill "$sim_pid" 2>/dev/null && wait "$sim_pid" 2>/dev/null
  rm -rf "$scratch"
}
trap cleanup EXIT

wait_for_line() {  # FILE PATTERN
  for _ in $(seq 100); do
    grep -q "$2" "$1" 2>/dev/null && return 0
    sleep 0.1
  done
  echo "no '$2' in $1:" >&2; cat "$1" >&2; return 1
}

"$build/sim/tessaline-sim" --model T054-P >"$scratch/sim.out" 2>&1 &
sim_pid=$!
wait_for_line "$scratch/sim.out" /
pty=$(head -n 1 "$scratch/sim.out")

# A copy of the program of its own: its settings file lies beside it, in the scratch folder.
mkdir "$scratch/bin"
cp "$build/src/cli/tessaline-cli" "$scratch/bin/"
"$scratch/bin/tessaline-cli" serve --device "$pty" --no-browser >"$scratch/serve.out" 2>&1 &
serve_pid=$!
wait_for_line "$scratch/serve.out" "served at"
url=$(grep -o 'http://[^ ]*' "$scratch/serve.out" | head -n 1)

mkdir -p "$work/screenshots"
NODE_PATH="$modules/node_modules" CHROMIUM="$chromium" \
  node "$here/page-test.cjs" "$url" "$work/screenshots"
