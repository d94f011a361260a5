// The Tab panel: slide, option buttons, resolution steps, sliders, binding
// capture and Apply.
#include "framework/settings_panel.h"

#include <climits>
#include <vector>

#include "app/display.h"
#include "panel_support.h"

namespace {

class SettingsPanelTest : public panels_test::PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    hooks.SettingsPanel = SettingsPanel;
  }

  // Opens the panel fully (Tab, then the slide) and puts the pointer at
  // (x, y) by the time it rests.
  std::string OpenedAt(int x, int y) {
    return "f1 tap Tab\nf2 mouse " + std::to_string(x) + " " +
           std::to_string(y) + "\n";
  }
  static constexpr int kOpenFrames = 14;
};

TEST(SettingsPanelSlide, MovesInStepsOfThirtyTwoAndReversesMidway) {
  ResetFrameworkState();
  std::vector<int> offsets;
  fw.SettingsOpen = 1;
  for (int i = 0; i < 12; ++i) {
    SlideSettingsPanel();
    offsets.push_back(fw.PanelOffset);
  }
  EXPECT_EQ(offsets, (std::vector<int>{-268, -236, -204, -172, -140, -108, -76,
                                       -44, -12, 20, 20, 20}));
  fw.SettingsOpen = 0;
  for (int i = 0; i < 3; ++i) SlideSettingsPanel();
  EXPECT_EQ(fw.PanelOffset, -76);
  fw.SettingsOpen = 1;  // Tab again while closing
  SlideSettingsPanel();
  EXPECT_EQ(fw.PanelOffset, -44);
  fw.SettingsOpen = 0;
  for (int i = 0; i < 20; ++i) SlideSettingsPanel();
  EXPECT_EQ(fw.PanelOffset, -300);
}

TEST_F(SettingsPanelTest, TabOpensAndClosesThePanel) {
  StartHeadless("f1 tap Tab\nf30 tap Tab\n");
  RunFrames(20);
  EXPECT_EQ(fw.SettingsOpen, 1);
  EXPECT_EQ(fw.PanelOffset, 20);
  RunFrames(30);
  EXPECT_EQ(fw.SettingsOpen, 0);
  EXPECT_EQ(fw.PanelOffset, -300);
}

TEST_F(SettingsPanelTest, RendererButtonCyclesThroughItsThreeOptions) {
  // Three clicks on the renderer button come back to OpenGL.
  StartHeadless(OpenedAt(30, 20 + 184 + 16) +
                "f20 mousedown 1\nf21 mouseup 1\n"
                "f25 mousedown 1\nf26 mouseup 1\n"
                "f30 mousedown 1\nf31 mouseup 1\n");
  std::vector<int> seen;
  for (int frame = 0; frame < 36; ++frame) {
    RunFrames(1);
    if (seen.empty() || seen.back() != fw.Settings[kGfxEngine]) {
      seen.push_back(fw.Settings[kGfxEngine]);
    }
  }
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 0}));
}

TEST_F(SettingsPanelTest, AudioButtonCyclesThroughTheOfferedDrivers) {
  struct Case {
    std::vector<std::string> names;
    std::vector<int> seen;
  };
  const Case cases[] = {
      {{"", "Silent", "FreeMixer", "OpenAL Default"}, {0, 1, 2, 0}},
      {{"", "Only"}, {0}},
      {{""}, {0}},  // no drivers: the single "AUDIO" option
  };
  const int x = fw.ScreenWidth - 280;
  for (const Case& c : cases) {
    fw.AudioDriverNames = c.names;
    fw.Settings[kAudioDriver] = 0;
    fw.SettingsOpen = 0;
    fw.PanelOffset = -300;
    StartHeadless(OpenedAt(x + 10, 20 + 20 + 16) +
                  "f20 mousedown 1\nf21 mouseup 1\n"
                  "f25 mousedown 1\nf26 mouseup 1\n"
                  "f30 mousedown 1\nf31 mouseup 1\n");
    std::vector<int> seen;
    for (int frame = 0; frame < 36; ++frame) {
      RunFrames(1);
      if (seen.empty() || seen.back() != fw.Settings[kAudioDriver]) {
        seen.push_back(fw.Settings[kAudioDriver]);
      }
    }
    EXPECT_EQ(seen, c.seen) << c.names.size();
  }
}

