# The shipped packs of words, data/pacchetti/<pack>/, are each laid out beside
# the program and installed as a plain folder of pictures with its lingua.txt
# and CREDITS.txt. A pack's folder may hold a word list, parole.txt, in place
# of pictures (one word a line; a line starting with # is a comment): the
# pictures of data/immagini with those words are then laid out in its place,
# so the repository keeps one copy of each.

# The pictures that the word list of the pack folder `pack` names, into `out`;
# empty without a list. A word without a picture stops with an error.
function(quiravo_pack_pictures pack out)
  set(pictures "")
  if(EXISTS "${pack}/parole.txt")
    get_filename_component(data "${pack}/../.." ABSOLUTE)
    file(STRINGS "${pack}/parole.txt" words REGEX "^[^#]" ENCODING UTF-8)
    foreach(word IN LISTS words)
      string(STRIP "${word}" word)
      set(picture "${data}/immagini/${word}.jpg")
      if(NOT EXISTS "${picture}")
        message(FATAL_ERROR "${pack}/parole.txt: no picture ${picture}")
      endif()
      list(APPEND pictures "${picture}")
    endforeach()
  endif()
  set(${out} "${pictures}" PARENT_SCOPE)
endfunction()

# The pack folders in `data` (the source's data folder), into `out`.
function(quiravo_packs data out)
  file(GLOB entries LIST_DIRECTORIES true "${data}/pacchetti/*")
  set(packs "")
  foreach(entry IN LISTS entries)
    if(IS_DIRECTORY "${entry}")
      list(APPEND packs "${entry}")
    endif()
  endforeach()
  set(${out} "${packs}" PARENT_SCOPE)
endfunction()
