# Sourced by sanitize.sh and fuzz.sh: the one clang build folder they share, configured the same
# way by both so that neither rebuilds what the other built.
#
# Everything is built with clang, AddressSanitizer and UndefinedBehaviorSanitizer (no recovery)
# and libFuzzer's coverage instrumentation; the test programs link as usual, the harnesses
# under fuzz/ link libFuzzer. -O1 -g1 keeps the build and the run affordable on a small machine
# while stack traces still name files and lines; precompiled common headers and lld take about
# a quarter off the build. Benchmarks are left out: they measure speed, which sanitizers distort.

SANITIZER_FOLDER="${TAMBREL_SANITIZER_FOLDER:-build-sanitize}"

configure_sanitizer_folder() {
  CC=clang CXX=clang++ cmake -S . -B "$SANITIZER_FOLDER" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" \
    -DCMAKE_EXE_LINKER_FLAGS="-fuse-ld=lld" \
    -DTAMBREL_SANITIZERS=address,undefined \
    -DTAMBREL_BUILD_FUZZERS=ON \
    -DTAMBREL_PRECOMPILE_HEADERS=ALL \
    -DTAMBREL_BUILD_BENCH=OFF >/dev/null
}

# Every finding stops the program with a report; leaks are checked at exit, and only the
# system libraries' own are suppressed (scripts/lsan.supp says why for each).
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:halt_on_error=1:detect_stack_use_after_return=1:strict_init_order=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$PWD/scripts/lsan.supp:print_suppressions=0}"
