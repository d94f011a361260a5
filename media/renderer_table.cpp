// renderer_table.cpp - the renderers by their settings name, in the order
// the settings cycle through them.
//
// Owns: RendererTable().
// Needs: the three renderer factories.
#include "media/renderer_gl.h"
#include "media/renderer_sdl.h"
#include "media/renderer_software.h"

namespace media {
const std::vector<RendererEntry>& RendererTable() {
  static const std::vector<RendererEntry> table = {
      {kDriverOpenGL, CreateGlRenderer},
      {kDriverDirectX9, CreateSdlRenderer},
      {kDriverDirectX7, CreateSoftwareRenderer},
  };
  return table;
}
}  // namespace media
