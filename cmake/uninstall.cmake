# cmake -DMANIFEST=<build folder>/install_manifest.txt -P uninstall.cmake
# Removes every file the last "cmake --install" of that build folder put in
# place, as its manifest lists them, then the game's own folders, lib/quiravo
# and share/doc/quiravo with what is below them, once they are empty. Shared
# folders such as share/applications stay, even when empty; so do files
# added since.
if(NOT MANIFEST)
  message(FATAL_ERROR "MANIFEST is not set")
endif()
if(NOT EXISTS "${MANIFEST}")
  message(FATAL_ERROR "Nothing to uninstall: no ${MANIFEST} (cmake --install writes it)")
endif()
# The installed names are UTF-8 (español.lng); without it, file(STRINGS)
# drops every byte past ASCII.
file(STRINGS "${MANIFEST}" files ENCODING UTF-8)
set(folders "")
foreach(f IN LISTS files)
  if(IS_SYMLINK "${f}" OR EXISTS "${f}")
    if(IS_DIRECTORY "${f}" AND NOT IS_SYMLINK "${f}")
      message(FATAL_ERROR "${f} is a folder now, not what was installed: left as it is")
    endif()
    message(STATUS "Removing ${f}")
    file(REMOVE "${f}")
  endif()
  get_filename_component(folder "${f}" DIRECTORY)
  while(folder MATCHES "/(lib|share/doc)/quiravo(/|$)")
    list(APPEND folders "${folder}")
    get_filename_component(folder "${folder}" DIRECTORY)
  endwhile()
endforeach()
# Deepest first, so that a folder's empty subfolders go before it.
list(REMOVE_DUPLICATES folders)
list(SORT folders ORDER DESCENDING)
foreach(folder IN LISTS folders)
  file(GLOB left "${folder}/*" "${folder}/.*")
  if(IS_DIRECTORY "${folder}" AND NOT left)
    file(REMOVE_RECURSE "${folder}")
  endif()
endforeach()
