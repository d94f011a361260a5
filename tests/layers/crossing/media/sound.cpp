// A media file may use the libraries it wraps.
#include <SDL.h>

#include "media/media.h"
