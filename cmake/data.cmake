# The game reads its pictures and language files from beside the program, so
# the first build lays the shipped ones there and the build plays straight
# away. From then on they are the user's own: a build never overwrites, adds
# to or restores them. "cmake --build <dir> --target refresh-data" puts the
# shipped data back on purpose, over whatever is there.
file(GLOB QUIRAVO_LANGUAGE_FILES CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/data/lingue.txt ${PROJECT_SOURCE_DIR}/data/*.lng)
set(QUIRAVO_LAY_OUT_DATA ${PROJECT_BINARY_DIR}/lay-out-data.cmake)
configure_file(${CMAKE_CURRENT_LIST_DIR}/lay-out-data.cmake.in ${QUIRAVO_LAY_OUT_DATA} @ONLY)
add_custom_target(quiravo_data ALL
  COMMAND ${CMAKE_COMMAND} -DDEST=${PROJECT_BINARY_DIR} -P ${QUIRAVO_LAY_OUT_DATA}
  VERBATIM)
add_custom_target(refresh-data
  COMMAND ${CMAKE_COMMAND} -DDEST=${PROJECT_BINARY_DIR} -DREFRESH=ON -P ${QUIRAVO_LAY_OUT_DATA}
  VERBATIM)
