// replay_view.cpp - watching a recording with the game's drawing and sound.
//
// Owns: WatchReplay: the frame loop of --replay in a window (Space pauses,
// Right held fast-forwards four frames a frame, Escape leaves) and of the
// title screen's demo (any input ends it), with the "REPLAY" or "DEMO"
// label and the recorded name and score in the bottom-right corner.
// Needs: ReplayRun, the drawing layer of the rules, the frame routine, the
// drawing helpers, controls (any input) and `fw`.
#include <vector>

#include "framework/controls.h"
#include "framework/draw.h"
#include "framework/frame.h"
#include "framework/state.h"
#include "game/game_state.h"
#include "game/render.h"
#include "game/replay.h"
#include "media/keycodes.h"
#include "media/media.h"

namespace {

constexpr int kFastForwardFrames = 4;
// How long a watched replay stays on its last frame in a window.
constexpr int kLingerFrames = 150;

bool AnyInputHeld() {
  return DetectInput() > 0 || MouseDown(1) || MouseDown(2) || MouseDown(3);
}

void DrawLabel(ReplayView view, const Recording& rec, bool paused,
               const std::string& verdict) {
  ResetDrawState();
  SetImageFont(fw.CommonFonts[7]);
  SetDrawColor(255, 255, 0, 1);
  // Below the bottom floor, where the player seldom goes.
  const int right = fw.ScreenWidth - 50;
  const int bottom = fw.ScreenHeight;
  DrawTextAligned(right, bottom - 120,
                  view == ReplayView::kDemo ? "DEMO" : "REPLAY", 2, 0);
  SetImageFont(fw.CommonFonts[2]);
  SetDrawColor(255, 255, 255, 1);
  DrawTextAligned(right, bottom - 72,
                  rec.name + "  " + Right("000000000000" + Str(rec.score), 12),
                  2, 0);
  if (paused) DrawTextAligned(right, bottom - 148, "Paused (Space)", 2, 0);
  if (!verdict.empty()) DrawTextAligned(right, bottom - 48, verdict, 2, 0);
  ResetDrawState();
}

}  // namespace

int WatchReplay(const Recording& rec, ReplayView view, std::string* verdict) {
  // The replay plays a game of its own; what the title screen shows of the
  // last real one stays as it was.
  const long long scoreBefore = fw.GameScore;
  const std::vector<ore> popupsBefore = game.PopupList;
  game.PopupList.clear();

  ReplayRun run(rec);
  run.Start();
  FrameOutput out;
  bool paused = false;
  bool cut = false;
  int linger = MediaIsHeadless() ? 0 : kLingerFrames;
  replay_watch = ReplayWatchStatus{1, 0, 0};
  KeyHit(kKeySpace);  // a press from before does not pause
  for (;;) {
    BeginFrame(1);
    if (view == ReplayView::kDemo && AnyInputHeld()) {
      cut = true;
      break;
    }
    if (view == ReplayView::kWatch) {
      if (KeyDown(kKeyEscape)) {
        cut = true;
        break;
      }
      if (KeyHit(kKeySpace) != 0) paused = !paused;
    }
    if (!paused && !run.Over()) {
      const int steps = view == ReplayView::kWatch && KeyDown(kKeyRight)
                            ? kFastForwardFrames
                            : 1;
      for (int i = 0; i < steps && !run.Over(); ++i) {
        out.Clear();
        run.Step(out);
        PlayFrameSounds(out);
      }
    }
    replay_watch.frame = run.Frame();
    replay_watch.diverged = run.Diverged() ? 1 : 0;
    RenderFrame(out);
    DrawLabel(view, rec, paused,
              run.Over() && view == ReplayView::kWatch ? run.Verdict() : "");
    EndFrame(0);
    if (run.Over() && linger-- <= 0) break;
  }

  replay_watch.watching = 0;
  fw.GameScore = scoreBefore;
  game.PopupList = popupsBefore;
  if (verdict != nullptr) *verdict = run.Verdict();
  if (run.Diverged()) return 4;
  return cut ? 1 : 0;
}
