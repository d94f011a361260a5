// replay.cpp - the recorder, the state hash, replay files and ReplayRun.
//
// Owns: the recording in progress (one per process), GameStateHash, the
// paired replay files under replays/, ReplayRun and RunReplayRules.
// Needs: `game`, `fw`, the rules, the replay format, the media layer's
// files (the same atomic write the score file uses).
#include "game/replay.h"

#include <cstdio>
#include <cstring>

#include "framework/log.h"
#include "framework/state.h"
#include "game/game_state.h"
#include "game/rules.h"
#include "media/media.h"

namespace {

// Holds the one recording in progress; lastLayout is the layout seen on the last recorded frame,
// so RecordFrameInput only logs a layout event when it changes.
struct RecorderState {
  Recording rec;
  ReplayLayout lastLayout;
};
RecorderState recorder;

// FNV-1a over raw bytes; GameStateHash feeds it in a fixed order, and the recorded checks only
// match when the replay feeds the same fields in the same order.
class Fnv {
 public:
  uint64_t h = 0xCBF29CE484222325ull;
  // Each byte is XORed in before the multiply, the FNV-1a order; swapping the two steps would
  // change every hash and so no stored check would match.
  void Bytes(const void* data, size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) {
      h ^= p[i];
      h *= 0x100000001B3ull;
    }
  }
  // Hashes the object's bytes as laid out in memory, so it suits only records whose every byte is
  // a field value.
  template <class T>
  void Value(const T& v) {
    Bytes(&v, sizeof v);
  }
};

}  // namespace

// --- controls and state ------------------------------------------------------

uint32_t ControlMask(const ControlInput& in) {
  // Player p's control s sets bit (p-1)*6+s; for example player 2's fourth control (s = 3) is bit
  // 9, and the 4 players' 24 bits fit in 32.
  uint32_t mask = 0;
  for (int p = 1; p <= 4; ++p)
    for (int s = 0; s < 6; ++s)
      if (in.Down(kReplayControls[s], p)) mask |= 1u << ((p - 1) * 6 + s);
  return mask;
}

void ApplyControlMask(uint32_t mask, ControlInput& in) {
  // Writes every one of the 24 controls, clearing those whose bit is 0, so the input matches the
  // mask exactly.
  for (int p = 1; p <= 4; ++p)
    for (int s = 0; s < 6; ++s)
      in.Set(kReplayControls[s], p, (mask >> ((p - 1) * 6 + s)) & 1u);
}

uint64_t GameStateHash() {
  Fnv f;
  const GameState& g = game;
  f.Value(static_cast<int64_t>(fw.GameScore));
  f.Value(g.FieldColumns);
  for (int r = 0; r < kFieldRows; ++r) {
    f.Bytes(&g.TileMap[static_cast<size_t>(r) * kGridStride],
            sizeof(int32_t) * kFieldCols);
    f.Bytes(&g.FloorSolidity[static_cast<size_t>(r) * kGridStride],
            sizeof(float) * kFieldCols);
  }
  // The ball count follows the balls themselves, so the same bytes cannot come from lists that
  // split the same data into different lengths.
  for (const ll& b : g.BallList) f.Value(b);
  f.Value(g.BallList.size());
  // Field by field: the records hold only 4-byte ints and floats.
  GameState& mut = game;
  f.Value(mut.FlameList.size());
  mut.FlameList.walk([&](const ame& a) { f.Value(a); });
  f.Value(mut.DropList.size());
  mut.DropList.walk([&](const ash& d) { f.Value(d); });
  f.Value(g.GameBadges);
  f.Value(g.BadgeBest);
  // The scalar state goes in as one block of ints; adding, removing or reordering an entry changes
  // every hash and breaks existing recordings' checks.
  const int vars[] = {
      g.playerCol,        g.playerRow,  g.stepX,        g.stepY,
      g.animTick,         g.pose,       g.playerHealth, g.waterLevel,
      g.waterCapacity,    g.meltCol,    g.meltRow,      g.meltLatch,
      g.sprayLatch,       g.riseFlag,   g.spawnTimer,   g.spawnInterval,
      g.firstBallPending, g.ballsSeen,  g.tutorial,     g.hintStep,
      g.pickupCol,        g.pickupRow,  g.pickupState,  g.pickupTick,
      g.introX,           g.introCount, g.introPhase,   g.startX,
      g.endReason,        g.frame,      g.seed,
  };
  f.Value(vars);
  f.Value(g.healthBarAlpha);
  // The generator too: a game that draws one number more or less has left
  // its recording, even before anything shows it.
  f.Value(g.random.Position());
  return f.h;
}

ReplayLayout CurrentReplayLayout() {
  return ReplayLayout{fw.Settings[kWidescreen] == 1 ? 1 : 0, fw.ScreenWidth,
                      fw.ScreenHeight};
}

// --- recording ---------------------------------------------------------------

