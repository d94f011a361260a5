// handles.cpp - handle numbering shared by every kind of media object.
#include "media/handles.h"

#include <unordered_map>

namespace media {
namespace {
// The counter starts at 1 and only grows, so 0 is never issued and a released number is never
// issued again; the map holds only handles not yet released.
struct HandleRegistry {
  int next = 1;
  std::unordered_map<int, HandleKind> kinds;
};
HandleRegistry& Registry() {
  static HandleRegistry registry;
  return registry;
}
}  // namespace

int NewHandle(HandleKind kind) {
  HandleRegistry& r = Registry();
  const int handle = r.next++;
  r.kinds[handle] = kind;
  return handle;
}

HandleKind KindOfHandle(int handle) {
  const HandleRegistry& r = Registry();
  const auto it = r.kinds.find(handle);
  // Both a released handle and one never issued resolve to kNone.
  return it == r.kinds.end() ? HandleKind::kNone : it->second;
}

void ReleaseHandle(int handle) { Registry().kinds.erase(handle); }
}  // namespace media
