// name_entry.h - the name entry after each game.
//
// Owns: EnterName's frame loop and the rule for which typed characters a
// name may hold.
// Needs: the media layer's typed characters and keys, the frame routine.
#pragma once

#include <string>

// Lets the player edit scores.PlayerName; returns on Enter, Escape or the
// left mouse button.
void EnterName();
// True for characters a name may hold: printable Latin-1 (codes 32-126 and
// 160-255) except "|", the score file's field separator.
bool NameCharAllowed(int code);
// One typed character applied to a name (refused characters and the length
// limit leave it unchanged).
void AppendNameChar(std::string& name, int code);
