// Across to a sibling layer.
#include "game/play.h"
#include "helper.h"
#include "framework/hooks.h"
#include "scores/record.h"  // the result
