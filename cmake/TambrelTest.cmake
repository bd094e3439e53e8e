find_package(GTest REQUIRED)
include(GoogleTest)

# tambrel_add_test(name source... [LIBS lib...])
# One test program; CTest sees every case through gtest_discover_tests.
function(tambrel_add_test name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  add_executable(${name} ${ARG_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE tambrel_test_support GTest::gtest GTest::gmock GTest::gtest_main ${ARG_LIBS})
  tambrel_warnings(${name})
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    PROPERTIES ENVIRONMENT "TAMBREL_ASSETS=${TAMBREL_ASSET_DIR}"
    DISCOVERY_TIMEOUT 60)
endfunction()
