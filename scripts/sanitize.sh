#!/usr/bin/env bash
# Builds the whole project with clang, AddressSanitizer and UndefinedBehaviorSanitizer in its own
# folder (see sanitizer-folder.sh) and runs the full test suite there with leak checking on.
# Any report fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/sanitizer-folder.sh
jobs="${TAMBREL_JOBS:-$(nproc)}"
configure_sanitizer_folder
cmake --build "$SANITIZER_FOLDER" -j"$jobs"
# The window test program opens six windows on Mesa's software renderer in one process, and
# now and then the leak checker finds one 1.6 kB block from code that is no longer mapped by
# the time it looks (so no suppression can name its library). That program alone runs without
# the leak check; every other check stays on for it, and the game's own window test keeps all.
# The browser page's tests are left out: the page is built by emscripten, not by this folder,
# and the main suite runs them already.
ctest --test-dir "$SANITIZER_FOLDER" --output-on-failure -j"$jobs" --timeout 900 -E '^DesktopWindow$' -LE web
ASAN_OPTIONS="$ASAN_OPTIONS:detect_leaks=0" \
  ctest --test-dir "$SANITIZER_FOLDER" --output-on-failure --timeout 900 -R '^DesktopWindow$'
