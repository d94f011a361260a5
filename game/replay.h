// replay.h - recording every game, keeping the recordings, playing them.
//
// Owns: the recorder PlayGame feeds (controls, clock, seeds and layout of
// every frame), the state hash that proves a replay matches, the replay
// files beside scores.dat (replays/, one per score record), ReplayRun (a
// recording stepped through the real rules) and the playback screens
// (watching with a "REPLAY" label, the title screen's "DEMO", and the rules
// alone at full speed).
// Needs: the rules (rules.h), their drawing (render.h), the replay format
// (replay_file.h), the frame routine, controls and the media layer's files.
#pragma once

#include <cstdint>
#include <string>

#include "game/frame_output.h"
#include "game/replay_file.h"

// --- controls and state ------------------------------------------------------

uint32_t ControlMask(const ControlInput& in);
void ApplyControlMask(uint32_t mask, ControlInput& in);

// FNV-1a over everything the rules carry from one frame to the next (score,
// the play loop's variables, grids, balls, flames, droplets, where the
// game's generator stands); the pop-ups,
// left over from earlier games, and the image handles are left out.
uint64_t GameStateHash();
inline uint32_t GameStateCheck() {
  const uint64_t h = GameStateHash();
  return static_cast<uint32_t>(h ^ (h >> 32));
}

// The layout the rules read right now.
ReplayLayout CurrentReplayLayout();

// --- recording (called by PlayGame) ----------------------------------------

// Starts a new recording of the game StartGame(seed) has just set up.
void BeginRecording(int seed);
// Before a frame's rules: a layout change since the last frame, the
// frame's controls and clock reading.
void RecordFrameInput(const ControlInput& in);
// After a frame's rules: the state check every kReplayCheckEvery frames.
void RecordFrameDone();
// The game's generator was reseeded before the next frame.
void RecordSeed(int seed);
// The game is over: its score, health, end and final state.
void FinishRecording();
// The recording being made or last finished.
const Recording& CurrentRecording();

// What is being watched, for the harness dump ("replay" section, with the
// recording in progress).
struct ReplayWatchStatus {
  int watching = 0;  // 1 during --replay or the title's demo
  uint32_t frame = 0;
  int diverged = 0;
};
extern ReplayWatchStatus replay_watch;
class DumpWriter;
void WriteReplayDump(DumpWriter& w);

// --- replay files ----------------------------------------------------------

// The folder beside scores.dat that holds the replays.
inline constexpr const char* kReplayFolder = "replays";
// The file of the replay paired with a score record.
std::string ReplayFileFor(int64_t timestamp, int gameMode, int64_t score);
// Writes the last finished recording as the replay of that score record
// (through the temporary-file-and-rename path). False when it could not.
bool SaveReplayFor(int64_t timestamp, int gameMode, int64_t score,
                   const std::string& name);
// The score record was pruned: its replay goes too.
void DeleteReplayFor(int64_t timestamp, int gameMode, int64_t score);
// Reads and checks a replay file; false with `error` saying why.
bool LoadReplayFile(const std::string& path, Recording& out,
                    std::string& error);

// --- playing back ----------------------------------------------------------

// A recording stepped frame by frame through the real rules. Each frame runs
// with the recorded difficulty and layout in place of the current settings
// (put back after the frame), so watching changes no setting.
class ReplayRun {
 public:
  explicit ReplayRun(const Recording& recording);

  // Sets the game up as it was recorded.
  void Start();
  // Runs the next frame into `out`; false when the recording is over or the
  // game has left it.
  bool Step(FrameOutput& out);

  bool Over() const { return over_; }
  bool Diverged() const { return divergedAt_ != 0; }
  uint32_t DivergedAt() const { return divergedAt_; }
  uint32_t Frame() const { return frame_; }
  const Recording& recording() const { return rec_; }
  // One line saying how it ended: matched, or where it diverged.
  std::string Verdict() const;

 private:
  struct SavedSettings {
    int difficulty, widescreen, screenWidth, screenHeight;
  };
  SavedSettings UseRecordedSettings();
  static void PutBack(const SavedSettings& saved);
  void Diverge(uint32_t frame, const std::string& why);
  void CheckEnd();

  const Recording& rec_;
  ReplayLayout layout_;
  size_t nextEvent_ = 0;
  uint32_t frame_ = 0;
  uint32_t lastGoodCheck_ = 0;
  bool over_ = false;
  uint32_t divergedAt_ = 0;
  std::string why_;
};

// Runs a whole recording through the rules alone, without drawing; returns
// 0 when the game ends as recorded, 4 when it diverges. Prints the verdict.
int RunReplayRules(const Recording& recording);

enum class ReplayView {
  kWatch,  // --replay: Space pauses, Right fast-forwards, Escape leaves
  kDemo,   // the title screen's demo: any input ends it
};
// Plays a recording on screen with the game's drawing and sound. Returns 0
// when it ran to its end as recorded, 4 when it diverged, 1 when input cut
// it short. The game's score and pop-ups are put back afterwards. The
// verdict line goes to `verdict` when given.
int WatchReplay(const Recording& recording, ReplayView view,
                std::string* verdict = nullptr);