void BeginRecording(int seed) {
  // Resetting the whole recorder drops the previous game's frames, events and checks before this
  // game's are added.
  recorder = RecorderState{};
  Recording& rec = recorder.rec;
  rec.difficulty = fw.Difficulty;
  rec.layout = CurrentReplayLayout();
  rec.seed = seed;
  recorder.lastLayout = rec.layout;
}

void RecordFrameInput(const ControlInput& in) {
  Recording& rec = recorder.rec;
  const ReplayLayout now = CurrentReplayLayout();
  // Taken before this frame's controls are pushed, so e.frame names the frame about to run, which
  // is where ReplayRun::Step applies it.
  if (!(now == recorder.lastLayout)) {
    ReplayEvent e;
    e.frame = rec.frames();
    e.kind = ReplayEventKind::kLayout;
    e.layout = now;
    rec.events.push_back(e);
    recorder.lastLayout = now;
  }
  rec.held.push_back(ControlMask(in));
  rec.clock.push_back(in.nowMs);
}

void RecordFrameDone() {
  Recording& rec = recorder.rec;
  // Runs after the rules, so the check stored for a frame describes the state that frame left
  // behind.
  if (rec.frames() % kReplayCheckEvery == 0)
    rec.checks.push_back(GameStateCheck());
}

void RecordSeed(int seed) {
  ReplayEvent e;
  // Called after a frame has finished, so the event is stamped with the next frame's number and
  // Step reseeds before running that frame, as PlayGame did.
  e.frame = recorder.rec.frames();
  e.kind = ReplayEventKind::kSeed;
  e.seed = seed;
  recorder.rec.events.push_back(e);
}

void FinishRecording() {
  Recording& rec = recorder.rec;
  rec.score = fw.GameScore;
  rec.health = game.playerHealth;
  rec.endReason = game.endReason;
  // CheckEnd compares this final hash after the last frame, catching differences between the
  // periodic checks.
  rec.finalHash = GameStateHash();
}

const Recording& CurrentRecording() { return recorder.rec; }

ReplayWatchStatus replay_watch;

void WriteReplayDump(DumpWriter& w) {
  w.Value("recordingFrames", static_cast<int64_t>(recorder.rec.frames()));
  w.Value("recordingEvents", static_cast<int64_t>(recorder.rec.events.size()));
  w.Value("watching", static_cast<int64_t>(replay_watch.watching));
  w.Value("watchFrame", static_cast<int64_t>(replay_watch.frame));
  w.Value("watchDiverged", static_cast<int64_t>(replay_watch.diverged));
}

// --- replay files ------------------------------------------------------------

std::string ReplayFileFor(int64_t timestamp, int gameMode, int64_t score) {
  return std::string(kReplayFolder) + "/" + Str(timestamp) + "-" +
         Str(gameMode) + "-" + Str(score) + ".zdr";
}

bool SaveReplayFor(int64_t timestamp, int gameMode, int64_t score,
                   const std::string& name) {
  Recording& rec = recorder.rec;
  // A recording with no frames is not written at all.
  if (rec.frames() == 0) return false;
  rec.name = name;
  rec.timestamp = timestamp;
  if (!MakeDir(kReplayFolder)) {
    LogLine("\tCould not make the replays folder");
    return false;
  }
  if (!WriteFileAtomic(ReplayFileFor(timestamp, gameMode, score),
                       EncodeReplay(rec))) {
    LogLine("\tCould not write the replay");
    return false;
  }
  return true;
}

void DeleteReplayFor(int64_t timestamp, int gameMode, int64_t score) {
  const std::string path = ReplayFileFor(timestamp, gameMode, score);
  // Deletes only when FileType reports the kind LoadReplayFile accepts as a replay file; a missing
  // file is left alone.
  if (FileType(path) == 1) DeleteFile(path);
}

bool LoadReplayFile(const std::string& path, Recording& out,
                    std::string& error) {
  if (FileType(path) != 1) {
    error = "no replay file at " + path;
    return false;
  }
  std::string bytes;
  // One byte over the limit tells a file that is too big from one that
  // just fits.
  if (!ReadFileBytes(path, bytes, kReplayMaxFileBytes + 1)) {
    error = "could not read " + path;
    return false;
  }
  if (bytes.size() > kReplayMaxFileBytes) {
    error = "damaged replay file (larger than any recording)";
    return false;
  }
  return DecodeReplay(bytes, out, error);
}

// --- ReplayRun ---------------------------------------------------------------

ReplayRun::ReplayRun(const Recording& recording)
    : rec_(recording), layout_(recording.layout) {}

// Swaps the recorded difficulty and layout into fw and returns what was there, for PutBack to
// restore once the rules have run.
ReplayRun::SavedSettings ReplayRun::UseRecordedSettings() {
  const SavedSettings saved{fw.Difficulty, fw.Settings[kWidescreen],
                            fw.ScreenWidth, fw.ScreenHeight};
  fw.Difficulty = rec_.difficulty;
  fw.Settings[kWidescreen] = layout_.widescreen;
  fw.ScreenWidth = layout_.screenWidth;
  fw.ScreenHeight = layout_.screenHeight;
  return saved;
}

