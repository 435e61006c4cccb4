# The game reads its pictures and language files from beside the program, so
# the first build lays the shipped ones there and the build plays straight
# away. From then on they are the user's own: a build never overwrites, adds
# to or restores them. "cmake --build <dir> --target refresh-data" puts the
# shipped data back on purpose, over whatever is there.
include(${CMAKE_CURRENT_LIST_DIR}/packs.cmake)
file(GLOB QUIRAVO_LANGUAGE_FILES CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/data/lingue.txt ${PROJECT_SOURCE_DIR}/data/*.lng)
# The install rules name the packs and the pictures of their word lists: a new
# pack or word list configures again.
file(GLOB QUIRAVO_PACKS CONFIGURE_DEPENDS LIST_DIRECTORIES true ${PROJECT_SOURCE_DIR}/data/pacchetti/*)
quiravo_packs(${PROJECT_SOURCE_DIR}/data QUIRAVO_PACKS)
foreach(pack IN LISTS QUIRAVO_PACKS)
  if(EXISTS ${pack}/parole.txt)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${pack}/parole.txt)
  endif()
endforeach()
set(QUIRAVO_LAY_OUT_DATA ${PROJECT_BINARY_DIR}/lay-out-data.cmake)
configure_file(${CMAKE_CURRENT_LIST_DIR}/lay-out-data.cmake.in ${QUIRAVO_LAY_OUT_DATA} @ONLY)
add_custom_target(quiravo_data ALL
  COMMAND ${CMAKE_COMMAND} -DDEST=${PROJECT_BINARY_DIR} -P ${QUIRAVO_LAY_OUT_DATA}
  VERBATIM)
add_custom_target(refresh-data
  COMMAND ${CMAKE_COMMAND} -DDEST=${PROJECT_BINARY_DIR} -DREFRESH=ON -P ${QUIRAVO_LAY_OUT_DATA}
  VERBATIM)
