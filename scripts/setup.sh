#!/usr/bin/env bash
# Installs every Debian package Tambrel needs to build, test and run.
# Safe to run again: packages already present are left as they are.
set -euo pipefail

packages=(
  build-essential cmake pkg-config git
  libgtest-dev libgmock-dev libbenchmark-dev
  libsqlite3-dev nlohmann-json3-dev libbullet-dev
  libcurl4-openssl-dev libcpp-httplib-dev libssl-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libgl-dev libgles-dev libopenal-dev libopenal1
  fonts-dejavu-core xvfb xauth x11-utils
  sox python3
  desktop-file-utils appstream lintian
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if ((${#missing[@]})); then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -q
  $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
