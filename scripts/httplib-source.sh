#!/usr/bin/env bash
# Debian builds its cpp-httplib package as a shared library for this system only; the
# header it installs declares the library but does not hold it. The Windows cross build
# takes the whole single-file library from the same Debian source package (with Debian's
# patches applied) and compiles it in.
#   scripts/httplib-source.sh DIR    -> DIR/httplib.h (kept when already there)
# apt's source list, lists and cache for this live in a scratch folder; the system's apt
# configuration is left as it is.
set -euo pipefail
out=${1:?usage: scripts/httplib-source.sh DIR}
[ -s "$out/httplib.h" ] && exit 0
command -v dpkg-source >/dev/null || {
  sudo=""; [ "$(id -u)" -ne 0 ] && sudo="sudo"
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends dpkg-dev
}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
suite=$(. /etc/os-release && echo "$VERSION_CODENAME")
mkdir -p "$scratch/lists/partial" "$scratch/cache/archives/partial" "$scratch/src"
cat >"$scratch/sources.list" <<LIST
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian $suite main
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian $suite-updates main
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian-security $suite-security main
LIST
apt_options=(-o Dir::Etc::SourceList="$scratch/sources.list" -o Dir::Etc::SourceParts=/dev/null
             -o Dir::State::Lists="$scratch/lists" -o Dir::Cache="$scratch/cache"
             -o APT::Sandbox::User=root)
apt-get "${apt_options[@]}" update -qq
(cd "$scratch/src" && apt-get "${apt_options[@]}" source -qq cpp-httplib >/dev/null)
header=$(find "$scratch/src" -maxdepth 2 -name httplib.h -path '*cpp-httplib-*' | head -n 1)
[ -n "$header" ] || { echo "no httplib.h in Debian's cpp-httplib source" >&2; exit 1; }
mkdir -p "$out"
cp "$header" "$out/httplib.h"
echo "cpp-httplib for the cross build: $(grep -m1 'CPPHTTPLIB_VERSION' "$out/httplib.h")"
