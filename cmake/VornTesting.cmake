# vorn_add_test(NAME SOURCES ... LIBS ... [JVM] [DISPLAY] [THREADS])
# One CTest test per GoogleTest binary. JVM tests carry the label "jvm" so that the sanitizer preset can
# leave them out; DISPLAY tests also carry "display" and run under the Xvfb that scripts/test starts, one
# at a time, since Robot clicks and keys and the focus go to whatever window is on the screen.
# THREADS tests run threads of the program and carry "threads": the ThreadSanitizer preset runs only them,
# and the target "threads_tests" builds only them.
function(vorn_add_test name)
  cmake_parse_arguments(T "JVM;DISPLAY;THREADS" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
  if(T_JVM AND NOT VORN_WITH_JVM)
    return()
  endif()
  add_executable(${name} ${T_SOURCES})
  vorn_test_code(${name})
  vorn_test_header_target(pch)
  target_precompile_headers(${name} REUSE_FROM ${pch})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main Threads::Threads)
  add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
  set(labels unit)
  if(T_JVM)
    list(APPEND labels jvm)
  endif()
  if(T_DISPLAY)
    list(APPEND labels display)
  endif()
  if(T_THREADS)
    list(APPEND labels threads)
    set_property(GLOBAL APPEND PROPERTY VORN_THREADS_TESTS ${name})
  endif()
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 120)
  endif()
  set_tests_properties(${name} PROPERTIES LABELS "${labels}" TIMEOUT ${T_TIMEOUT}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  if(T_DISPLAY)
    set_tests_properties(${name} PROPERTIES RESOURCE_LOCK display)
  endif()
  # ctest starts the costliest tests first; a fresh tree has no timings yet, so the long runs (those given a
  # timeout of their own) and the display tests, which wait for each other, are marked costly. Started last,
  # they would run alone at the end while the other processors idle.
  if(T_TIMEOUT GREATER 120)
    set_tests_properties(${name} PROPERTIES COST ${T_TIMEOUT})
  elseif(T_DISPLAY)
    set_tests_properties(${name} PROPERTIES COST 100)
  endif()
endfunction()

# The compile options of a test program's own code. It carries line tables only, which its failures' stack
# traces need, and is optimised for debugging (-Og), which compiles in 40 % less time than -O2; the libraries
# it tests keep -O2 and their full debug information.
function(vorn_test_code target)
  target_compile_options(${target} PRIVATE $<$<CONFIG:RelWithDebInfo>:-g1 -Og>)
  # ccache caches a compilation that uses a precompiled header only with these sloppinesses.
  if(VORN_CCACHE)
    set_target_properties(${target} PROPERTIES CXX_COMPILER_LAUNCHER
      "${CMAKE_COMMAND};-E;env;CCACHE_SLOPPINESS=pch_defines,time_macros;${VORN_CCACHE}")
  endif()
endfunction()

# The target whose precompiled gtest.h every test program reuses, made on first use: parsing gtest.h took a
# third of each test file's compilation. GCC takes a precompiled header only under the options it was made
# with, so the target is compiled as a test program's code is, position-independent for an executable; a
# program whose options differ fails to build (-Winvalid-pch under -Werror) instead of quietly parsing again.
function(vorn_test_header_target result)
  set(target vorn_test_pch)
  if(NOT TARGET ${target})
    # A precompiled header is made only for a target with a source of its own.
    set(source ${CMAKE_BINARY_DIR}/${target}.cpp)
    file(CONFIGURE OUTPUT ${source} CONTENT "// The precompiled gtest.h of the test programs.\n")
    add_library(${target} OBJECT ${source})
    set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE OFF)
    target_compile_options(${target} PRIVATE ${CMAKE_CXX_COMPILE_OPTIONS_PIE})
    vorn_test_code(${target})
    target_link_libraries(${target} PRIVATE GTest::gtest)
    target_precompile_headers(${target} PRIVATE <gtest/gtest.h>)
  endif()
  set(${result} ${target} PARENT_SCOPE)
endfunction()

# vorn_add_bench(NAME SOURCES ... LIBS ...)
function(vorn_add_bench name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  if(NOT benchmark_FOUND)
    return()
  endif()
  add_executable(${name} ${B_SOURCES})
  target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark benchmark::benchmark_main Threads::Threads)
endfunction()

# vorn_add_fuzz_target(NAME SOURCES ... UNDER_TEST ... [LIBS ...] [DEFINITIONS ...])
# A libFuzzer target fuzz_NAME, built with clang only when VORN_FUZZ is on (preset "fuzz"); the target
# "fuzzers" builds them all and scripts/fuzz-smoke runs each from tests/fuzz/seeds/NAME/. The libraries
# UNDER_TEST are linked and compiled with the fuzzer's coverage and the sanitizers, so that the fuzzer sees
# their branches; LIBS are linked only. Every target links the sink that keeps the program's log quiet.
set(VORN_FUZZ_FLAGS -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
set(VORN_FUZZ_INSTRUMENT -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined)
function(vorn_add_fuzz_target name)
  cmake_parse_arguments(F "" "" "SOURCES;UNDER_TEST;LIBS;DEFINITIONS" ${ARGN})
  if(NOT VORN_FUZZ)
    return()
  endif()
  add_executable(fuzz_${name} ${F_SOURCES} ${CMAKE_SOURCE_DIR}/tests/fuzz/FuzzQuietLog.cpp)
  target_compile_options(fuzz_${name} PRIVATE ${VORN_FUZZ_FLAGS})
  target_link_options(fuzz_${name} PRIVATE ${VORN_FUZZ_FLAGS})
  target_compile_definitions(fuzz_${name} PRIVATE ${F_DEFINITIONS})
  target_link_libraries(fuzz_${name} PRIVATE ${F_UNDER_TEST} ${F_LIBS} thintcp datastrm)
  foreach(lib IN LISTS F_UNDER_TEST)
    vorn_fuzz_instrument(${lib})
  endforeach()
  set_property(GLOBAL APPEND PROPERTY VORN_FUZZERS fuzz_${name})
endfunction()

# Compiles a library with the fuzzers' coverage, once however many targets test it.
function(vorn_fuzz_instrument lib)
  get_property(done GLOBAL PROPERTY VORN_FUZZ_INSTRUMENTED)
  if(lib IN_LIST done)
    return()
  endif()
  set_property(GLOBAL APPEND PROPERTY VORN_FUZZ_INSTRUMENTED ${lib})
  target_compile_options(${lib} PRIVATE ${VORN_FUZZ_INSTRUMENT})
endfunction()
