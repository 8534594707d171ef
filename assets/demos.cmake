# The three demo replays dat/zqdemo0.rpy to zqdemo2.rpy are kept in
# assets/demos/, made by the search pilot (tools/demogen/remake-corpus.sh)
# and remade only on purpose; the build copies them into the game's dat/.
set(DEMO_SOURCE_DIR ${CMAKE_SOURCE_DIR}/assets/demos)
set(DEMO_DIR ${VELKARI_GAME_DIR}/dat)
set(DEMO_REPLAYS)
foreach(n 0 1 2)
  set(source ${DEMO_SOURCE_DIR}/zqdemo${n}.rpy)
  if(EXISTS ${source})
    add_custom_command(
      OUTPUT ${DEMO_DIR}/zqdemo${n}.rpy
      COMMAND ${CMAKE_COMMAND} -E make_directory ${DEMO_DIR}
      COMMAND ${CMAKE_COMMAND} -E copy ${source} ${DEMO_DIR}/zqdemo${n}.rpy
      DEPENDS ${source}
      COMMENT "Copying demo replay ${n}"
      VERBATIM)
    list(APPEND DEMO_REPLAYS ${DEMO_DIR}/zqdemo${n}.rpy)
  endif()
endforeach()
add_custom_target(demos ALL DEPENDS ${DEMO_REPLAYS})
