// The shell may include every layer.
#include "app/title.h"
#include "framework/hooks.h"
#include "game/play.h"
#include "media/media.h"
#include "scores/panel.h"
#include "sequencer/song.h"
