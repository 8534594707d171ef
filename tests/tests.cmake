# Unit and headless tests: one GoogleTest executable over tests/*.cpp.
find_package(GTest REQUIRED)
include(GoogleTest)
file(GLOB TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/*.cpp)
# The promises the game-loop fuzz target checks are tested here too.
list(APPEND TEST_SOURCES ${CMAKE_SOURCE_DIR}/tests/fuzz/support/world_checks.cpp)
if(TEST_SOURCES)
  add_executable(velkari_tests ${TEST_SOURCES})
  target_link_libraries(velkari_tests PRIVATE velkari GTest::gtest GTest::gtest_main)
  # The kit's tests make PNG pictures and Ogg Vorbis files of their own.
  pkg_check_modules(VORBISENC REQUIRED IMPORTED_TARGET vorbisenc vorbis ogg)
  target_link_libraries(velkari_tests PRIVATE PkgConfig::MEDIA PkgConfig::VORBISENC)
  target_compile_definitions(velkari_tests PRIVATE
    VELKARI_TEST_OUT="${CMAKE_BINARY_DIR}/test-out"
    VELKARI_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    VELKARI_GAME_DIR="${VELKARI_GAME_DIR}")
  file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/test-out)
  # The start-up tests run the built game itself.
  if(TARGET zolve64)
    add_dependencies(velkari_tests zolve64)
  endif()
  if(TARGET dapack)
    target_compile_definitions(velkari_tests PRIVATE VELKARI_DAPACK="$<TARGET_FILE:dapack>")
  endif()
  # Every tool under tools/, built first, as "name=path,name=path" for the
  # tests that run them as commands.
  set(toolPaths "")
  foreach(dir ${TOOL_DIRS})
    get_filename_component(toolName ${dir} NAME)
    if(TARGET ${toolName})
      list(APPEND toolPaths "${toolName}=$<TARGET_FILE:${toolName}>")
      add_dependencies(velkari_tests ${toolName})
    endif()
  endforeach()
  string(REPLACE ";" "," toolPaths "${toolPaths}")
  target_compile_definitions(velkari_tests PRIVATE VELKARI_TOOLS="${toolPaths}")
  # The tools whose workings the tests drive: their libraries.
  foreach(toolLibrary replaycheck_core autopilot)
    if(TARGET ${toolLibrary})
      target_link_libraries(velkari_tests PRIVATE ${toolLibrary})
    endif()
  endforeach()
  gtest_discover_tests(velkari_tests WORKING_DIRECTORY ${CMAKE_BINARY_DIR} DISCOVERY_TIMEOUT 60)
endif()

# Fuzz targets: tests/fuzz/*.cpp, each its own libFuzzer binary (clang only),
# with what they share from tests/fuzz/support/. They find the corpus
# replays under the source folder, wherever they are run.
if(VELKARI_FUZZ)
  file(GLOB FUZZ_SUPPORT_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/fuzz/support/*.cpp)
  add_library(fuzz_support STATIC ${FUZZ_SUPPORT_SOURCES} ${CMAKE_SOURCE_DIR}/tests/disk_tree.cpp)
  # Worlds saved for the game-loop target are kept compressed.
  pkg_check_modules(LZ4 REQUIRED IMPORTED_TARGET liblz4)
  target_link_libraries(fuzz_support PUBLIC velkari replaycheck_core PkgConfig::LZ4)
  # The harness itself is no part of the coverage the fuzzer steers by.
  target_compile_options(fuzz_support PRIVATE -fno-sanitize=fuzzer-no-link)
  function(add_fuzz_binary name src)
    add_executable(${name} ${src})
    target_link_libraries(${name} PRIVATE velkari fuzz_support)
    target_compile_definitions(${name} PRIVATE VELKARI_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  endfunction()
  file(GLOB FUZZ_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/fuzz/*.cpp)
  foreach(src ${FUZZ_SOURCES})
    get_filename_component(name ${src} NAME_WE)
    add_fuzz_binary(${name} ${src})
  endforeach()
  # Not run by CI: the edges that playing the corpus reaches, measured with
  # the targets' instrumentation.
  add_fuzz_binary(corpus_play ${CMAKE_SOURCE_DIR}/tests/fuzz/measure/corpus_play.cpp)
endif()

# Every corpus replay and demo plays as its trace (FILE.trace beside
# FILE.rpy, remade on purpose only, by tools/replaycheck/remake-traces.sh):
# a change of play, of a sound asked for or of a drawn pass fails here with
# the first pass that departs, and a replay without a trace fails too.
if(TARGET replaycheck)
  file(GLOB TRACED_REPLAYS CONFIGURE_DEPENDS
    ${CMAKE_SOURCE_DIR}/tests/corpus/*.rpy ${CMAKE_SOURCE_DIR}/assets/demos/*.rpy)
  foreach(replay ${TRACED_REPLAYS})
    get_filename_component(name ${replay} NAME_WE)
    add_test(NAME trace.${name} COMMAND replaycheck --check-trace ${replay})
  endforeach()
endif()
