# Every folder of tests/ that holds .cpp files becomes one GoogleTest program, named after its path
# (tests/engine/core -> test_engine_core), linked to the library of the mirrored source folder.
find_package(GTest REQUIRED)
include(GoogleTest)

set(SPIRITPOD_TEST_DATA ${PROJECT_SOURCE_DIR}/tests/data)

function(spiritpod_test_folder dir lib)
  file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*.cpp)
  if(NOT sources)
    return()
  endif()
  string(REPLACE "/" "_" target ${dir})
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE ${lib} GTest::gtest GTest::gtest_main GTest::gmock Threads::Threads)
  target_compile_definitions(${target} PRIVATE
    SPIRITPOD_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    SPIRITPOD_BINARY_DIR="${PROJECT_BINARY_DIR}")
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()

file(GLOB engine_test_dirs LIST_DIRECTORIES true ${PROJECT_SOURCE_DIR}/tests/engine/*)
foreach(path ${engine_test_dirs})
  if(IS_DIRECTORY ${path})
    get_filename_component(name ${path} NAME)
    if(TARGET engine_${name})
      spiritpod_test_folder(tests/engine/${name} engine_${name})
    endif()
  endif()
endforeach()

file(GLOB platform_test_dirs LIST_DIRECTORIES true ${PROJECT_SOURCE_DIR}/tests/platform/*)
foreach(path ${platform_test_dirs})
  if(IS_DIRECTORY ${path})
    get_filename_component(name ${path} NAME)
    spiritpod_test_folder(tests/platform/${name} "platform;engine")
  endif()
endforeach()

file(GLOB game_test_dirs LIST_DIRECTORIES true ${PROJECT_SOURCE_DIR}/tests/game/*)
foreach(path ${game_test_dirs})
  if(IS_DIRECTORY ${path})
    get_filename_component(name ${path} NAME)
    spiritpod_test_folder(tests/game/${name} "game;platform;engine")
  endif()
endforeach()

# Whole-program tests (driver scripts, screenshots) register themselves here.
if(EXISTS ${PROJECT_SOURCE_DIR}/tests/e2e/CMakeLists.txt)
  add_subdirectory(tests/e2e)
endif()

# The window tests open real GL contexts: Mesa's driver stays loaded so its leaks keep its name.
if(TARGET tests_engine_app)
  target_sources(tests_engine_app PRIVATE ${PROJECT_SOURCE_DIR}/tests/e2e/GlDriverPin.cpp)
  target_link_libraries(tests_engine_app PRIVATE ${CMAKE_DL_LIBS})
endif()
