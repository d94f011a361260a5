// renderer_table.cpp - the renderers by their settings name, in the order
// the settings cycle through them.
//
// Owns: RendererTable().
// Needs: the renderer factories.
//
// A web page has no OpenGL 1.x (only an emulation its makers advise
// against), so there the SDL renderer comes first and is what a setting of
// "OpenGL" opens.
#ifndef __EMSCRIPTEN__
#include "media/renderer_gl.h"
#endif
#include "media/renderer_sdl.h"
#include "media/renderer_software.h"

namespace media {
const std::vector<RendererEntry>& RendererTable() {
  static const std::vector<RendererEntry> table = {
#ifndef __EMSCRIPTEN__
      {kDriverOpenGL, CreateGlRenderer},
#endif
      {kDriverDirectX9, CreateSdlRenderer},
      {kDriverDirectX7, CreateSoftwareRenderer},
  };
  return table;
}
}  // namespace media
