#!/usr/bin/env bash
# Builds the local server and starts it in the foreground (Ctrl-C stops it). Arguments go to
# the server, e.g. --port 9000 or --fixed-time 31-12-2026#23:59:59; see docs/server.md.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/build-folder.sh
configure_build_folder
cmake --build build -j"$(nproc)" --target tambrel-server
exec build/server/tambrel-server "$@"
