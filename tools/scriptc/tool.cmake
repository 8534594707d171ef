# The script compiler links nothing of the game (the game library needs its
# output), so it drops the library the tool loop gave it.
set_property(TARGET scriptc PROPERTY LINK_LIBRARIES "")
target_include_directories(scriptc PRIVATE ${CMAKE_SOURCE_DIR})

file(GLOB STAGE_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/core/stage/area*.txt)
list(SORT STAGE_SOURCES)
set(STAGE_NAME_HEADERS
  ${CMAKE_SOURCE_DIR}/base/game_state.h
  ${CMAKE_SOURCE_DIR}/core/enemy/enemy_kind.h)
set(STAGE_SCRIPT_DATA ${CMAKE_BINARY_DIR}/generated/stage_script_data.inc)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/generated)

add_custom_command(
  OUTPUT ${STAGE_SCRIPT_DATA}
  COMMAND scriptc ${STAGE_SCRIPT_DATA} --names ${STAGE_NAME_HEADERS} --sources ${STAGE_SOURCES}
  DEPENDS scriptc ${STAGE_SOURCES} ${STAGE_NAME_HEADERS}
  COMMENT "Compiling the stage script"
  VERBATIM)
# Listed among the stage layer's sources, so the layer waits for it and
# rebuilds when a stage source changes.
target_sources(velkari_core_stage PRIVATE ${STAGE_SCRIPT_DATA})
