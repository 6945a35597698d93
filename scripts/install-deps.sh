#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing KovaConf need,
# and only those that are missing. Runs apt-get as root (through sudo when needed).
set -euo pipefail

packages=(
  build-essential
  cmake
  ninja-build
  pkg-config
  qt6-base-dev
  qt6-base-dev-tools
  libqt6sql6-sqlite
  libsqlite3-dev
  libgl-dev
  libgtest-dev
  libgmock-dev
  googletest
  libbenchmark-dev
  libcups2-dev
  libchm-dev
  cups-daemon
  cups-client
  mdbtools-dev
  clang
  libclang-rt-14-dev
  xdg-utils
  scdoc
  file
  dpkg-dev
  desktop-file-utils
  appstream
  lintian
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done

if [ "${#missing[@]}" -eq 0 ]; then
  exit 0
fi

echo "Installing missing packages: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
