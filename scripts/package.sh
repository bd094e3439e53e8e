#!/usr/bin/env bash
# Builds the Debian package: a Release build of the programs only (no tests, no benchmarks)
# in build/package, laid out as Debian lays out games (programs in /usr/games), packed by CPack
# into build/tambrel_<version>_<arch>.deb. The package's library dependencies are found by
# dpkg-shlibdeps from the programs. The programs are built with Debian's hardening flags.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="${JOBS:-$(nproc)}"
cmake -S . -B build/package -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_INSTALL_BINDIR=games \
  -DTAMBREL_BUILD_TESTS=OFF -DTAMBREL_BUILD_BENCH=OFF \
  -DCMAKE_CXX_FLAGS="-D_FORTIFY_SOURCE=2 -fstack-protector-strong -fstack-clash-protection" \
  -DCMAKE_EXE_LINKER_FLAGS="-Wl,-z,relro -Wl,-z,now"
cmake --build build/package -j"$jobs"
rm -f build/package/tambrel_*.deb build/tambrel_*.deb
(cd build/package && cpack -G DEB)
deb="$(ls build/package/tambrel_*.deb)"
mv "$deb" build/
echo "build/$(basename "$deb")"
