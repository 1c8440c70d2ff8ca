# The JVM host (library vomjvm): code that needs no JVM does not link it, and nothing links libjvm, which is
# opened at run time. The JDK is pinned to 17: JAVA_HOME when set, else the JDK of the javac on PATH.
# Without a JDK 17 a build without the JVM goes on without the bridge; a build with it stops.
function(vorn_no_jdk reason)
  if(VORN_WITH_JVM)
    message(FATAL_ERROR "${reason}")
  endif()
  message(STATUS "${reason}: the Java bridge is left out")
endfunction()

if(NOT VORN_JDK_HOME)
  if(DEFINED ENV{JAVA_HOME} AND NOT "$ENV{JAVA_HOME}" STREQUAL "")
    set(jdk_home "$ENV{JAVA_HOME}")
  else()
    find_program(path_javac javac)
    if(NOT path_javac)
      vorn_no_jdk("No javac on PATH and no JAVA_HOME: the JVM host needs JDK 17")
      return()
    endif()
    file(REAL_PATH "${path_javac}" real_javac)
    get_filename_component(jdk_bin "${real_javac}" DIRECTORY)
    get_filename_component(jdk_home "${jdk_bin}" DIRECTORY)
  endif()
  execute_process(COMMAND "${jdk_home}/bin/javac" -version OUTPUT_VARIABLE javac_out ERROR_VARIABLE javac_out
                  RESULT_VARIABLE javac_rc)
  string(STRIP "${javac_out}" javac_out)
  if(NOT javac_rc EQUAL 0 OR NOT javac_out MATCHES "javac 17[.]")
    vorn_no_jdk("The JDK at ${jdk_home} is not JDK 17 (${javac_out}); set JAVA_HOME to a JDK 17")
    return()
  endif()
  set(VORN_JDK_HOME "${jdk_home}" CACHE PATH "JDK 17 used to build and host the Java windowing library")
endif()
set(VORN_JAVAC "${VORN_JDK_HOME}/bin/javac" CACHE FILEPATH "javac of the pinned JDK")
message(STATUS "JDK 17: ${VORN_JDK_HOME}")

file(GLOB vomjvm_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/jvm/*.cpp)
add_library(vomjvm STATIC ${vomjvm_sources})
target_include_directories(vomjvm PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/include
  ${VORN_JDK_HOME}/include ${VORN_JDK_HOME}/include/linux)
target_compile_definitions(vomjvm PRIVATE VORN_BUILD_JDK_HOME="${VORN_JDK_HOME}")
target_link_libraries(vomjvm PUBLIC vomos ${CMAKE_DL_LIBS})

# The class-data archive of the desktop classes: the JDK found here dumps the JDK classes that the client
# loads up to its first form (jvm/desktop.classlist) into vornpg.jsa next to the programs, where the JVM
# host looks for it; without it, or with an archive another JDK made, the JVM starts without one. The list
# comes from runs of bench_startup on a display with JAVA_TOOL_OPTIONS=-XX:DumpLoadedClassList=<file>,
# less the lines that name the client's own classes (vornkit), which it defines itself from its library
# and the JVM cannot archive.
set(vorn_class_list ${CMAKE_CURRENT_SOURCE_DIR}/jvm/desktop.classlist)
set(vorn_class_archive ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/vornpg.jsa)
add_custom_command(OUTPUT ${vorn_class_archive}
  COMMAND ${CMAKE_COMMAND} -E env --unset=CLASSPATH --unset=JAVA_TOOL_OPTIONS --unset=JDK_JAVA_OPTIONS
          ${VORN_JDK_HOME}/bin/java -Xshare:dump -XX:SharedClassListFile=${vorn_class_list}
          -XX:SharedArchiveFile=${vorn_class_archive} -Xlog:cds=error -Xlog:cds+map=off
  DEPENDS ${vorn_class_list}
  COMMENT "Dumping the class-data archive vornpg.jsa"
  VERBATIM)
add_custom_target(vornpg_class_archive ALL DEPENDS ${vorn_class_archive})
