# Shared compile settings for every target of the project.
add_library(sp_options INTERFACE)
target_compile_options(sp_options INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast
  -Wcast-align -Woverloaded-virtual -Wimplicit-fallthrough)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # GCC 12 reports false -Wrestrict positives on std::string concatenation at -O2 and above.
  target_compile_options(sp_options INTERFACE -Wno-restrict)
endif()
if(SP_WERROR)
  target_compile_options(sp_options INTERFACE -Werror)
endif()
if(SP_SANITIZE)
  target_compile_options(sp_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
    -fno-sanitize-recover=undefined)
  target_link_options(sp_options INTERFACE -fsanitize=address,undefined)
endif()

# Adds a project library with the source root on its include path.
function(sp_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${SP_SOURCE_ROOT})
  target_link_libraries(${name} PUBLIC sp_options ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
endfunction()

# Adds one GoogleTest executable registered with CTest.
function(sp_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE sp_options ${ARG_DEPS} GTest::gtest GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests/common)
  target_compile_definitions(${name} PRIVATE
    SP_TEST_DATA_DIR="${SP_DATA_DIR}" SP_TEST_ASSETS_DIR="${SP_ASSETS_DIR}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 600)
endfunction()
