# Sourced by test.sh, package.sh, play.sh, server.sh and web.sh: the one GCC build folder,
# build/, that they share, configured the same way by all so that none rebuilds what another
# built.
#
# It is the build the Debian package is made from: optimised as Debian builds (-O2), with
# Debian's hardening flags, laid out as Debian lays out games (programs in /usr/games), and
# without debugging information, which nearly doubles what the test programs cost to compile.
# The test programs share one precompiled copy of the standard, JSON and GoogleTest headers;
# the libraries and programs compile without it, so that a missing include still fails here.
# For a debugger, configure a folder of your own with -DCMAKE_BUILD_TYPE=RelWithDebInfo.

BUILD_FOLDER="${TAMBREL_BUILD_FOLDER:-build}"

configure_build_folder() {
  cmake -S . -B "$BUILD_FOLDER" \
    -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
    -DCMAKE_CXX_FLAGS="-D_FORTIFY_SOURCE=2 -fstack-protector-strong -fstack-clash-protection" \
    -DCMAKE_EXE_LINKER_FLAGS="-Wl,-z,relro -Wl,-z,now" \
    -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_INSTALL_BINDIR=games \
    -DTAMBREL_PRECOMPILE_HEADERS=TESTS >/dev/null
}
