# One place for the warnings of our own targets.
function(tuvelo_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
                                           -Wold-style-cast -Wcast-align -Woverloaded-virtual
                                           -Wimplicit-fallthrough)
  # GCC 12 reports overlapping copies and overflows inside libstdc++'s string and vector
  # copies at -O2/-O3 where there are none (its bugs 105329 and 106199); the warnings say
  # nothing about our code there.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-restrict -Wno-stringop-overflow)
  endif()
  if(TUVELO_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# A library target made of every source below one folder of src/.
function(tuvelo_folder_library target)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(pattern IN LISTS ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${pattern}")
  endforeach()
  if(NOT sources)
    message(FATAL_ERROR "${target}: no sources in ${CMAKE_CURRENT_SOURCE_DIR}")
  endif()
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${target} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  target_compile_definitions(${target} PRIVATE TUVELO_CONTENT_DIR="${TUVELO_CONTENT_DIR}")
  tuvelo_warnings(${target})
endfunction()

# One GoogleTest binary for the tests of one folder.
function(tuvelo_test_binary target)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${target} ${sources})
  # The code of the sound and web modules is linked in, so the tests use it without loading.
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} tuvelo_test_support GTest::gtest_main GTest::gmock
                        tuvelo_audio_module_objects tuvelo_net_module_objects)
  target_compile_definitions(${target} PRIVATE TUVELO_CONTENT_DIR="${TUVELO_CONTENT_DIR}")
  tuvelo_warnings(${target})
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()

# The code of a shared module (see src/platform/modules/Module.h) as objects, for the module
# itself and for tests that link the code directly. It is built against the game's headers but
# links none of the game's libraries: loaded into the program, it calls the program's own copy.
function(tuvelo_module_objects target)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${target} OBJECT ${ARG_SOURCES})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${target} PUBLIC ${ARG_DEPS} nlohmann_json::nlohmann_json)
  target_compile_definitions(${target} PRIVATE TUVELO_CONTENT_DIR="${TUVELO_CONTENT_DIR}")
  set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ON)
  tuvelo_warnings(${target})
endfunction()

# A module loaded by the game at run time, from the objects of tuvelo_module_objects; built
# beside the game's program, where a build tree's game looks for it.
function(tuvelo_module target)
  cmake_parse_arguments(ARG "" "" "OBJECTS" ${ARGN})
  add_library(${target} MODULE)
  target_link_libraries(${target} PRIVATE ${ARG_OBJECTS})
  set_target_properties(${target} PROPERTIES PREFIX "" LIBRARY_OUTPUT_DIRECTORY
                                             ${PROJECT_BINARY_DIR}/src/app)
endfunction()