void ReplayRun::PutBack(const SavedSettings& saved) {
  fw.Difficulty = saved.difficulty;
  fw.Settings[kWidescreen] = saved.widescreen;
  fw.ScreenWidth = saved.screenWidth;
  fw.ScreenHeight = saved.screenHeight;
}

void ReplayRun::Start() {
  // Every cursor and verdict is reset, and layout_ goes back to the recording's start, since
  // layout events may have changed it on an earlier run.
  layout_ = rec_.layout;
  nextEvent_ = 0;
  frame_ = 0;
  lastGoodCheck_ = 0;
  over_ = false;
  divergedAt_ = 0;
  why_.clear();
  // StartGame runs under the recorded settings, as it did when recorded, and the player's settings
  // come back straight after.
  const SavedSettings saved = UseRecordedSettings();
  StartGame(rec_.seed);
  PutBack(saved);
}

void ReplayRun::Diverge(uint32_t frame, const std::string& why) {
  // Diverged() tests divergedAt_ against 0, so a divergence at frame 0 is stored as 1 to stay
  // visible.
  divergedAt_ = frame == 0 ? 1 : frame;
  why_ = why;
  over_ = true;
}

bool ReplayRun::Step(FrameOutput& out) {
  if (over_) return false;
  // Applies every event stamped with this frame before its rules run, in recorded order: a seed
  // reseeds the generator, a layout replaces layout_.
  while (nextEvent_ < rec_.events.size() &&
         rec_.events[nextEvent_].frame == frame_) {
    const ReplayEvent& e = rec_.events[nextEvent_++];
    if (e.kind == ReplayEventKind::kSeed) {
      game.random.Seed(e.seed);
    } else {
      layout_ = e.layout;
    }
  }
  ControlInput in;
  ApplyControlMask(rec_.held[frame_], in);
  in.nowMs = rec_.clock[frame_];
  const SavedSettings saved = UseRecordedSettings();
  StepFrame(in, out);
  PutBack(saved);
  ++frame_;

  if (frame_ % kReplayCheckEvery == 0) {
    // The k-th stored check belongs to frame (k+1) × kReplayCheckEvery; for example frame_ = 3 ×
    // kReplayCheckEvery reads checks[2]. Frames past the stored checks are not compared.
    const size_t k = frame_ / kReplayCheckEvery - 1;
    if (k < rec_.checks.size()) {
      if (rec_.checks[k] != GameStateCheck()) {
        Diverge(frame_,
                "the game's state differs from the recording's "
                "(it last matched at frame " +
                    std::to_string(lastGoodCheck_) + ")");
        return false;
      }
      lastGoodCheck_ = frame_;
    }
  }
  // Stopping here keeps held[frame_] and clock[frame_] from being read past the recording's last
  // frame.
  if (frame_ == rec_.frames()) {
    CheckEnd();
    return false;
  }
  // The recording still has frames, yet the game has already ended.
  if (game.endReason != 0) {
    Diverge(frame_, "the game ended " + std::to_string(rec_.frames() - frame_) +
                        " frames early");
    return false;
  }
  return true;
}

void ReplayRun::CheckEnd() {
  over_ = true;
  // Quit from the pause menu overrides a loss in the same frame, as in play.
  if (rec_.endReason == 99) game.endReason = 99;
  std::string why;
  // Tests run from the ending through score and health to the full hash; only the first mismatch
  // is reported.
  if (game.endReason != rec_.endReason)
    why = "the game did not end there";
  else if (fw.GameScore != rec_.score)
    why = "score " + Str(fw.GameScore) + ", recorded " + Str(rec_.score);
  else if (game.playerHealth != rec_.health)
    why = "health " + Str(game.playerHealth) + ", recorded " + Str(rec_.health);
  else if (GameStateHash() != rec_.finalHash)
    why = "the final state differs from the recording's";
  if (!why.empty()) Diverge(frame_, why);
}

std::string ReplayRun::Verdict() const {
  if (Diverged()) {
    return "replay diverged at frame " + std::to_string(divergedAt_) + ": " +
           why_;
  }
  // Neither diverged nor at the end: Step was not run to completion.
  if (!over_) return "replay stopped at frame " + std::to_string(frame_);
  return "replay matches: " + std::to_string(rec_.frames()) +
         " frames, score " + Str(rec_.score) + ", health " + Str(rec_.health);
}

int RunReplayRules(const Recording& recording) {
  const long long scoreBefore = fw.GameScore;
  ReplayRun run(recording);
  run.Start();
  FrameOutput out;
  // Only the rules run, so draw calls are not kept; each frame's output is cleared before the next
  // Step.
  out.recordDraws = false;
  while (run.Step(out)) out.Clear();
  // A divergence is a failure: it goes where errors go.
  std::fprintf(run.Diverged() ? stderr : stdout, "%s\n", run.Verdict().c_str());
  std::fflush(stdout);
  // The replay's rules change the shared score; it is put back so the run leaves the player's
  // score as it found it.
  fw.GameScore = scoreBefore;
  return run.Diverged() ? 4 : 0;
}
