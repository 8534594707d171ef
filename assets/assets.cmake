# The free asset set: each generator's rules stand in their own file.
foreach(part pictures sounds demos)
  if(EXISTS ${CMAKE_SOURCE_DIR}/assets/${part}.cmake)
    include(${CMAKE_SOURCE_DIR}/assets/${part}.cmake)
  endif()
endforeach()
