#!/usr/bin/env bash
# Installs every Debian package Tambrel needs to build, test and run.
# Safe to run again: packages already present are left as they are.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  build-essential cmake pkg-config git
  libgtest-dev libgmock-dev libbenchmark-dev
  libsqlite3-dev nlohmann-json3-dev libbullet-dev
  libcurl4-openssl-dev libcpp-httplib-dev libssl-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libgl-dev libgles-dev libopenal-dev libopenal1
  fonts-dejavu-core xvfb xauth x11-utils
  sox python3
  desktop-file-utils appstream lintian
  emscripten chromium libstb-dev dpkg-dev
  clang libclang-rt-dev llvm lld
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
if ((${#missing[@]})); then
  $SUDO apt-get update -q
  $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# The browser build compiles Bullet from Debian's source package: the matching deb-src line is
# added once, and the source is unpacked under .web-sources/ (kept out of git).
bullet_dir="$(ls -d .web-sources/bullet-*/ 2>/dev/null | head -n 1 || true)"
if [ -z "$bullet_dir" ]; then
  if ! grep -rqs '^Types:.*deb-src' /etc/apt/sources.list.d/ && ! grep -qs '^deb-src' /etc/apt/sources.list; then
    # The same mirrors as the binary packages come from.
    if [ -f /etc/apt/sources.list.d/debian.sources ]; then
      sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
        $SUDO tee /etc/apt/sources.list.d/tambrel-src.sources >/dev/null
    else
      grep '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' |
        $SUDO tee /etc/apt/sources.list.d/tambrel-src.list >/dev/null
    fi
    $SUDO apt-get update -q
  fi
  mkdir -p .web-sources
  # A source list added earlier may not have been read yet.
  (cd .web-sources && apt-get source -q bullet) || {
    $SUDO apt-get update -q
    (cd .web-sources && apt-get source -q bullet)
  }
fi
