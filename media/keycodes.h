// keycodes.h - the key numbers the input functions use, and their names.
//
// Owns: named constants for the keyboard codes (Windows virtual-key numbers,
// 0-255) and the one table of display names for them, which KeyName and
// the input script both read.
// Needs: nothing.
#pragma once

#include <string>

inline constexpr int kKeyBackspace = 8;
inline constexpr int kKeyTab = 9;
inline constexpr int kKeyClear = 12;
inline constexpr int kKeyReturn = 13;
inline constexpr int kKeyShift = 16;
inline constexpr int kKeyControl = 17;
inline constexpr int kKeyAlt = 18;
inline constexpr int kKeyPause = 19;
inline constexpr int kKeyCapsLock = 20;
inline constexpr int kKeyEscape = 27;
inline constexpr int kKeySpace = 32;
inline constexpr int kKeyPageUp = 33;
inline constexpr int kKeyPageDown = 34;
inline constexpr int kKeyEnd = 35;
inline constexpr int kKeyHome = 36;
inline constexpr int kKeyLeft = 37;
inline constexpr int kKeyUp = 38;
inline constexpr int kKeyRight = 39;
inline constexpr int kKeyDown = 40;
inline constexpr int kKeyPrint = 42;
inline constexpr int kKeyInsert = 45;
inline constexpr int kKeyDelete = 46;
inline constexpr int kKey0 = 48;  // kKey0 + n for digit n
inline constexpr int kKeyA = 65;  // kKeyA + n for the n-th letter
inline constexpr int kKeyC = 67;
inline constexpr int kKeyV = 86;
inline constexpr int kKeyX = 88;
inline constexpr int kKeyZ = 90;
inline constexpr int kKeySysLeft = 91;
inline constexpr int kKeySysRight = 92;
inline constexpr int kKeyNumpad0 = 96;  // kKeyNumpad0 + n
inline constexpr int kKeyMultiply = 106;
inline constexpr int kKeyAdd = 107;
inline constexpr int kKeySubtract = 109;
inline constexpr int kKeyDecimal = 110;
inline constexpr int kKeyDivide = 111;
inline constexpr int kKeyF1 = 112;  // kKeyF1 + n - 1 for Fn, up to F12
inline constexpr int kKeyF4 = 115;
inline constexpr int kKeyF11 = 122;
inline constexpr int kKeyF12 = 123;
inline constexpr int kKeyNumLock = 144;
inline constexpr int kKeyScrollLock = 145;
inline constexpr int kKeyLShift = 160;
inline constexpr int kKeyRShift = 161;
inline constexpr int kKeyLControl = 162;
inline constexpr int kKeyRControl = 163;
inline constexpr int kKeyLAlt = 164;
inline constexpr int kKeyRAlt = 165;
inline constexpr int kKeyMute = 173;
inline constexpr int kKeyVolumeDown = 174;
inline constexpr int kKeyVolumeUp = 175;
inline constexpr int kKeySemicolon = 186;
inline constexpr int kKeyEquals = 187;
inline constexpr int kKeyComma = 188;
inline constexpr int kKeyMinus = 189;
inline constexpr int kKeyPeriod = 190;
inline constexpr int kKeySlash = 191;
inline constexpr int kKeyGrave = 192;  // the key left of 1 on US boards
inline constexpr int kKeyLeftBracket = 219;
inline constexpr int kKeyBackslash = 220;
inline constexpr int kKeyRightBracket = 221;
inline constexpr int kKeyApostrophe = 222;
inline constexpr int kKeyOem8 = 223;
inline constexpr int kKeyOem102 = 226;  // the extra key beside left Shift

inline constexpr int kKeyCount = 256;

// The display name of a keyboard or mouse-button code (1-255), or nullptr
// when the code has no fixed name.
const char* VirtualKeyName(int code);
// The code whose name is `name` (case-insensitive, exact spelling otherwise);
// where the main keys and the number pad share a name, the main key wins;
// otherwise the lower code. 0 when no code has it.
int VirtualKeyFromName(const std::string& name);
