# One object library per layer folder; every .cpp in the folder, or in a folder of its
# own inside it (framework/raster/, drawing/kinds/, ...), belongs to it.
function(skemlin_layer target folder)
  file(GLOB_RECURSE _src CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
  add_library(${target} OBJECT ${_src})
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
  set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ON)
endfunction()
