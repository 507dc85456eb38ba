# Helpers that keep the layering honest.
#
# vesk_logic_library(NAME SOURCES...) makes a static library of the plain
# C++ logic layer. Its sources see the keyer/ folder as include root
# (#include "store/clsINIManager.h"). Logic libraries must never reach Qt:
# vesk_check_logic_libraries() fails the configure step if any of them links
# a Qt target, directly or through another library, and Qt's headers are not
# on any include path unless a Qt target is linked.

set_property(GLOBAL PROPERTY VESK_LOGIC_LIBRARIES "")

function(vesk_logic_library name)
  add_library(${name} STATIC ${ARGN})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/keyer)
  set_property(GLOBAL APPEND PROPERTY VESK_LOGIC_LIBRARIES ${name})
endfunction()

function(_vesk_collect_links target out)
  set(seen ${${out}})
  if(NOT TARGET ${target})
    set(${out} ${seen} PARENT_SCOPE)
    return()
  endif()
  get_target_property(aliased ${target} ALIASED_TARGET)
  if(aliased)
    set(target ${aliased})
  endif()
  get_target_property(type ${target} TYPE)
  set(links "")
  if(NOT type STREQUAL "INTERFACE_LIBRARY")
    get_target_property(l ${target} LINK_LIBRARIES)
    if(l)
      list(APPEND links ${l})
    endif()
  endif()
  get_target_property(il ${target} INTERFACE_LINK_LIBRARIES)
  if(il)
    list(APPEND links ${il})
  endif()
  foreach(dep IN LISTS links)
    string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" dep "${dep}")
    if(NOT dep IN_LIST seen)
      list(APPEND seen ${dep})
      _vesk_collect_links(${dep} seen)
    endif()
  endforeach()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

function(vesk_check_logic_libraries)
  get_property(libs GLOBAL PROPERTY VESK_LOGIC_LIBRARIES)
  foreach(lib IN LISTS libs)
    set(all "")
    _vesk_collect_links(${lib} all)
    foreach(dep IN LISTS all)
      if(dep MATCHES "Qt[56]?::|Qt6|Qt5|libQt")
        message(FATAL_ERROR "Logic library '${lib}' links Qt ('${dep}'). "
                            "Only keyer/shell, keyer/app and digitdisplay may use Qt.")
      endif()
    endforeach()
  endforeach()
endfunction()

# The libraries below the core (store, audio, port, rig, news) and the seams in
# keyer/platform know no keyer: none of their files may include a header of
# keyer/core. Checked when the build is configured, like the Qt rule above.
function(vesk_check_lower_layers)
  foreach(dir platform store audio port rig news)
    file(GLOB_RECURSE files ${PROJECT_SOURCE_DIR}/keyer/${dir}/*.h ${PROJECT_SOURCE_DIR}/keyer/${dir}/*.cpp)
    foreach(f IN LISTS files)
      file(STRINGS ${f} hits REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]core/")
      if(hits)
        message(FATAL_ERROR "${f} includes the keyer core (${hits}); "
                            "keyer/${dir} must not know the keyer.")
      endif()
    endforeach()
  endforeach()
endfunction()

# vesk_gtest(NAME [OWN_MAIN] SOURCES ... LIBS ...) adds one GoogleTest executable,
# registered with CTest at test time so discovery never needs a display.
function(vesk_gtest name)
  cmake_parse_arguments(ARG "OWN_MAIN" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest)
  if(NOT ARG_OWN_MAIN)
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
  endif()
  target_compile_definitions(${name} PRIVATE
    VESK_SOURCE_DIR="${PROJECT_SOURCE_DIR}" VESK_BINARY_DIR="${CMAKE_BINARY_DIR}")
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST TEST_PREFIX "${name}."
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

# vesk_runtime_library(PREFIX LIBNAME) for a library the keyer opens at run
# time rather than links (found by pkg_check_modules as PREFIX): sets
# VESK_<PREFIX>_SONAME, the soname of the library the build found (what the
# program opens, so it runs with what it was built against), and
# VESK_<PREFIX>_REAL, that library's file (for the package's dependencies).
function(vesk_runtime_library prefix libname)
  find_library(VESK_${prefix}_FILE NAMES ${libname} HINTS ${${prefix}_LIBRARY_DIRS} REQUIRED)
  get_filename_component(real ${VESK_${prefix}_FILE} REALPATH)
  execute_process(COMMAND ${CMAKE_READELF} -d ${real} OUTPUT_VARIABLE dynamic ERROR_QUIET)
  if(NOT dynamic MATCHES "Library soname: \\[([^]]+)\\]")
    message(FATAL_ERROR "The soname of ${real} could not be read (readelf: '${CMAKE_READELF}')")
  endif()
  set(VESK_${prefix}_SONAME ${CMAKE_MATCH_1} CACHE INTERNAL "${libname}'s soname, opened at run time")
  set(VESK_${prefix}_REAL ${real} CACHE INTERNAL "${libname}'s file, for the package's dependencies")
endfunction()
