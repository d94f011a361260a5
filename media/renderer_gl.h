// renderer_gl.h - the OpenGL 1.x renderer ("OpenGL" in the settings).
#pragma once
#include <memory>

#include "media/backend.h"

namespace media {
std::unique_ptr<Renderer> CreateGlRenderer();
}