TEST_F(SettingsPanelTest, WindowModeButtonTogglesAndOnlyWhileHovered) {
  StartHeadless(OpenedAt(30, 20 + 30 + 16) +
                "f20 mousedown 1\nf21 mouseup 1\n"
                "f24 mouse 600 600\n"
                "f26 mousedown 1\nf27 mouseup 1\n");
  RunFrames(23);
  EXPECT_EQ(fw.Settings[kFullscreen], 1);
  RunFrames(10);
  EXPECT_EQ(fw.Settings[kFullscreen], 1);
}

TEST_F(SettingsPanelTest, ResolutionStepsWrapOverTheModeList) {
  fw.ModeCount = 3;
  const int widths[] = {0, 640, 800, 1024};
  const int heights[] = {0, 480, 600, 576};
  for (int i = 1; i <= 3; ++i) {
    fw.ModeWidths[i] = widths[i];
    fw.ModeHeights[i] = heights[i];
  }
  fw.Settings[kResolutionIndex] = 2;
  // Pointer on the resolution row but right of its button.
  StartHeadless(OpenedAt(180, 20 + 70 + 40) +
                "f20 tap Right\n"                   // 3
                "f24 tap Up\n"                      // wraps to 1
                "f28 mousedown 2\nf29 mouseup 2\n"  // back to 3
                "f32 tap Down\n");                  // 2
  struct Step {
    int frames, index, width, height;
  };
  const Step steps[] = {{22, 3, 1024, 576},
                        {4, 1, 640, 480},
                        {4, 3, 1024, 576},
                        {4, 2, 800, 600}};
  for (const Step& step : steps) {
    RunFrames(step.frames);
    EXPECT_EQ(fw.Settings[kResolutionIndex], step.index);
    EXPECT_EQ(fw.Settings[kWidth], step.width);
    EXPECT_EQ(fw.Settings[kHeight], step.height);
  }
}

TEST_F(SettingsPanelTest, ResolutionStepsDoNothingWithoutModes) {
  fw.ModeCount = 0;
  StartHeadless(OpenedAt(180, 20 + 70 + 40) + "f20 tap Right\n");
  RunFrames(25);
  EXPECT_EQ(fw.Settings[kResolutionIndex], 0);
  EXPECT_EQ(fw.Settings[kWidth], 800);
}

TEST_F(SettingsPanelTest, SlidersFollowThePointerAndSnapAtTheEnds) {
  const int x = fw.ScreenWidth - 280;
  struct Case {
    int pointerX;  // relative to the slider
    int value;
  };
  const Case cases[] = {{94, 100}, {92, 94}, {2, 0}, {4, 6}, {48, 50}};
  for (const Case& c : cases) {
    fw.Settings[kSound] = 50;
    fw.SettingsOpen = 0;
    fw.PanelOffset = -300;
    StartHeadless(OpenedAt(x + c.pointerX, 20 + 120 + 5) +
                  "f18 mousedown 1\nf22 mouseup 1\n");
    RunFrames(25);
    EXPECT_EQ(fw.Settings[kSound], c.value) << c.pointerX;
    EXPECT_EQ(fw.Settings[kMaster], 50);
    EXPECT_EQ(fw.Settings[kMusic], 50);
  }
}

// Setup.ini may hold any number as a volume; the open panel draws its knob
// at the end of the track (no arithmetic on the raw number) and the value
// snaps to full scale, as a value past the end always has.
TEST_F(SettingsPanelTest, HugeVolumesFromTheSetupFileDrawAndSnap) {
  fw.Settings[kMusic] = INT_MAX;
  fw.Settings[kMaster] = 150;
  fw.Settings[kSound] = 0;
  StartHeadless(OpenedAt(10, 10));
  RunFrames(kOpenFrames + 4);
  EXPECT_EQ(fw.Settings[kMusic], 100);
  EXPECT_EQ(fw.Settings[kMaster], 100);
  EXPECT_EQ(fw.Settings[kSound], 0);
}

