# The picture pack dat/zq00.dat, drawn by picgen from its sources and the catalogue.
# It is remade only when picgen (its sources) or the picture sources change.
if(TARGET picgen)
  file(GLOB PICTURE_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/pictures/*)
  set(PICTURE_PACK ${VELKARI_GAME_DIR}/dat/zq00.dat)
  add_custom_command(
    OUTPUT ${PICTURE_PACK}
    COMMAND picgen
      --catalogue ${CMAKE_SOURCE_DIR}/assets/catalogue-pictures.md
      --stage ${CMAKE_BINARY_DIR}/picgen-stage
      --pack ${PICTURE_PACK}
      --sheets ${CMAKE_BINARY_DIR}/contact-sheets
    DEPENDS picgen ${CMAKE_SOURCE_DIR}/assets/catalogue-pictures.md ${PICTURE_SOURCES}
    COMMENT "Drawing the pictures (dat/zq00.dat)"
    VERBATIM)
  add_custom_target(pictures ALL DEPENDS ${PICTURE_PACK})
endif()
