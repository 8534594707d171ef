# The three demo replays dat/zqdemo0.rpy to zqdemo2.rpy: the pilot plays
# area 0 on the game's own code, which demogen links, so they are remade
# whenever that code changes and always play back (demogen plays each back
# before it is done).
if(TARGET demogen)
  set(DEMO_DIR ${VELKARI_GAME_DIR}/dat)
  set(DEMO_REPLAYS ${DEMO_DIR}/zqdemo0.rpy ${DEMO_DIR}/zqdemo1.rpy ${DEMO_DIR}/zqdemo2.rpy)
  add_custom_command(
    OUTPUT ${DEMO_REPLAYS}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${DEMO_DIR}
    COMMAND demogen --out ${DEMO_DIR}
    DEPENDS demogen
    WORKING_DIRECTORY ${VELKARI_GAME_DIR}
    COMMENT "Recording the demo replays"
    VERBATIM)
  add_custom_target(demos ALL DEPENDS ${DEMO_REPLAYS})
endif()
