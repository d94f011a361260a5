// frame_test.cpp - the frame routine: hot keys, messages, pacing, rate,
// pause and quit.
#include "framework/frame.h"

#include <algorithm>
#include <limits>

#include "framework/draw.h"
#include "framework_fixture.h"
#include "media/keycodes.h"

namespace fwtest {
namespace {

int saveSetupCalls = 0;
int screenshotCalls = 0;
int pauseCalls = 0;
int stateSeenByPause = -1;
std::vector<std::string> callOrder;

class EndFrameTest : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    saveSetupCalls = screenshotCalls = pauseCalls = 0;
    stateSeenByPause = -1;
    callOrder.clear();
    hooks.SaveSetup = [] { ++saveSetupCalls; };
    hooks.SaveScreenshot = [] { ++screenshotCalls; };
  }
};

TEST_F(EndFrameTest, TabAndF12ToggleOncePerFrameHowEverOftenHit) {
  TapKey(kKeyTab);
  TapKey(kKeyTab);
  TapKey(kKeyF12);
  TapKey(kKeyF12);
  EndFrame(0);
  EXPECT_EQ(fw.SettingsOpen, 1);
  EXPECT_EQ(saveSetupCalls, 1) << "each toggle writes the setup file once";
  EXPECT_EQ(fw.OverlayVisible, 1);

  EndFrame(0);  // nothing pressed: nothing changes
  EXPECT_EQ(fw.SettingsOpen, 1);
  EXPECT_EQ(fw.OverlayVisible, 1);
  EXPECT_EQ(saveSetupCalls, 1);

  TapKey(kKeyTab);
  TapKey(kKeyF12);
  EndFrame(0);
  EXPECT_EQ(fw.SettingsOpen, 0);
  EXPECT_EQ(fw.OverlayVisible, 0);
  EXPECT_EQ(saveSetupCalls, 2);
}

TEST_F(EndFrameTest, WithFrameskipF11WaitsForADrawnFrameButTabDoesNot) {
  fw.Settings[kEss] = 1;
  fw.FrameParity = 1;  // this frame is skipped
  TapKey(kKeyF11);
  TapKey(kKeyTab);
  EndFrame(0);
  EXPECT_EQ(screenshotCalls, 0);
  EXPECT_EQ(fw.SettingsOpen, 1);
  EXPECT_EQ(fw.FrameParity, 0);
  EndFrame(0);  // drawn: the pending F11 hit is served now
  EXPECT_EQ(screenshotCalls, 1);
  EXPECT_EQ(fw.FrameParity, 1);
}

TEST_F(EndFrameTest, EscapeInPlayRunsThePauseMenuAndReturnsItsCode) {
  hooks.PauseMenu = [] {
    ++pauseCalls;
    stateSeenByPause = fw.InGameState;
    return 99;
  };
  media::PressKey(kKeyEscape);
  fw.InGameState = 0;  // outside a game Escape is not the pause key
  EXPECT_EQ(EndFrame(0), 0);
  EXPECT_EQ(pauseCalls, 0);

  fw.InGameState = 1;
  EXPECT_EQ(EndFrame(0), 99);
  EXPECT_EQ(pauseCalls, 1);
  EXPECT_EQ(stateSeenByPause, 2) << "a nested EndFrame must not pause again";
  EXPECT_EQ(fw.InGameState, 1);
  media::ReleaseKey(kKeyEscape);
  EXPECT_EQ(EndFrame(0), 0);
}

TEST_F(EndFrameTest, HigherLayersRunInFrameOrder) {
  hooks.UpdatePopups = [] { callOrder.push_back("popups"); };
  hooks.SaveScreenshot = [] { callOrder.push_back("screenshot"); };
  hooks.SettingsPanel = [] { callOrder.push_back("panel"); };
  hooks.UpdateMusic = [] { callOrder.push_back("music"); };
  TapKey(kKeyF11);
  EndFrame(0);
  const std::vector<std::string> expected = {"popups", "screenshot", "panel",
                                             "music"};
  EXPECT_EQ(callOrder, expected);
}

