#!/usr/bin/env bash
# The Windows packages of the mingw-w64 build folder: a zip of the programs, the README
# and the guide (and an installer made with makensis when it is installed), then the zip
# unpacked and its tessaline-cli.exe run under wine: --version, and a configuration read
# from the Linux simulated device through COM200, which the wine prefix maps to the
# device's pseudo-terminal. The programs are linked statically: the check lists the DLLs
# they import, which must all be the system's own.
#   scripts/package-windows.sh BUILD_FOLDER OUTPUT_FOLDER
set -euo pipefail
cd "$(dirname "$0")/.."
build=$1 out=$2
scratch=$(mktemp -d "${TMPDIR:-/tmp}/tessaline-zip.XXXXXX")
simulator=
own_wineserver=
cleanup() {
  [ -n "$simulator" ] && { kill "$simulator" 2>/dev/null; wait "$simulator" 2>/dev/null || true; }
  [ -n "$own_wineserver" ] && { wineserver -k >/dev/null 2>&1 || true; }
  rm -rf "$scratch"
}
trap cleanup EXIT

generators=ZIP
command -v makensis >/dev/null && generators="ZIP;NSIS"
(cd "$build" && cpack -G "$generators" -B "$scratch/cpack" >/dev/null)
cp "$scratch"/cpack/*.zip "$out/"
cp "$scratch"/cpack/*.exe "$out/" 2>/dev/null || true
zip=$(ls "$out"/tessaline-*-windows-x64.zip)
echo "$zip"

mkdir -p "$scratch/unpacked" && (cd "$scratch/unpacked" && cmake -E tar xf "$zip")
exe=$(find "$scratch/unpacked" -name tessaline-cli.exe)
imports=$(x86_64-w64-mingw32-objdump -p "$exe" | sed -n 's/^\tDLL Name: //p' | tr 'A-Z' 'a-z')
echo "tessaline-cli.exe imports: $(echo $imports)"
for dll in $imports; do
  case $dll in
    kernel32.dll|advapi32.dll|ws2_32.dll|msvcrt.dll|user32.dll|shell32.dll|ole32.dll|\
    setupapi.dll|api-ms-win-*|bcrypt.dll|ntdll.dll) ;;
    *) echo "tessaline-cli.exe needs $dll, which the zip does not hold" >&2; exit 1 ;;
  esac
done

export WINEPREFIX=$PWD/$build/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY
wine=$(command -v wine || command -v wine64)
[ -d "$WINEPREFIX" ] || wineboot -i >/dev/null 2>&1
# One quiet wine server for the runs below (it reports its state on its output when it ends).
wineserver -p 30 >/dev/null 2>&1 || true
own_wineserver=1
"$wine" "$exe" --version | tr -d '\r'

build/sim/tessaline-sim --model T054-P-QD >"$scratch/port" &
simulator=$!
for _ in $(seq 100); do [ -s "$scratch/port" ] && break; sleep 0.1; done
mkdir -p "$WINEPREFIX/dosdevices"
ln -sfn "$(head -n 1 "$scratch/port")" "$WINEPREFIX/dosdevices/com200"
"$wine" "$exe" read-config --port COM200 --out "Z:$scratch/read.cvc" --log-folder "Z:$scratch"
grep -q "^ID *=T054-P-QD_010203" "$scratch/read.cvc" || {
  echo "the unpacked tessaline-cli.exe did not read the simulated device" >&2
  exit 1
}
echo "the unpacked tessaline-cli.exe read the simulated device"
