# Precompiled headers for a build folder that is made from scratch each time (the folders of
# CI). The standard library, JSON and GoogleTest headers are most of what each source file
# costs to compile; every test program takes the test support library's precompiled copy of
# them (which adds GoogleTest), and with ALL every library gets its own copy too. Other
# programs are a source file or two and are left as they are.
#
# Off in the everyday build, so that a missing include still fails there; TESTS keeps that
# check for the game's own code.
set(TAMBREL_COMMON_HEADERS
  <algorithm> <chrono> <filesystem> <functional> <map> <memory> <optional> <string> <string_view>
  <unordered_map> <utility> <vector> <nlohmann/json.hpp>)
set(TAMBREL_TEST_HEADERS ${TAMBREL_COMMON_HEADERS} <gtest/gtest.h> <gmock/gmock.h>)

# GCC 12 reports its false positives about bounds, overlaps and overflows from inside the
# standard library and GoogleTest once their code comes in through a precompiled header
# rather than as system headers; they stay warnings there instead of stopping the build.
set(TAMBREL_PCH_WORKAROUNDS "")
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  set(TAMBREL_PCH_WORKAROUNDS -Wno-error=array-bounds -Wno-error=restrict -Wno-error=stringop-overflow)
endif()

# GCC uses a precompiled header only where the same macros are defined as when it was made.
# A test program that links a pkg-config module with compile flags of its own (SDL2 defines
# _REENTRANT) therefore precompiles its own copy under GCC instead of sharing the common one.
function(tambrel_needs_own_pch target out)
  set(own FALSE)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    get_target_property(links ${target} LINK_LIBRARIES)
    # The module's imported target is seen only in its own folder; its flags are in the cache.
    foreach(link IN LISTS links)
      if(link MATCHES "^PkgConfig::(.+)$")
        if(${CMAKE_MATCH_1}_CFLAGS_OTHER)
          set(own TRUE)
        endif()
      endif()
    endforeach()
  endif()
  set(${out} ${own} PARENT_SCOPE)
endfunction()

function(tambrel_precompile_folder folder scope)
  get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    get_target_property(links ${target} LINK_LIBRARIES)
    if(target STREQUAL "tambrel_test_support")
      continue()
    elseif(type STREQUAL "EXECUTABLE" AND "GTest::gtest" IN_LIST links)
      tambrel_needs_own_pch(${target} own)
      if(own)
        target_precompile_headers(${target} PRIVATE ${TAMBREL_TEST_HEADERS})
      else()
        target_precompile_headers(${target} REUSE_FROM tambrel_test_support)
      endif()
      target_compile_options(${target} PRIVATE ${TAMBREL_PCH_WORKAROUNDS})
    elseif(type STREQUAL "STATIC_LIBRARY" AND scope STREQUAL "ALL")
      target_precompile_headers(${target} PRIVATE ${TAMBREL_COMMON_HEADERS})
      target_compile_options(${target} PRIVATE ${TAMBREL_PCH_WORKAROUNDS})
    endif()
  endforeach()
  get_property(subfolders DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
  foreach(subfolder IN LISTS subfolders)
    tambrel_precompile_folder(${subfolder} ${scope})
  endforeach()
endfunction()

# tambrel_precompile_headers(TESTS|ALL): call once every target is defined.
function(tambrel_precompile_headers scope)
  if(NOT scope MATCHES "^(TESTS|ALL)$")
    message(FATAL_ERROR "TAMBREL_PRECOMPILE_HEADERS is OFF, TESTS or ALL, not '${scope}'")
  endif()
  if(TARGET tambrel_test_support)
    target_precompile_headers(tambrel_test_support PRIVATE ${TAMBREL_TEST_HEADERS})
    target_compile_options(tambrel_test_support PRIVATE ${TAMBREL_PCH_WORKAROUNDS})
  endif()
  tambrel_precompile_folder(${PROJECT_SOURCE_DIR} ${scope})
endfunction()