TEST_F(EndFrameTest, MessagesLive180FramesAndStackOldestFirst) {
  ShowMessage("first", 1);
  for (int frame = 1; frame < 180; ++frame) EndFrame(0);
  ASSERT_EQ(fw.MessageList.size(), 1u);
  EXPECT_EQ(fw.MessageList.front().tick, 179);
  EndFrame(0);
  EXPECT_TRUE(fw.MessageList.empty());

  // One message a frame: never more than 180 alive, the oldest in front.
  for (int frame = 0; frame < 400; ++frame) {
    ShowMessage(std::string("m") + std::to_string(frame), frame);
    EndFrame(0);
    ASSERT_LE(fw.MessageList.size(), 180u);
  }
  EXPECT_EQ(fw.MessageList.size(), 179u);
  EXPECT_EQ(fw.MessageList.front().tick, 179);
  EXPECT_EQ(fw.MessageList.back().tick, 1);
  EXPECT_EQ(fw.MessageList.back().txt, "m399");
}

TEST_F(EndFrameTest, FramesAreAtLeastAbout14Point7MillisecondsApart) {
  EndFrame(0);
  int previous = Millisecs();
  for (int frame = 0; frame < 30; ++frame) {
    EndFrame(0);
    const int now = Millisecs();
    EXPECT_GE(now - previous, 14) << "frame " << frame;
    previous = now;
  }
  // Paced to about 60 a second, the smoothed figure settles in 58..68.
  EXPECT_GE(fw.DisplayedFps, 55);
  EXPECT_LE(fw.DisplayedFps, 68);
}

// The rate figure weighs the newest frame by a third, in whole numbers.
TEST_F(EndFrameTest, DisplayedRateIsSmoothedInIntegerArithmetic) {
  EndFrame(0);
  for (const int previous : {0, 90, 61, 1000}) {
    fw.DisplayedFps = previous;
    const int before = fw.LastFrameTime;
    EndFrame(0);
    const int frameMs = fw.LastFrameTime - before;
    ASSERT_GE(frameMs, 14);
    EXPECT_EQ(fw.DisplayedFps, (1000 / frameMs + 2 * previous) / 3)
        << "after " << previous << " with a frame of " << frameMs << " ms";
  }
}

// Walks the virtual clock forward to `target` modulo 2^32.
void AdvanceClockTo(uint32_t target) {
  uint32_t distance = target - static_cast<uint32_t>(Millisecs());
  while (distance > 0) {
    const uint32_t step = std::min(distance, 0x40000000u);
    Delay(static_cast<int>(step));
    distance -= step;
  }
}

TEST_F(EndFrameTest, PacingSurvivesTheClockWrapping) {
  // Up to just before the 32-bit wrap: the frame that straddles it must
  // still be paced normally instead of waiting for the clock to catch up
  // with the earlier, numerically larger stamp.
  AdvanceClockTo(static_cast<uint32_t>(std::numeric_limits<int>::max()) - 5u);
  EndFrame(0);
  const int before = Millisecs();
  EndFrame(0);
  const int after = Millisecs();
  ASSERT_LT(after, before) << "the clock wrapped during the frame";
  const uint32_t took =
      static_cast<uint32_t>(after) - static_cast<uint32_t>(before);
  EXPECT_GE(took, 14u);
  EXPECT_LT(took, 100u);
  EXPECT_GT(fw.DisplayedFps, 0);
}

// More than 2^31 ms since the last frame (a long suspend) makes the last
// stamp look ahead of the clock; the frame must not wait for it to come
// round.
TEST_F(EndFrameTest, ALastFrameStampFarBehindDoesNotStallTheFrame) {
  EndFrame(0);
  AdvanceClockTo(static_cast<uint32_t>(fw.LastFrameTime) + 0x80000010u);
  const int before = Millisecs();
  EndFrame(0);
  const uint32_t took =
      static_cast<uint32_t>(Millisecs()) - static_cast<uint32_t>(before);
  EXPECT_LT(took, 100u);
}

TEST_F(EndFrameTest, PointerStateIsRefreshedOncePerFrame) {
  media::SetPointerLogical(120, 80);
  media::PressMouseButton(1);
  media::ReleaseMouseButton(1);
  EndFrame(0);
  EXPECT_EQ(fw.PointerX, 120);
  EXPECT_EQ(fw.PointerY, 80);
  EXPECT_EQ(fw.LeftClicks, 1);
  media::SetPointerLogical(30, 40);
  EndFrame(0);
  EXPECT_EQ(fw.PrevPointerX, 120);
  EXPECT_EQ(fw.PrevPointerY, 80);
  EXPECT_EQ(fw.PointerX, 30);
  EXPECT_EQ(fw.LeftClicks, 0);
}