TEST(VolumeSnapping, EndsSnap) {
  EXPECT_EQ(SnapVolume(-3), 0);
  EXPECT_EQ(SnapVolume(5), 0);
  EXPECT_EQ(SnapVolume(6), 6);
  EXPECT_EQ(SnapVolume(94), 94);
  EXPECT_EQ(SnapVolume(95), 100);
  EXPECT_EQ(SnapVolume(250), 100);
}

TEST_F(SettingsPanelTest, HoveredCellCapturesAKeyAndBackspaceUnbinds) {
  // Player 2's Up cell sits at (300, offset + 160).
  StartHeadless(OpenedAt(320, 20 + 160 + 20) +
                "f20 tap K\n"
                "f30 tap Backspace\n");
  RunFrames(25);
  EXPECT_EQ(fw.Bindings[20], 75);
  RunFrames(10);
  EXPECT_EQ(fw.Bindings[20], 0);
  EXPECT_EQ(fw.Bindings[0], 38);  // player 1 untouched
}

TEST_F(SettingsPanelTest, NoCaptureWhileThePanelIsStillSliding) {
  // K is held from the start, with the pointer over player 1's Up cell as
  // the panel slides down under it.
  StartHeadless("f1 tap Tab\nf1 mouse 320 50\nf2 down K\nf9 up K\n");
  RunFrames(12);
  EXPECT_EQ(fw.PanelOffset, 20);
  EXPECT_EQ(fw.Bindings[0], 38);
}

TEST_F(SettingsPanelTest, JoystickNameClickSwitchesItOff) {
  if (!LoadTestFonts()) GTEST_SKIP() << "no system font to measure names";
  joy.JoyCount = 1;
  joy.JoyPresent[1] = 1;
  joy.JoyNames[1] = "Pad";
  const int x = fw.ScreenWidth - 280;
  StartHeadless(OpenedAt(x + 1, 20 + 230 + 5) +
                "f20 mousedown 1\nf21 mouseup 1\n");
  RunFrames(25);
  EXPECT_EQ(joy.JoyPresent[1], 0);
}

// The game state seen while the display is re-applied.
int stateDuringApply = -1;

TEST_F(SettingsPanelTest, ApplyClosesThePanelWritesTheSetupAndReapplies) {
  int loads = 0;
  static int* loadCount = nullptr;
  loadCount = &loads;
  hooks.LoadScores = [] { ++*loadCount; };
  // The game's loader runs frames (its engine test); Escape in one of them
  // must not open a pause over it, so play must not read as running.
  hooks.LoadGameGraphics = [] { stateDuringApply = fw.InGameState; };
  fw.InGameState = 1;
  hooks.SaveSetup = SaveSetup;
  hooks.ApplyGraphicsSettings = ApplyGraphicsSettings;
  fw.Settings[kGfxEngine] = 2;
  fw.Settings[kMaster] = 73;
  fw.Bindings[20] = 87;
  LoadSetup();  // remembers this folder for the setup file
  StartHeadless(OpenedAt(20, 20 + 260 + 1) +
                "f20 mousedown 1\nf21 mouseup 1\n");
  RunFrames(24);
  EXPECT_EQ(fw.SettingsOpen, 0);
  EXPECT_GE(loads, 1);
  EXPECT_NE(stateDuringApply, 1);
  EXPECT_EQ(fw.InGameState, 1);
  const std::string setup = ReadFileText("Setup.ini");
  EXPECT_NE(setup.find("Master = 73"), std::string::npos) << setup;
  EXPECT_NE(setup.find("GFX Engine = DX7"), std::string::npos) << setup;
  EXPECT_NE(setup.find("Key=20,87"), std::string::npos) << setup;
}

}  // namespace
