// renderer_sdl.h - the renderer on SDL's accelerated 2D renderer
// ("DirectX 9" in the settings).
#pragma once
#include <memory>

#include "media/backend.h"

namespace media {
std::unique_ptr<Renderer> CreateSdlRenderer();
}
