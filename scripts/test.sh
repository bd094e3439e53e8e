#!/usr/bin/env bash
# Builds Tambrel and runs the whole test suite with CTest, in the build folder that
# package.sh packs from (see build-folder.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/build-folder.sh
jobs="${TAMBREL_JOBS:-$(nproc)}"
configure_build_folder
cmake --build "$BUILD_FOLDER" -j"$jobs"
ctest --test-dir "$BUILD_FOLDER" --output-on-failure -j"$jobs" --timeout 600
