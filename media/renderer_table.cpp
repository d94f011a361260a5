// renderer_table.cpp - the renderers by name.
#include "media/backend.h"

namespace media {
const std::vector<RendererEntry>& RendererTable() {
  static const std::vector<RendererEntry> table;
  return table;
}
}  // namespace media
