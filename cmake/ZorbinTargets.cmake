# Shared compile settings for every target of the project.
add_library(zorbin_warnings INTERFACE)
target_compile_options(zorbin_warnings INTERFACE -Wall -Wextra)
if(ZORBIN_WERROR)
  target_compile_options(zorbin_warnings INTERFACE -Werror)
endif()

# zorbin_module(NAME DIR [DEPS ...] [PRIVATE_DEPS ...])
# One static library per engine/game folder; sources are every .cpp in the folder (recursive
# folders are modules of their own, except detail/, which holds the module's internals), so
# adding a class needs no build edit.
function(zorbin_module name)
  cmake_parse_arguments(M "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/detail/*.cpp")
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}")
    target_link_libraries(${name} PUBLIC ${M_DEPS} PRIVATE zorbin_warnings ${M_PRIVATE_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${PROJECT_SOURCE_DIR}")
    target_link_libraries(${name} INTERFACE ${M_DEPS})
  endif()
endfunction()

# zorbin_test_dir(NAME DIR LIBS...): one GoogleTest binary from every *.cpp under DIR.
function(zorbin_test_dir name dir)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${dir}/*.cpp")
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${ARGN} zorbin_test_support GTest::gtest GTest::gmock zorbin_warnings)
  gtest_discover_tests(${name} WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}" DISCOVERY_TIMEOUT 60
                       PROPERTIES ENVIRONMENT "ZORBIN_CONTENT_DIR=${PROJECT_SOURCE_DIR}/content")
endfunction()
