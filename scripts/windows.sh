#!/usr/bin/env bash
# The Windows build of the core, tessaline-cli, the simulated device's library and the
# core tests: cross-compiled with mingw-w64 into build-windows/ and every test executable
# run under wine (each executable once, whole), then tessaline-cli.exe reads the whole
# configuration of the simulated device through a COM port that wine maps to its
# pseudo-terminal, and the file must equal the one the Linux build reads. Installs the cross
# compiler and wine when they are missing (as root, or through sudo). Exits non-zero on any
# failure.
# The Linux tessaline-sim and tessaline-cli are taken from build/ (built there when missing).
#   scripts/windows.sh [--no-tests]
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

packages=(g++-mingw-w64-x86-64-posix wine wine64)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

source scripts/ccache.sh
dir=build-windows
# The page's server (tessaline-cli serve) compiles cpp-httplib from Debian's source package.
scripts/httplib-source.sh "$dir/third_party/httplib"
start=$SECONDS
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
  -DTESSALINE_HTTPLIB_DIR="$root/$dir/third_party/httplib" \
  -DTESSALINE_GUI=OFF -DTESSALINE_BENCH=OFF >/dev/null
cmake --build "$dir" -j2
echo "windows build: $((SECONDS - start)) s"
[ "${1:-}" = "--no-tests" ] && exit 0

# A private wine prefix, headless: console programs need no display. The device's
# pseudo-terminal becomes COM200 through the prefix's dosdevices.
export WINEPREFIX="$root/$dir/wine"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY
wine=$(command -v wine || command -v wine64)
simulator_pid=
serve_pid=
cleanup() {
  [ -n "$serve_pid" ] && kill "$serve_pid" 2>/dev/null
  [ -n "$simulator_pid" ] && kill "$simulator_pid" 2>/dev/null && wait "$simulator_pid" 2>/dev/null
  wineserver -k >/dev/null 2>&1 || true
}
trap cleanup EXIT
start=$SECONDS
[ -d "$WINEPREFIX" ] || wineboot -i >/dev/null 2>&1
wineserver -p 60 >/dev/null 2>&1 || true   # one quiet wine server for all the runs below
echo "wine prefix: $((SECONDS - start)) s"

cmake --build build --target tessaline-sim tessaline-cli -j2 2>/dev/null ||
  scripts/build.sh build -DTESSALINE_BENCH=OFF
first_line=$dir/simulator.port
start_simulator() {
  [ -n "$simulator_pid" ] && kill "$simulator_pid" 2>/dev/null && wait "$simulator_pid" 2>/dev/null
  : >"$first_line"
  build/sim/tessaline-sim --model T054-P-QD "$@" >"$first_line" &
  simulator_pid=$!
  for _ in $(seq 100); do
    [ -s "$first_line" ] && break
    sleep 0.1
  done
  pty=$(head -n 1 "$first_line")
  [ -n "$pty" ] || { echo "the simulated device did not start" >&2; exit 1; }
  mkdir -p "$WINEPREFIX/dosdevices"
  ln -sfn "$pty" "$WINEPREFIX/dosdevices/com200"
}

