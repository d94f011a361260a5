// handles.h - the integer handles the program holds for media objects.
//
// Owns: one counter for every kind of object, so a handle names exactly one
// object of exactly one kind for the life of the process (handles are never
// reused). Resolving a handle of another kind yields no object.
// Needs: nothing.
#pragma once

enum class HandleKind : int { kNone, kImage, kFont, kSound, kChannel, kStream };

namespace media {
int NewHandle(HandleKind kind);
HandleKind KindOfHandle(int handle);
void ReleaseHandle(int handle);  // the handle then resolves to none
}  // namespace media
