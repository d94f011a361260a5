# check_includes.cmake - names every #include that runs up or across the
# layers.
#
#   cmake -DROOT=<source tree> -P tests/layers/check_includes.cmake
#
# Reads the #include lines of each layer folder's .h and .cpp files and
# fails, naming the file and the include, when one
#   - names a layer above its own or beside it (cmake/layers.cmake says
#     which layers each one builds on),
#   - names a folder that is no layer below it (tests/, tools/, ...),
#   - climbs out of its folder with "..", or
#   - outside media/, includes SDL, OpenGL, OpenAL, FreeType, libpng or zlib.
# The build refuses most of these already (each layer sees only its own
# include root and those below); this also catches what a compiler would
# let through, such as a header found relative to the including file.
cmake_minimum_required(VERSION 3.20)
if(NOT DEFINED ROOT)
  message(FATAL_ERROR "usage: cmake -DROOT=<source tree> -P ${CMAKE_CURRENT_LIST_FILE}")
endif()
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/layers.cmake)

set(media_only_regex
    "^<(SDL|GL/|AL/|ft2build\\.h|freetype/|png\\.h|pngconf\\.h|zlib\\.h)")
set(problems "")
foreach(layer ${ZOZ_LAYERS})
  zoz_layers_reachable(${layer} allowed)
  list(JOIN allowed ", " allowed_text)
  file(GLOB files ${ROOT}/${layer}/*.h ${ROOT}/${layer}/*.cpp)
  list(SORT files)
  foreach(file ${files})
    file(RELATIVE_PATH shown ${ROOT} ${file})
    file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include")
    foreach(line ${includes})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*" "" target "${line}")
      if(target MATCHES "^\"([^\"]*)\"")
        set(path ${CMAKE_MATCH_1})
        set(target "\"${path}\"")
        if(path MATCHES "(^|/)\\.\\.(/|$)")
          list(APPEND problems "${shown}: ${target} climbs out of ${layer}/")
        elseif(path MATCHES "^([^/]+)/")
          set(folder ${CMAKE_MATCH_1})
          if(NOT folder IN_LIST allowed)
            if(folder IN_LIST ZOZ_LAYERS)
              list(APPEND problems "${shown}: ${target} points up or across \
(${layer}/ may include ${allowed_text})")
            else()
              list(APPEND problems "${shown}: ${target} is outside the layers \
(${layer}/ may include ${allowed_text})")
            endif()
          endif()
        endif()
      elseif(NOT layer STREQUAL "media" AND target MATCHES "${media_only_regex}")
        string(REGEX REPLACE ">.*" ">" target "${target}")
        list(APPEND problems "${shown}: ${target} belongs to media/ alone")
      endif()
    endforeach()
  endforeach()
endforeach()

if(problems)
  list(LENGTH problems count)
  foreach(problem ${problems})
    message("${problem}")
  endforeach()
  message(FATAL_ERROR "${count} include(s) cross the layers")
endif()

message("Every include runs down the layers.")
