#!/usr/bin/env bash
# Installs the Debian packages that the build, the tests and the demo need, if missing.
set -euo pipefail
# python3-serial-asyncio: pymodbus's server imports it, and Debian lists it only as recommended.
packages=(build-essential cmake ninja-build pkg-config libgtest-dev libgmock-dev
          libbenchmark-dev libcli11-dev qt6-base-dev qt6-charts-dev libqt6opengl6-dev libgl-dev
          mbpoll python3-pymodbus python3-serial-asyncio libmodbus-dev poppler-utils xvfb xauth
          imagemagick lintian desktop-file-utils appstream nsis clang clang-format libclang-rt-14-dev ccache
          libcpp-httplib-dev chromium nodejs)
# npm comes with some builds of nodejs; Debian's own nodejs needs the npm package beside it.
command -v npm >/dev/null || packages+=(npm)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
