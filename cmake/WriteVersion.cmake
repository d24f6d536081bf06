# Run at every build (cmake -P): writes OUTPUT, a header with the project's version and, in a git
# checkout, the commit, and touches it only when that text changes so nothing rebuilds for nothing.
set(commit "")
find_package(Git QUIET)
if(GIT_FOUND)
  execute_process(COMMAND ${GIT_EXECUTABLE} rev-parse --short=12 HEAD WORKING_DIRECTORY ${SOURCE_DIR}
                  OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    set(commit "")
  endif()
endif()
file(WRITE ${OUTPUT}.tmp
     "#pragma once\n// Written by cmake/WriteVersion.cmake at build time.\n"
     "#define SPIRITPOD_VERSION \"${VERSION}\"\n#define SPIRITPOD_COMMIT \"${commit}\"\n")
file(COPY_FILE ${OUTPUT}.tmp ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.tmp)
