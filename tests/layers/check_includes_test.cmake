# check_includes_test.cmake - the include check, run over crossing/: a small
# tree with one file per layer, some of whose includes cross the layers.
# The check must fail and name each crossing include, and only those.
#
#   cmake -P tests/layers/check_includes_test.cmake
cmake_minimum_required(VERSION 3.20)
execute_process(
  COMMAND ${CMAKE_COMMAND} -DROOT=${CMAKE_CURRENT_LIST_DIR}/crossing
          -P ${CMAKE_CURRENT_LIST_DIR}/check_includes.cmake
  RESULT_VARIABLE result
  OUTPUT_VARIABLE output
  ERROR_VARIABLE output)

set(failures "")
if(result EQUAL 0)
  list(APPEND failures "the check passed a tree whose includes cross")
endif()

set(named
  "framework/pause.cpp: \"app/controls.h\" points up or across"
  "framework/pause.cpp: <GL/gl.h> belongs to media/ alone"
  "game/play.cpp: \"scores/record.h\" points up or across"
  "scores/panel.h: \"../app/title.h\" climbs out of scores/"
  "scores/panel.h: \"tools/canvas.h\" is outside the layers")
foreach(expected ${named})
  string(FIND "${output}" "${expected}" at)
  if(at EQUAL -1)
    list(APPEND failures "not named: ${expected}")
  endif()
endforeach()

# Includes of the file's own layer and of those below it pass, as do the
# media libraries inside media/.
set(passed
  "media/sound.cpp" "sequencer/song.cpp" "app/main.cpp"
  "\"framework/hooks.h\"" "\"helper.h\"" "\"media/media.h\""
  "\"framework/state.h\"" "<string>")
foreach(unexpected ${passed})
  string(FIND "${output}" "${unexpected}" at)
  if(NOT at EQUAL -1)
    list(APPEND failures "named although it is allowed: ${unexpected}")
  endif()
endforeach()

if(failures)
  foreach(failure ${failures})
    message("${failure}")
  endforeach()
  message(FATAL_ERROR "the include check's output was:\n${output}")
endif()
message("The include check names each crossing include and only those.")
