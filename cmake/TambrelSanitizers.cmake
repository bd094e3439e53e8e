# Sanitizer and fuzzer instrumentation for the whole tree, set once here so that the libraries,
# the tests and the fuzz harnesses of one build folder agree.
#
# TAMBREL_SANITIZERS: a -fsanitize list ("address,undefined"); every finding stops the program
# (no recovery), so a test that trips one fails.
# TAMBREL_BUILD_FUZZERS: also instruments everything for libFuzzer's coverage without linking
# its main, so the test programs of the same folder still run as usual; only the harnesses
# under fuzz/ link -fsanitize=fuzzer.
if(TAMBREL_SANITIZERS)
  add_compile_options(-fsanitize=${TAMBREL_SANITIZERS} -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=${TAMBREL_SANITIZERS})
endif()

if(TAMBREL_BUILD_FUZZERS)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "TAMBREL_BUILD_FUZZERS needs clang (libFuzzer); this is ${CMAKE_CXX_COMPILER_ID}")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link)
  # clang 14 cannot lay out the function-type check's prefix data beside the coverage tables
  # ("Cannot represent a difference across sections"); the rest of UBSan stays.
  if(TAMBREL_SANITIZERS MATCHES "undefined")
    add_compile_options(-fno-sanitize=function)
  endif()
endif()
