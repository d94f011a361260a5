# layers.cmake - the program's layers, lowest first, and the layers each
# one builds on.
#
# Read by the build, which makes one library per layer linking only the
# layers it builds on, and by the include check of the test suite
# (tests/layers/). A layer may include its own headers and those of every
# layer below it, directly or through another layer; nothing above it and
# nothing beside it. Calls that must go upward go through framework/hooks.h.
set(ZOZ_LAYERS media framework sequencer scores game app)
set(ZOZ_LAYER_USES_media "")
set(ZOZ_LAYER_USES_framework media)
set(ZOZ_LAYER_USES_sequencer framework)
set(ZOZ_LAYER_USES_scores framework)
set(ZOZ_LAYER_USES_game framework)
set(ZOZ_LAYER_USES_app sequencer scores game)

# Sets `out` to every layer `layer` may include: itself and all it builds
# on, directly or not.
function(zoz_layers_reachable layer out)
  set(reachable ${layer})
  set(pending ${ZOZ_LAYER_USES_${layer}})
  while(pending)
    list(POP_FRONT pending next)
    if(NOT next IN_LIST reachable)
      list(APPEND reachable ${next})
      list(APPEND pending ${ZOZ_LAYER_USES_${next}})
    endif()
  endwhile()
  set(${out} ${reachable} PARENT_SCOPE)
endfunction()
