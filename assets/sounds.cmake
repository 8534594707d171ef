# The sound effects, voices and music of the free asset set, made by soundgen
# into the game's data folder; remade only when the generator or its sources
# change.
file(GLOB_RECURSE SOUND_SOURCES CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/assets/sounds/*.txt
  ${CMAKE_SOURCE_DIR}/tools/soundgen/*.cpp
  ${CMAKE_SOURCE_DIR}/tools/soundgen/*.h
  ${CMAKE_SOURCE_DIR}/foundation/da_writer.*)
set(SOUND_OUTPUTS ${VELKARI_GAME_DIR}/dat/zq01.dat ${VELKARI_GAME_DIR}/dat/zq02.dat)
foreach(track RANGE 0 11)
  string(LENGTH "${track}" digits)
  if(digits EQUAL 1)
    set(track "0${track}")
  endif()
  list(APPEND SOUND_OUTPUTS ${VELKARI_GAME_DIR}/dat/zqbgm${track}.ogg)
endforeach()
add_custom_command(
  OUTPUT ${SOUND_OUTPUTS}
  COMMAND soundgen --sources ${CMAKE_SOURCE_DIR}/assets/sounds
          --out ${VELKARI_GAME_DIR}/dat --work ${CMAKE_BINARY_DIR}/soundgen-work
  DEPENDS ${SOUND_SOURCES}
  COMMENT "Making the sound effects, voices and music"
  VERBATIM)
add_custom_target(sounds ALL DEPENDS ${SOUND_OUTPUTS})
add_dependencies(sounds soundgen)
