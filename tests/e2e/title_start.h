// title_start.h - one scripted first start, shared by the tests that look
// at it, and the frame on which the title screen begins.
#pragma once

#include <memory>

#include "run_support.h"

namespace e2e {

struct FirstStartRun {
  std::unique_ptr<RunRoot> root;
  RunResult result;
  // Frames ended before the title screen's first frame (the engine test
  // during loading ends frames too).
  int titleStartFrame = -1;
};

// Runs the first start once per test program: dumps every 250 ms, a game
// started, the window's close button during play, and a key to leave the
// thank-you window.
const FirstStartRun& FirstStart();

}  // namespace e2e
