#!/usr/bin/env bash
# Checks an installed tree of Tessaline (from `cmake --install` or an unpacked .deb):
# every file in its place, the desktop entry and AppStream metadata valid, the manual page
# complete, and the installed tessaline-cli working as an installed program: it says so,
# keeps its files in the user's folder and reads a device simulated by the installed
# tessaline-sim.
#   tests/package/check-installed.sh PREFIX SCRATCH
set -euo pipefail
prefix=$1 scratch=$2
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

for file in bin/tessaline bin/tessaline-cli bin/tessaline-sim \
            share/applications/tessaline.desktop \
            share/icons/hicolor/scalable/apps/tessaline.svg \
            share/metainfo/io.github.tessaline.tessaline.metainfo.xml \
            share/man/man1/tessaline-cli.1.gz share/man/man1/tessaline-sim.1.gz \
            share/man/man1/tessaline.1.gz \
            share/doc/tessaline/README.md share/doc/tessaline/guide.md \
            share/doc/tessaline/images/home.png; do
  [ -e "$prefix/$file" ] || fail "not installed: $file"
done

desktop-file-validate "$prefix/share/applications/tessaline.desktop" || fail "desktop entry"
appstreamcli validate --no-net --pedantic \
  "$prefix/share/metainfo/io.github.tessaline.tessaline.metainfo.xml" >/dev/null ||
  fail "AppStream metadata"

cli=$prefix/bin/tessaline-cli
# The manual page: a section for every subcommand the program's usage lists, rendered
# without a warning.
man=$scratch/tessaline-cli.1
zcat "$prefix/share/man/man1/tessaline-cli.1.gz" >"$man"
commands=$("$cli" --help | sed -n 's/^  tessaline-cli \([a-z][a-z-]*\).*/\1/p' | sort -u)
[ -n "$commands" ] || fail "no subcommand found in the usage"
for command in $commands; do
  grep -qx ".SS $command" "$man" || fail "manual page lacks $command"
done
for page in tessaline-cli tessaline-sim tessaline; do
  warnings=$(zcat "$prefix/share/man/man1/$page.1.gz" | LC_ALL=C.UTF-8 MANWIDTH=80 \
             man --warnings -E UTF-8 -l - 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "manual page $page: $warnings"
done

# Installed: the settings and default files go to the user's folder, never beside the
# program, even for root.
export HOME=$scratch/home XDG_CONFIG_HOME= XDG_DATA_HOME=
mkdir -p "$HOME"
version=$("$cli" --version)
echo "$version"
grep -qx "Files: installed: $HOME/.config/tessaline" <<<"$version" || fail "--version: $version"

port_file=$scratch/simulator.port
"$prefix/bin/tessaline-sim" --model T054-P-QD >"$port_file" &
simulator=$!
trap 'kill $simulator 2>/dev/null; wait $simulator 2>/dev/null || true' EXIT
for _ in $(seq 100); do [ -s "$port_file" ] && break; sleep 0.1; done
pty=$(head -n 1 "$port_file")
if ! (cd "$scratch" && "$cli" read-config --device "$pty" --out read.cvc); then
  fail "read-config against the simulated device"
fi
grep -q "^ID *=T054-P-QD_010203" "$scratch/read.cvc" || fail "the configuration read"
ls "$HOME/.config/tessaline/"*_dft.ini >/dev/null 2>&1 ||
  fail "no default configuration file in the user's folder"
leftovers=$(find "$prefix/bin" -type f ! -name 'tessaline*' -o -name '*.ini')
[ -z "$leftovers" ] || fail "written beside the installed program: $leftovers"

[ "$failures" -eq 0 ] || exit 1
echo "installed tree checked: $prefix"
