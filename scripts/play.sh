#!/usr/bin/env bash
# Builds Tambrel and starts the game: the desktop window when a display is there, otherwise a
# short headless demo run that prints what happened.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target tambrel-sim $( [ -f app/tambrel/main.cpp ] && echo tambrel )
if [ -x build/app/tambrel/tambrel ] && [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec build/app/tambrel/tambrel "$@"
fi
echo "No window available: playing a headless demo run (see docs/driver.md)."
exec build/app/sim/tambrel-sim --quiet docs/demo.script
