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
  # A test program's own code carries line tables only, which its failures' stack traces need, and compiles a
  # fifth faster than with full debug information; the libraries it tests keep theirs.
  target_compile_options(${name} PRIVATE $<$<CONFIG:RelWithDebInfo>:-g1>)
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
