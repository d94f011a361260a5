// replay_file.h - a recorded game and its file format.
//
// Owns: Recording (everything needed to play a game again frame for frame:
// the difficulty, the layout the rules saw, every seed the game's generator
// received, and per frame the held controls and the clock reading) and the
// binary replay format (EncodeReplay, DecodeReplay). Pure functions over
// bytes, so the tests and the fuzz target use them without files.
// Needs: the standard library only.
//
// The format is described in README.md ("Replay files"). In short: the
// magic "ZDREPLAY", a 16-bit version, the file's length, a header of
// varints, the events, run-length coded controls, run-length coded clock
// steps, a state check every kReplayCheckEvery frames, and a CRC-32 of
// everything before it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

inline constexpr char kReplayMagic[8] = {'Z', 'D', 'R', 'E',
                                         'P', 'L', 'A', 'Y'};
inline constexpr int kReplayVersion = 1;
// A state hash is stored after every this many frames.
inline constexpr int kReplayCheckEvery = 60;
// Limits the reader holds a file to: a day of play, a name as long as the
// score file keeps, and the bytes read from disk.
inline constexpr uint32_t kReplayMaxFrames = 60u * 60u * 60u * 24u;
inline constexpr size_t kReplayMaxNameBytes = 256;
inline constexpr size_t kReplayMaxFileBytes = 16u << 20;

// Bits of a frame's held-controls mask: player p (1-4), control slot s
// (0 Up, 1 Left, 2 Right, 3 Down, 4 button 1, 5 button 2) is bit
// (p - 1) * 6 + s.
inline constexpr int kReplayControls[6] = {0, 3, 5, 8, 10, 11};
inline constexpr uint32_t kReplayMaskBits = (1u << 24) - 1;

// The layout the rules read: the Widescreen setting (field width) and the
// logical screen size (launch positions, gauge places).
struct ReplayLayout {
  int widescreen = 0;
  int screenWidth = 1280;
  int screenHeight = 960;
  bool operator==(const ReplayLayout&) const = default;
};

enum class ReplayEventKind : uint8_t {
  kSeed = 1,    // the game's generator reseeded (play resumed after a pause)
  kLayout = 2,  // the settings panel changed the layout mid-game
};

// Applied before the frame that follows `frame` frames of play.
struct ReplayEvent {
  uint32_t frame = 0;
  ReplayEventKind kind = ReplayEventKind::kSeed;
  int seed = 0;
  ReplayLayout layout;
  bool operator==(const ReplayEvent&) const = default;
};

struct Recording {
  // --- how the game started ---
  int difficulty = 0;
  ReplayLayout layout;
  int seed = 0;

  // --- per frame, in order ---
  std::vector<uint32_t> held;       // held-controls mask
  std::vector<int32_t> clock;       // the millisecond clock the frame read
  std::vector<ReplayEvent> events;  // by frame, in order
  // State hash after frames kReplayCheckEvery, 2 * kReplayCheckEvery, ...
  std::vector<uint32_t> checks;

  // --- how it ended ---
  int64_t score = 0;
  int health = 0;
  int endReason = 0;  // 1 health gone, 99 quit from the pause menu
  uint64_t finalHash = 0;
  // The score record it pairs with.
  std::string name;
  int64_t timestamp = 0;

  uint32_t frames() const { return static_cast<uint32_t>(held.size()); }
  bool operator==(const Recording&) const = default;
};

std::string EncodeReplay(const Recording& recording);

// Reads a replay file's bytes. On a damaged, truncated, foreign or newer
// file returns false with `error` saying which; `out` is then unspecified.
bool DecodeReplay(const std::string& bytes, Recording& out, std::string& error);

// CRC-32 (the common polynomial, reflected), as stored in the trailer.
uint32_t Crc32(const char* data, size_t size);
