# The playback and the check form a library that the demo generator and the
# tests use too; the tool itself is its command line.
add_library(replaycheck_core STATIC ${CMAKE_SOURCE_DIR}/tools/replaycheck/replay_check.cpp
  ${CMAKE_SOURCE_DIR}/tools/replaycheck/replay_trace.cpp)
target_link_libraries(replaycheck_core PUBLIC velkari)
set_property(TARGET replaycheck PROPERTY SOURCES ${CMAKE_SOURCE_DIR}/tools/replaycheck/replaycheck_main.cpp)
target_link_libraries(replaycheck PRIVATE replaycheck_core)
