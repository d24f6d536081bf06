# engine_module(NAME DEPS ...): the library engine_NAME built from src/engine/NAME/*.cpp.
# Includes are rooted at src/ ("engine/core/Scene.h").
set(SPIRITPOD_ENGINE_MODULES "" CACHE INTERNAL "")

function(folder_library target dir)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*.cpp)
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${target} PUBLIC ${ARG_DEPS})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${target} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

function(engine_module name)
  folder_library(engine_${name} src/engine/${name} ${ARGN})
  set(SPIRITPOD_ENGINE_MODULES ${SPIRITPOD_ENGINE_MODULES} engine_${name} CACHE INTERNAL "")
endfunction()
