# The picture pack dat/zq00.dat, drawn by picgen from its sources and the catalogue.
# It is remade only when the generator's sources, the cut table, the pack writer or the
# picture sources change (picgen is built first, but relinking it alone, as any change
# to the game library does, leaves the pack as it is).
if(TARGET picgen)
  file(GLOB PICTURE_SOURCES CONFIGURE_DEPENDS
    ${CMAKE_SOURCE_DIR}/assets/pictures/*
    ${CMAKE_SOURCE_DIR}/tools/picgen/*
    ${CMAKE_SOURCE_DIR}/foundation/sprite_cut_table.*
    ${CMAKE_SOURCE_DIR}/foundation/da_writer.*)
  set(PICTURE_PACK ${VELKARI_GAME_DIR}/dat/zq00.dat)
  add_custom_command(
    OUTPUT ${PICTURE_PACK}
    COMMAND picgen
      --catalogue ${CMAKE_SOURCE_DIR}/assets/catalogue-pictures.md
      --stage ${CMAKE_BINARY_DIR}/picgen-stage
      --pack ${PICTURE_PACK}
      --sheets ${CMAKE_BINARY_DIR}/contact-sheets
    DEPENDS ${CMAKE_SOURCE_DIR}/assets/catalogue-pictures.md ${PICTURE_SOURCES}
    COMMENT "Drawing the pictures (dat/zq00.dat)"
    VERBATIM)
  add_custom_target(pictures ALL DEPENDS ${PICTURE_PACK})
endif()
