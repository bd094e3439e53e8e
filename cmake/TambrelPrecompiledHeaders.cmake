# Precompiled headers for a build folder that is made from scratch each time (the sanitizer
# folder of CI). The standard library, JSON and GoogleTest headers are most of what each source
# file costs to compile there; every library gets them precompiled once, and every test program
# takes the test support library's copy, which adds GoogleTest. Other programs are a source
# file or two and are left as they are.
#
# Off in the everyday build, so that a missing include still fails there.
set(TAMBREL_COMMON_HEADERS
  <algorithm> <chrono> <filesystem> <functional> <map> <memory> <optional> <string> <string_view>
  <unordered_map> <utility> <vector> <nlohmann/json.hpp>)

function(tambrel_precompile_folder folder)
  get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    get_target_property(links ${target} LINK_LIBRARIES)
    if(target STREQUAL "tambrel_test_support")
      continue()
    elseif(type STREQUAL "EXECUTABLE" AND "GTest::gtest" IN_LIST links)
      target_precompile_headers(${target} REUSE_FROM tambrel_test_support)
    elseif(type STREQUAL "STATIC_LIBRARY")
      target_precompile_headers(${target} PRIVATE ${TAMBREL_COMMON_HEADERS})
    endif()
  endforeach()
  get_property(subfolders DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
  foreach(subfolder IN LISTS subfolders)
    tambrel_precompile_folder(${subfolder})
  endforeach()
endfunction()

# Call once every target is defined.
function(tambrel_precompile_headers)
  if(TARGET tambrel_test_support)
    target_precompile_headers(tambrel_test_support PRIVATE ${TAMBREL_COMMON_HEADERS} <gtest/gtest.h> <gmock/gmock.h>)
  endif()
  tambrel_precompile_folder(${PROJECT_SOURCE_DIR})
endfunction()