# A test executable that hangs under wine is stopped after 15 minutes (all of them take about four).
run_under_wine() {
  TESSALINE_TEST_PORT=COM200 timeout 900 "$wine" "$1" --gtest_color=no >"$2" 2>&1
}
start=$SECONDS
failed=()
passed=0 skipped=0
for exe in "$dir"/tests/*/*_tests.exe; do
  name=$(basename "$exe" .exe)
  log="$dir/tests/$name.wine.log"
  [ "$name" = sim_tests ] && start_simulator
  status=passed
  if ! run_under_wine "$exe" "$log"; then
    if grep -qE "^\[  FAILED  \]|Failure" "$log"; then
      status=FAILED
      grep -E "^\[  FAILED  \]|Failure" "$log" | head -n 20 || true
    else
      # Ended without a failed test: a crash, or wine itself. Show how it ended, and run it
      # once more to tell the two apart; a test that fails is never run again.
      echo "$name ended without a test failure; the end of its output:"
      tail -n 15 "$log" || true
      cp "$log" "$log.first"
      if run_under_wine "$exe" "$log"; then
        status="passed on a second run (first run's output in $log.first)"
      else
        status=FAILED
        tail -n 15 "$log" || true
      fi
    fi
    [ "$status" = FAILED ] && failed+=("$name")
  fi
  ran=$(grep -oP "^\[  PASSED  \] \K[0-9]+" "$log" || echo 0)
  skip=$(grep -oP "^\[  SKIPPED \] \K[0-9]+(?= tests?, listed below)" "$log" || echo 0)
  passed=$((passed + ran)); skipped=$((skipped + skip))
  echo "$name: $status ($ran passed, $skip skipped)"
done
echo "under wine: $passed tests passed, $skipped skipped, in $((SECONDS - start)) s"

# The same whole-configuration read from the same simulated device on both systems.
milliseconds() { echo $(($(date +%s%N) / 1000000)); }
start_simulator
start=$(milliseconds)
"$wine" "$dir/src/cli/tessaline-cli.exe" read-config --port COM200 --out "Z:$root/$dir/read-windows.cvc" \
  --log-folder "Z:$root/$dir"
windows_time=$(($(milliseconds) - start))
start_simulator
start=$(milliseconds)
build/src/cli/tessaline-cli read-config --device "$pty" --out "$dir/read-linux.cvc" --log-folder "$dir"
linux_time=$(($(milliseconds) - start))
echo "read-config: ${windows_time} ms under wine, ${linux_time} ms on Linux"
# The header's "Date:" line holds the time of writing.
if ! cmp -s <(grep -v "^Date:" "$dir/read-windows.cvc") <(grep -v "^Date:" "$dir/read-linux.cvc"); then
  echo "read-config under wine wrote another file than on Linux:"
  diff <(grep -v "^Date:" "$dir/read-linux.cvc") <(grep -v "^Date:" "$dir/read-windows.cvc") |
    head -n 20 || true
  failed+=(read-config)
fi
# The page's server of the Windows build, reached from this system: the page and the
# model's state with the printed token, a refusal without it.
start_simulator
"$wine" "$dir/src/cli/tessaline-cli.exe" serve --port COM200 --no-browser >"$dir/serve.out" 2>&1 &
serve_pid=$!
address=
for _ in $(seq 300); do
  address=$(grep -oE "http://127\.0\.0\.1:[0-9]+/\?token=[0-9a-f]+" "$dir/serve.out" || true)
  [ -n "$address" ] && break
  sleep 0.1
done
base=${address%%/\?token=*}
rm -f "$dir/serve.cookies"
page=$(curl -s -c "$dir/serve.cookies" -w '%{http_code}' "$address" || true)
events=$(curl -s -b "$dir/serve.cookies" "$base/events?after=0" || true)
refused=$(curl -s -o /dev/null -w '%{http_code}' "$base/" || true)
kill "$serve_pid" 2>/dev/null; wait "$serve_pid" 2>/dev/null || true
serve_pid=
if [[ -z "$address" || "$page" != *"<title>Tessaline</title>"*200 || "$events" != *HOME* ||
      "$refused" != 401 ]]; then
  echo "tessaline-cli.exe serve under wine did not serve the page as expected:"
  echo "  address: ${address:-none}; without the token: ${refused:-no answer}"
  head -n 5 "$dir/serve.out"
  failed+=(serve)
else
  echo "serve under wine: page, state and refusal as expected at ${base}"
fi
ls -l "$dir/src/cli/tessaline-cli.exe" | awk '{print "tessaline-cli.exe: " $5 " bytes"}'

if [ ${#failed[@]} -gt 0 ]; then
  echo "failed under wine: ${failed[*]} (logs in $dir/tests/*.wine.log)"
  exit 1
fi
