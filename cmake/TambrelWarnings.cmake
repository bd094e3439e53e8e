# Warnings as errors on our own targets only; third-party headers come in as SYSTEM.
#
# GCC 12 reports overlapping copies inside std::string's own code once it inlines deeply (-O3,
# the Release build), on plain `"." + name + ...` concatenations: a known false positive of
# that compiler (GCC bug 105329). -Wrestrict is off for GCC 12 alone; every other warning stays
# an error in every build.
set(TAMBREL_COMPILER_WORKAROUNDS "")
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
   AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  list(APPEND TAMBREL_COMPILER_WORKAROUNDS -Wno-restrict)
endif()

function(tambrel_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror
    # Definition structs are filled with designated initialisers; unnamed fields keep defaults.
    -Wno-missing-field-initializers
    ${TAMBREL_COMPILER_WORKAROUNDS})
endfunction()
