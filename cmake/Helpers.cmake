# Small helpers so that each folder's CMakeLists.txt stays a few lines long.

# Adds the given folders: a folder with a CMakeLists.txt is added as it is (it adds its own
# children, with rc_add_children); a folder without one is searched for subfolders that have one.
function(rc_add_subdirs)
  foreach(parent IN LISTS ARGN)
    if(IS_ABSOLUTE "${parent}")
      set(dir "${parent}")
    else()
      set(dir "${CMAKE_CURRENT_SOURCE_DIR}/${parent}")
    endif()
    if(NOT IS_DIRECTORY "${dir}")
      continue()
    endif()
    if(EXISTS "${dir}/CMakeLists.txt")
      add_subdirectory("${dir}")
      continue()
    endif()
    file(GLOB children LIST_DIRECTORIES true CONFIGURE_DEPENDS "${dir}/*")
    list(SORT children)
    foreach(child IN LISTS children)
      if(IS_DIRECTORY "${child}")
        rc_add_subdirs("${child}")
      endif()
    endforeach()
  endforeach()
endfunction()

# Adds every immediate subfolder of the current folder that has a CMakeLists.txt.
function(rc_add_children)
  file(GLOB children LIST_DIRECTORIES true CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*")
  list(SORT children)
  foreach(child IN LISTS children)
    if(IS_DIRECTORY "${child}" AND EXISTS "${child}/CMakeLists.txt")
      add_subdirectory("${child}")
    endif()
  endforeach()
endfunction()

# Warnings and includes every target of ours shares.
function(rc_target_defaults target)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE "${CMAKE_SOURCE_DIR}")
    return()
  endif()
  target_include_directories(${target} PUBLIC "${CMAKE_SOURCE_DIR}")
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  if(RC_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# rc_library(NAME [DEPS lib...] [PRIVATE_DEPS lib...]): a library of the .cpp files in this folder.
function(rc_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  if(sources)
    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
  rc_target_defaults(${name})
endfunction()

# rc_test(NAME SOURCES file... DEPS lib... [LABELS label...]): a GoogleTest executable.
function(rc_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;LABELS" ${ARGN})
  if(NOT ARG_LABELS)
    set(ARG_LABELS unit)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gmock GTest::gtest_main)
  rc_target_defaults(${name})
  target_include_directories(${name} PRIVATE "${CMAKE_SOURCE_DIR}/tests")
  target_compile_definitions(${name} PRIVATE
    RC_SOURCE_DIR="${CMAKE_SOURCE_DIR}" RC_RESOURCE_DIR="${RC_RESOURCE_DIR}"
    RC_BINARY_DIR="${CMAKE_BINARY_DIR}")
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST PROPERTIES LABELS "${ARG_LABELS}")
endfunction()

# rc_bench(NAME SOURCES file... DEPS lib...): a Google Benchmark executable, also a test with the label
# "bench" that `make bench` runs alone (one at a time) for long enough that its figures are stable.
function(rc_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
  rc_target_defaults(${name})
  target_compile_definitions(${name} PRIVATE
    RC_SOURCE_DIR="${CMAKE_SOURCE_DIR}" RC_RESOURCE_DIR="${RC_RESOURCE_DIR}")
  add_test(NAME ${name} COMMAND ${name} --benchmark_min_time=1)
  set_tests_properties(${name} PROPERTIES LABELS bench)
endfunction()

# rc_fuzz(NAME SOURCES file... DEPS lib...): a libFuzzer target, built only with RC_FUZZ.
# The fuzz preset runs each briefly (see .ci/run).
function(rc_fuzz name)
  if(NOT RC_FUZZ)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  rc_target_defaults(${name})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/fuzz")
  set_property(GLOBAL APPEND PROPERTY RC_FUZZ_TARGETS ${name})
endfunction()

# rc_test_folder(NAME DEPS lib... [LABELS label...]): one GoogleTest executable of every *Test.cpp
# file in this folder (folders shared by several areas use it so that adding a test file is enough).
function(rc_test_folder name)
  cmake_parse_arguments(ARG "" "" "DEPS;LABELS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*Test.cpp")
  if(NOT sources)
    return()
  endif()
  rc_test(${name} SOURCES ${sources} DEPS ${ARG_DEPS} LABELS ${ARG_LABELS})
endfunction()
