# Instrumented builds, chosen at configure time (see CMakePresets.json).
#
# VESK_SANITIZE=ON: everything, tests included, is built with AddressSanitizer
# and UndefinedBehaviorSanitizer. Undefined behaviour aborts the program
# instead of printing a note and going on, so a test that reaches it fails.
#
# VESK_FUZZ=ON (clang only): the logic libraries are built with libFuzzer's
# coverage instrumentation next to the two sanitizers, and the fuzz targets
# of fuzz/ are added. The normal build never sees them.

option(VESK_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(VESK_FUZZ "Build the libFuzzer targets of fuzz/ (clang only)" OFF)

if(VESK_SANITIZE OR VESK_FUZZ)
  set(_vesk_sanitizers -fsanitize=address,undefined -fno-sanitize-recover=undefined
                       -fno-omit-frame-pointer)
  add_compile_options(${_vesk_sanitizers})
  add_link_options(-fsanitize=address,undefined)
endif()

if(VESK_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "VESK_FUZZ needs clang (cmake --preset fuzz).")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
