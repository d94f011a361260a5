// Up into the shell, and a library only media/ may use.
#include "framework/pause.h"
#include "media/media.h"
#include "app/controls.h"
#include <GL/gl.h>