// Counts the pixels of a region that satisfy `test`.
template <typename Test>
int CountPixels(int x, int y, int w, int h, Test test) {
  const Pixmap p = GrabPixmap(x, y, w, h);
  int count = 0;
  for (size_t i = 0; i + 3 < p.rgba.size(); i += 4) {
    if (test(p.rgba[i], p.rgba[i + 1], p.rgba[i + 2])) ++count;
  }
  return count;
}

bool White(int r, int g, int b) { return r > 200 && g > 200 && b > 200; }

TEST_F(EndFrameTest, DrawnPointerSitsOnThePointerWhenAskedOrInThePanel) {
  AutoMidHandle(1);
  WritePng(Scratch() / "icons.png", 128, 128);
  fw.GlowIcons =
      LoadCellImage((Scratch() / "icons.png").string(), 16, 16, 0, 64, 1);
  ASSERT_NE(fw.GlowIcons, 0);
  media::SetPointerLogical(100, 200);
  struct Case {
    int showPointer, settingsOpen;
    bool drawn;
  };
  const Case cases[] = {
      {1, 0, true}, {0, 1, true}, {0, 0, false}, {1, 1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "showPointer " << c.showPointer
                                      << " panel " << c.settingsOpen);
    fw.SettingsOpen = c.settingsOpen;
    BeginFrame(1);
    EndFrame(c.showPointer);
    // The 16 x 16 cell at scale 1.5 covers 24 x 24 pixels from the pointer.
    const int inside = CountPixels(100, 200, 24, 24, White);
    EXPECT_EQ(inside, c.drawn ? 24 * 24 : 0);
    EXPECT_EQ(CountPixels(96, 196, 4, 32, White), 0);
    EXPECT_EQ(CountPixels(124, 196, 4, 32, White), 0);
  }
}

TEST_F(EndFrameTest, MessagesShowBlackOnYellowThenWhiteOnDark) {
  fw.CommonFonts[3] = LoadImageFont(kSystemFont, 16, 4);
  ASSERT_NE(fw.CommonFonts[3], 0);
  SetImageFont(fw.CommonFonts[3]);
  const int w = TextWidth("Saved Screenshot");
  const int h = TextHeight();
  const int top = fw.ScreenHeight - 16;
  ShowMessage("Saved Screenshot", 1);
  const auto yellow = [](int r, int g, int b) {
    return r > 150 && g > 150 && b < 60;
  };
  for (int frame = 1; frame <= 60; ++frame) {
    BeginFrame(1);
    EndFrame(0);
    const int yellowPixels = CountPixels(0, top, w, std::min(h, 16), yellow);
    if (frame == 1 || frame == 59) {
      EXPECT_GT(yellowPixels, w * 4) << "frame " << frame;
    }
    if (frame == 60) {
      EXPECT_EQ(yellowPixels, 0);
    }
  }
  EXPECT_GT(CountPixels(0, top, w, std::min(h, 16), White), 0)
      << "white text after the first 60 frames";
  // A newer message stacks 14 pixels higher; the older keeps its place.
  ShowMessage("Another", 1);
  BeginFrame(1);
  EndFrame(0);
  EXPECT_GT(CountPixels(0, top - 14, 20, 4, yellow), 0);
}

using EndFrameDeathTest = EndFrameTest;

TEST_F(EndFrameDeathTest, AltF4EndsTheProcessCleanlyWithoutClosingScreens) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (const int alt : {kKeyLAlt, kKeyRAlt}) {
    EXPECT_EXIT(
        {
          media::PressKey(alt);
          media::PressKey(kKeyF4);
          EndFrame(0);
        },
        ::testing::ExitedWithCode(0), "");
  }
}

TEST_F(EndFrameDeathTest, TheCloseButtonRunsTheClosingScreens) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        hooks.ShowClosingScreens = [] { MediaExit(7); };
        media::RequestTerminate();
        EndFrame(0);
      },
      ::testing::ExitedWithCode(7), "");
}

TEST_F(EndFrameTest, F4WithoutAltDoesNotQuit) {
  media::PressKey(kKeyF4);
  EndFrame(0);
  SUCCEED();
}

}  // namespace
}  // namespace fwtest
