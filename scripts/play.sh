#!/usr/bin/env bash
# Builds Tambrel and starts the game: the desktop window when a display is there (with the
# maker's local server beside it, so the game is online), otherwise a short headless demo run
# that prints what happened.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/build-folder.sh
configure_build_folder
cmake --build build -j"$(nproc)" --target tambrel-sim tambrel-server $( [ -f app/tambrel/main.cpp ] && echo tambrel )
if [ -x build/app/tambrel/tambrel ] && [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  server=""
  # Another server (or TAMBREL_SERVER) already serves the game: leave it be.
  if [ -z "${TAMBREL_SERVER:-}" ] && ! (exec 3<>/dev/tcp/127.0.0.1/8765) 2>/dev/null; then
    build/server/tambrel-server >/dev/null &
    server=$!
    trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null || true' EXIT
    for _ in $(seq 50); do (exec 3<>/dev/tcp/127.0.0.1/8765) 2>/dev/null && break; sleep 0.1; done
  fi
  build/app/tambrel/tambrel "$@"
  exit
fi
echo "No window available: playing a headless demo run (see docs/driver.md)."
exec build/app/sim/tambrel-sim --quiet docs/demo.script
