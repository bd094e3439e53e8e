find_package(GTest REQUIRED)
include(GoogleTest)

# tambrel_add_test(name source... [LIBS lib...] [LABELS label...])
# One test program; CTest sees every case through gtest_discover_tests, with the labels given
# (ctest -L / -LE chooses by them).
function(tambrel_add_test name)
  cmake_parse_arguments(ARG "" "" "LIBS;LABELS" ${ARGN})
  set(labels)
  if(ARG_LABELS)
    set(labels LABELS "${ARG_LABELS}")
  endif()
  add_executable(${name} ${ARG_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE tambrel_test_support GTest::gtest GTest::gmock GTest::gtest_main ${ARG_LIBS})
  tambrel_warnings(${name})
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    # A test that forgets to set its own data folder writes under the build tree, never into
    # the home folder of whoever runs the suite.
    PROPERTIES ENVIRONMENT "TAMBREL_ASSETS=${TAMBREL_ASSET_DIR};XDG_DATA_HOME=${CMAKE_BINARY_DIR}/test-home" ${labels}
    DISCOVERY_TIMEOUT 60)
endfunction()
