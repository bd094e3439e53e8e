#!/usr/bin/env bash
# Builds the Debian package from the build folder that test.sh builds and tests (see
# build-folder.sh: Debian's optimisation and hardening flags, programs in /usr/games); after
# test.sh it only packs. CPack packs the install into build/tambrel_<version>_<arch>.deb; the
# package's library dependencies are found by dpkg-shlibdeps from the programs.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/build-folder.sh
jobs="${TAMBREL_JOBS:-$(nproc)}"
configure_build_folder
cmake --build "$BUILD_FOLDER" -j"$jobs"
rm -f "$BUILD_FOLDER"/tambrel_*.deb
(cd "$BUILD_FOLDER" && cpack -G DEB)
echo "$BUILD_FOLDER/$(ls "$BUILD_FOLDER" | grep '^tambrel_.*\.deb$')"
