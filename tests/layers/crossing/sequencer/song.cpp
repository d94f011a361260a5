// Sequencer files may include the framework.
#include "sequencer/song.h"
#include "framework/state.h"
