#!/usr/bin/env bash
# The pictures of the user guide: the real window under Xvfb against the simulated device,
# driven through each state by the tour program (tests/gui/tour), a page of each kind of
# commissioning report, and the command line's output set as an image. Writes the guide's PNGs, cropped to what is on the screen, into
# the folder given, e.g. docs/images to renew the guide's pictures; nothing else is
# written outside a scratch folder.
#   scripts/screenshots.sh OUTPUT_FOLDER [BUILD_FOLDER]
set -euo pipefail
[ $# -ge 1 ] || { echo "usage: scripts/screenshots.sh OUTPUT_FOLDER [BUILD_FOLDER]" >&2; exit 64; }
mkdir -p "$1"
out=$(cd "$1" && pwd)
cd "$(dirname "$0")/.."
build=${2:-build}
cmake --build "$build" --target gui_tour tessaline-sim tessaline-cli -j2 >/dev/null
tour=$PWD/$build/tests/gui/gui_tour
sim=$PWD/$build/sim/tessaline-sim
cli=$PWD/$build/src/cli/tessaline-cli

scratch=$(mktemp -d "${TMPDIR:-/tmp}/tessaline-shots.XXXXXX")
simulator=
stop_simulator() {
  if [ -n "$simulator" ]; then kill "$simulator" 2>/dev/null; wait "$simulator" 2>/dev/null || true; fi
  simulator=
}
trap 'stop_simulator; rm -rf "$scratch"' EXIT

# start_simulator ARGS...: a simulated device (or bus) on a pseudo-terminal; sets $pty.
start_simulator() {
  stop_simulator
  : >"$scratch/port"
  "$sim" "$@" >"$scratch/port" &
  simulator=$!
  for _ in $(seq 100); do [ -s "$scratch/port" ] && break; sleep 0.1; done
  pty=$(head -n 1 "$scratch/port")
  [ -n "$pty" ] || { echo "the simulated device did not start" >&2; exit 1; }
}

# run_tour NAME [TOUR ARGS...]: a fresh settings folder whose settings file selects the
# simulated device as COM200, then the tour; its shots land in $scratch/NAME.
run_tour() {
  local name=$1; shift
  local settings=$scratch/$name-settings
  mkdir -p "$settings/logs"
  printf '[Ports]\r\nCOM200=%s\r\n[Modbus]\r\nPort=COM200\r\n[Logs]\r\nFolder=%s\r\n' \
    "$pty" "$settings/logs" >"$settings/tessaline.ini"
  xvfb-run -a -s "-screen 0 1280x800x24" "$tour" "$scratch/$name" "$settings" "$@" >/dev/null
}

# take SHOT NAME: a shot of the tour as the guide's picture NAME.png, without the empty
# screen around the windows.
take() {
  convert "$scratch/$1.png" -trim +repage "$out/$2.png"
  echo "$out/$2.png"
}

start_simulator --model T054-P-QD --datalog
run_tour main
start_simulator --model T054-P-QD --address 17
run_tour diagnostics diagnostics
# The commissioning picture shows each device's time: the devices answer at the pace of
# their 9600 baud line.
start_simulator --model T054-P-QD --devices 3 --wire-time
"$cli" read-config --device "$pty" --out "$scratch/bus.cvc" --log-folder "$scratch" >/dev/null
run_tour commission commission "$scratch/bus.cvc" 1-3

take main/splash start-splash
take main/home home
take main/port-setup connect-port-setup
take main/device-ConfigurationSheet connect
take main/device-TotalSheet read-device
take main/write-1-edited edit
take main/write-3-done write
take main/safe-4-show-changes write-show-changes
take main/T054-P-QD-save-export files-save
take main/safe-9-restore-backup files-restore-backup
take main/device-runtime-monitor runtime
take main/log-readout log-readout
take main/log-chart log-chart
take diagnostics/find-device-found find-device
take diagnostics/traffic-monitor traffic-monitor
take diagnostics/register-reader register-reader
take commission/commission-done commission
take main/about about

# The main window in the browser: the page test's shot after a read (headless Chromium).
bash tests/web/browser/run-browser-test.sh "$build" >/dev/null
convert "$build/web-browser-test/screenshots/02-read.png" -trim +repage "$out/browser.png"
echo "$out/browser.png"

# The commissioning reports, one page of each kind as a reader sees it: a device's report
# after a write (its changes), a device's report after a read, and a configuration file's
# report without a device. The command line runs from a copy in the scratch folder, so
# that its backups and settings stay there.
report_page() {  # report_page PDF PAGE NAME
  pdftoppm -png -r 70 -f "$2" -l "$2" -singlefile "$scratch/reports/$1" "$scratch/$3"
  convert "$scratch/$3.png" -bordercolor '#A0A0A0' -border 1 "$out/$3.png"
  echo "$out/$3.png"
}
mkdir -p "$scratch/reports"
cp "$cli" "$scratch/reports/tessaline-cli"
start_simulator --model T054-P-QD --serial 12345
(
  cd "$scratch/reports"
  fields=(--technician "A. Tech" --site "Plant 7")
  ./tessaline-cli read-config --device "$pty" --out pump-7.cvc >/dev/null
  sed -e 's/^TAG  *=.*/TAG            =4711\r/' -e 's/^BRIGHTNESS *=.*/BRIGHTNESS     =3\r/' \
    pump-7.cvc >pump-7-new.cvc
  ./tessaline-cli write-config --device "$pty" --in pump-7-new.cvc --report write.pdf \
    "${fields[@]}" >/dev/null
  ./tessaline-cli report --device "$pty" --out device.pdf "${fields[@]}" >/dev/null
  ./tessaline-cli report --file pump-7-new.cvc --out file.pdf "${fields[@]}" >/dev/null
) 2>/dev/null
report_page write.pdf "$(pdfinfo "$scratch/reports/write.pdf" | awk '/^Pages:/ {print $2}')" \
  report-write
report_page device.pdf 1 report-device
report_page file.pdf 1 report-file

# The command line: a read of the simulated device, as a terminal shows it.
start_simulator --model T054-P-QD --serial 12345
{
  echo "\$ tessaline-cli read-config --device $pty --out pump-7.cvc"
  (cd "$scratch" && "$cli" read-config --device "$pty" --out pump-7.cvc 2>&1) || true
  echo "\$ tessaline-cli runtime --device $pty"
  (cd "$scratch" && "$cli" runtime --device "$pty" 2>&1) || true
} >"$scratch/terminal.txt"
convert -background '#1E1E1E' -fill '#E6E6E6' -font DejaVu-Sans-Mono -pointsize 14 \
  -bordercolor '#1E1E1E' -border 12 label:"$(sed 's/%/%%/g' "$scratch/terminal.txt")" \
  "$out/command-line.png"
echo "$out/command-line.png"
