#!/usr/bin/env bash
# The game in the browser. Builds the page into build-web/ (tambrel.html, .js, .wasm, .data)
# with Debian's emscripten, then serves it with the maker's server under /play/ and prints the
# address to open. With --build-only it stops after the build.
#   bash scripts/web.sh [--build-only] [--port N]
set -euo pipefail
cd "$(dirname "$0")/.."

build_only=0
port=8765
while (($#)); do
  case "$1" in
    --build-only) build_only=1 ;;
    --port) port="$2"; shift ;;
    *) echo "usage: bash scripts/web.sh [--build-only] [--port N]" >&2; exit 2 ;;
  esac
  shift
done

for tool in emcmake emcc; do
  command -v "$tool" >/dev/null || { echo "web.sh: $tool is missing; run scripts/setup.sh" >&2; exit 1; }
done
bullet_dir="$(ls -d "$PWD"/.web-sources/bullet-*/ 2>/dev/null | head -n 1 || true)"
[ -n "$bullet_dir" ] || { echo "web.sh: Bullet's source is missing; run scripts/setup.sh" >&2; exit 1; }
jobs="${TAMBREL_JOBS:-$(nproc)}"
# Emscripten's JavaScript optimiser needs Debian's node modules (node-acorn), which a node
# from elsewhere does not look for by itself.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"

# The font atlases are baked by a native tool, built on its own.
cmake -S . -B build-web/host -DCMAKE_BUILD_TYPE=Release -DTAMBREL_BUILD_TESTS=OFF -DTAMBREL_BUILD_BENCH=OFF \
  -DTAMBREL_BUILD_DESKTOP=OFF >/dev/null
cmake --build build-web/host -j"$jobs" --target tambrel-font-atlas

emcmake cmake -S . -B build-web/page -DCMAKE_BUILD_TYPE=Release \
  -DTAMBREL_WEB_BULLET_DIR="${bullet_dir%/}" \
  -DTAMBREL_FONT_ATLAS_TOOL="$PWD/build-web/host/app/tools/tambrel-font-atlas" >/dev/null
cmake --build build-web/page -j"$jobs" --target tambrel
for file in tambrel.html tambrel.js tambrel.wasm tambrel.data; do
  cp -p "build-web/page/$file" "build-web/$file"
done
echo "The page is in build-web/: $(du -ch build-web/tambrel.{html,js,wasm,data} | tail -n 1 | cut -f1) in all"
((build_only)) && exit 0

# The maker's server serves the page and the game's services from one address.
source scripts/build-folder.sh
configure_build_folder
cmake --build build -j"$jobs" --target tambrel-server
echo "Open http://127.0.0.1:$port/play/ in a browser (Ctrl+C stops the server)"
exec build/server/tambrel-server --port "$port" --page "$PWD/build-web"
