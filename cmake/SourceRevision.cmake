# Writes OUTPUT, a header with the program's version and the source revision
# the build comes from (git describe of SOURCE_DIR), run at every build:
#   cmake -DSOURCE_DIR=... -DOUTPUT=... -DVERSION=... -P SourceRevision.cmake
# The header is replaced only when its text changes, so an unchanged tree
# rebuilds nothing.
execute_process(
  COMMAND git -C ${SOURCE_DIR} describe --always --dirty --tags
  OUTPUT_VARIABLE revision
  RESULT_VARIABLE failed
  OUTPUT_STRIP_TRAILING_WHITESPACE
  ERROR_QUIET)
if(failed OR revision STREQUAL "")
  set(revision "no git revision")
endif()
file(WRITE ${OUTPUT}.new
  "// Written by cmake/SourceRevision.cmake at build time.\n"
  "#pragma once\n"
  "#define VESK_PROGRAM_VERSION \"${VERSION}\"\n"
  "#define VESK_SOURCE_REVISION \"${revision}\"\n")
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)
