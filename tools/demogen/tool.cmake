# The pilots and the recording form a library that the tests use too; the
# tool itself is its command line.
add_library(autopilot STATIC
  ${CMAKE_SOURCE_DIR}/tools/demogen/autopilot.cpp
  ${CMAKE_SOURCE_DIR}/tools/demogen/pilot_support.cpp
  ${CMAKE_SOURCE_DIR}/tools/demogen/search_pilot.cpp
  ${CMAKE_SOURCE_DIR}/tools/demogen/pilot_game.cpp)
target_link_libraries(autopilot PUBLIC velkari replaycheck_core)
set_property(TARGET demogen PROPERTY SOURCES ${CMAKE_SOURCE_DIR}/tools/demogen/demogen_main.cpp)
target_link_libraries(demogen PRIVATE autopilot)
