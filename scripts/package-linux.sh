#!/usr/bin/env bash
# The Debian package of a build folder: made by CPack, checked by lintian (what it still
# finds is explained in docs/packaging.md; an error fails), unpacked into a throw-away
# root with dpkg -x and the installed programs checked there.
#   scripts/package-linux.sh BUILD_FOLDER OUTPUT_FOLDER
set -euo pipefail
cd "$(dirname "$0")/.."
build=$1 out=$2
scratch=$(mktemp -d "${TMPDIR:-/tmp}/tessaline-deb.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

(cd "$build" && cpack -G DEB -B "$scratch/cpack" >/dev/null)
deb=$(ls "$scratch"/cpack/*.deb)
cp "$deb" "$out/"
deb=$out/$(basename "$deb")
echo "$deb"
dpkg-deb --field "$deb" Depends

# lintian: errors fail; the remaining warnings and notes are listed in docs/packaging.md.
lintian --tag-display-limit 0 --suppress-tags-from-file packaging/lintian-explained \
  "$deb" | tee "$scratch/lintian.txt"
if grep -q "^E:" "$scratch/lintian.txt"; then
  echo "lintian found errors" >&2
  exit 1
fi

dpkg -x "$deb" "$scratch/root"
tests/package/check-installed.sh "$scratch/root/usr" "$scratch"
