// display_test.cpp - the mode list, font sizes, sound effects and applying
// the display settings (twice) over a small asset tree.
#include "app/display.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>

#include "framework/draw.h"
#include "framework/frame.h"
#include "framework/sound_effects.h"
#include "framework_fixture.h"
#include "media/handles.h"

namespace fwtest {
namespace {

using Modes = std::vector<GraphicsMode>;

// The offered list mixes sizes that should be dropped with sizes that should be kept. 1280x1024 is
// 5:4 and 1680x1050 is 16:10, so both go. The second 1024x768 differs only in refresh rate and the
// third only in depth, so both are repeats. That leaves four entries in offered order. 1366x768
// stays as 16:9 because 1366 * 9 / 16 = 768.375, which truncates to 768.
TEST_F(FrameworkTest, ModeListKeepsEach4By3And16By9SizeOnceInOrder) {
  const Modes offered = {
      {1280, 1024, 32, 60},                       // 5:4, never offered
      {1024, 768, 32, 60},  {1024, 768, 32, 75},  // two refresh rates
      {1024, 768, 16, 60},  {1920, 1080, 32, 60},
      {1680, 1050, 32, 60},                       // 16:10
      {800, 600, 32, 60},   {1366, 768, 32, 60},  // 9/16 of 1366 truncates
  };
  fw.Settings[kWidth] = 1920;
  fw.Settings[kHeight] = 1080;
  BuildModeList(offered);
  ASSERT_EQ(fw.ModeCount, 4);
  const int widths[] = {1024, 1920, 800, 1366};
  const int heights[] = {768, 1080, 600, 768};
  for (int i = 1; i <= 4; ++i) {
    EXPECT_EQ(fw.ModeWidths[i], widths[i - 1]) << "entry " << i;
    EXPECT_EQ(fw.ModeHeights[i], heights[i - 1]) << "entry " << i;
  }
  // The resolution index is the 1-based position of the requested size in the built list;
  // 1920x1080 is the second kept entry, so it reads 2.
  EXPECT_EQ(fw.Settings[kResolutionIndex], 2);
  EXPECT_EQ(fw.DisplayWidth, 1920);
  EXPECT_EQ(fw.DisplayHeight, 1080);

  // Rebuilt from scratch each time; an unoffered size keeps the display.
  fw.Settings[kWidth] = 1280;
  fw.Settings[kHeight] = 1024;
  BuildModeList({{800, 600, 32, 60}});
  EXPECT_EQ(fw.ModeCount, 1);
  EXPECT_EQ(fw.DisplayWidth, 1920);
  EXPECT_EQ(fw.Settings[kResolutionIndex], 2);
}

// The factors step at widths 900 and 600. Widths of 900 and up get 1 and 1. Widths from 600 to 899
// get 1.2 and 1.4. Narrower widths get 1.5 and 2. Font 1 shows the rounding: 24 at 1024 becomes 24
// * 1.2 = 28.8 at 640, expected as 28, so the product truncates; at 512 it becomes 24 * 1.5 = 36.
TEST(FontSizeTest, SmallDisplaysGetLargerGlyphs) {
  struct Case {
    int width;
    float large, small;
  };
  const Case factors[] = {
      {1024, 1, 1},      {900, 1, 1},    {899, 1.2f, 1.4f}, {640, 1.2f, 1.4f},
      {600, 1.2f, 1.4f}, {599, 1.5f, 2}, {512, 1.5f, 2}};
  for (const Case& c : factors) {
    const FontSizeFactors f = FontSizeFactorsFor(c.width);
    EXPECT_FLOAT_EQ(f.large, c.large) << c.width;
    EXPECT_FLOAT_EQ(f.small, c.small) << c.width;
  }
  struct Size {
    int font, width, pixels;
  };
  const Size sizes[] = {
      {1, 1024, 24}, {1, 640, 28}, {1, 512, 36},   {2, 640, 22},
      {3, 512, 32},  {4, 640, 24}, {5, 640, 115},  {6, 640, 86},
      {7, 640, 38},  {9, 640, 16}, {10, 512, 112}, {13, 640, 20},
  };
  for (const Size& s : sizes) {
    EXPECT_EQ(CommonFontSize(s.font, s.width), s.pixels)
        << "font " << s.font << " at " << s.width;
  }
}

// Writes a long square wave (the later test calls it twenty seconds) and a 100-sample one into
// slots 5 and 6. It then empties the channel log so each test sees only the events it causes.
class SoundEffectTest : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    WriteSquareWav(Scratch() / "long.wav", 22050 * 20);
    WriteSquareWav(Scratch() / "short.wav", 100);
    fw.Sounds[5] = LoadSound((Scratch() / "long.wav").string(), 0);
    fw.Sounds[6] = LoadSound((Scratch() / "short.wav").string(), 0);
    ASSERT_NE(fw.Sounds[5], 0);
    ASSERT_NE(fw.Sounds[6], 0);
    TakeChannelLog();
  }
};

// Sound 50 and Master 50 scale each effect by 0.5 * 0.5 = 0.25. Rate is expected within 0.25 to 4,
// volume within 0 to 1 before scaling, and pan within -1 to 1. NaN lands on the low end of each
// range. In the last case, 0.5 * 0.25 = 0.125.
TEST_F(SoundEffectTest, ArgumentsAreClampedAndScaledByTheVolumes) {
  fw.Settings[kSound] = 50;
  fw.Settings[kMaster] = 50;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    float rate, volume, pan;
    float expectRate, expectVolume, expectPan;
  };
  const Case cases[] = {
      {1, 1, 0, 1, 0.25f, 0},
      {0.1f, 2, -3, 0.25f, 0.25f, -1},
      {9, -1, 3, 4, 0, 1},
      {nan, nan, nan, 0.25f, 0, -1},
      {1.5f, 0.5f, 0.3f, 1.5f, 0.125f, 0.3f},
  };
  for (const Case& c : cases) {
    PlaySound(5, c.rate, c.volume, c.pan);
    const std::vector<ChannelEvent> events = TakeChannelLog();
    ASSERT_EQ(events.size(), 1u);
    SCOPED_TRACE(::testing::Message()
                 << c.rate << "," << c.volume << "," << c.pan);
    EXPECT_EQ(events[0].sound, fw.Sounds[5]);
    EXPECT_FLOAT_EQ(events[0].rate, c.expectRate);
    EXPECT_FLOAT_EQ(events[0].volume, c.expectVolume);
    EXPECT_FLOAT_EQ(events[0].pan, c.expectPan);
  }
  // The log keeps the clamped arguments, not the scaled volume: the second call (0.1, 2, -3) is
  // recorded as rate 0.25, volume 1, pan -1.
  ASSERT_EQ(fw.PlaySoundLog.size(), 5u);
  EXPECT_EQ(fw.PlaySoundLog[1], "5,0.25,1,-1");
}

// 2000000000 squared overflows a 32-bit int; each setting is expected to be limited before the
// product so the effect plays at 1.0.
TEST_F(SoundEffectTest, HugeVolumeSettingsPlayAtFullVolume) {
  // The setup file takes any size of number; their product must not wrap.
  fw.Settings[kSound] = 2000000000;
  fw.Settings[kMaster] = 2000000000;
  PlaySound(5, 1, 1, 0);
  const auto events = TakeChannelLog();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_FLOAT_EQ(events[0].volume, 1.0f);
}

// Effects use slots 20 to 255, which is 236 slots. The counter advances before each use and wraps
// from 255 back to 20. The first call therefore lands on 21, and call 236 lands on 20.
TEST_F(SoundEffectTest, SlotsRotateThroughTheEffectRangeAndReuseChannels) {
  PlaySound(5, 1, 1, 0);
  EXPECT_EQ(fw.EffectSlot, 21);
  const int firstChannel = fw.ChannelTable[21];
  ASSERT_NE(firstChannel, 0);
  for (int call = 2; call <= 236; ++call) PlaySound(5, 1, 1, 0);
  EXPECT_EQ(fw.EffectSlot, 20);
  EXPECT_EQ(std::count(fw.ChannelTable.begin() + 20,
                       fw.ChannelTable.begin() + 256, 0),
            0)
      << "236 effects fill every effect slot";
  TakeChannelLog();

  // Slot 21 comes round again, and its existing channel handle is reused rather than a new one
  // taken. The count_if check then confirms that no slot in the table holds a channel that has
  // stopped.
  PlaySound(5, 1, 1, 0);  // the 237th call cuts off the first
  EXPECT_EQ(fw.EffectSlot, 21);
  EXPECT_EQ(fw.ChannelTable[21], firstChannel);
  EXPECT_EQ(
      std::count_if(fw.ChannelTable.begin(), fw.ChannelTable.end(),
                    [](int ch) { return ch != 0 && !ChannelPlaying(ch); }),
      0);
  const auto events = TakeChannelLog();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].channel, firstChannel);
}

// None of these numbers names a sound loaded by this fixture, so the slot counter stays put and no
// channel starts. The call log still gets one line per call.
TEST_F(SoundEffectTest, MissingOrInvalidSoundsPlayNothing) {
  for (const int sound : {0, 1, 200, 201, -5, 1000}) {
    PlaySound(sound, 1, 1, 0);
  }
  EXPECT_EQ(fw.EffectSlot, kFirstEffectSlot);
  EXPECT_TRUE(TakeChannelLog().empty());
  EXPECT_EQ(fw.PlaySoundLog.size(), 6u) << "every call is still recorded";
}

// Three frames are enough for the 100-sample sound to finish. EndFrame then clears its slot and
// releases the handle, while the long sound in slot 22 keeps playing.
TEST_F(SoundEffectTest, EndFrameDropsFinishedChannels) {
  PlaySound(6, 1, 1, 0);  // a few milliseconds long
  PlaySound(5, 1, 1, 0);  // twenty seconds
  const int finished = fw.ChannelTable[21];
  for (int frame = 0; frame < 3; ++frame) EndFrame(0);
  EXPECT_EQ(fw.ChannelTable[21], 0);
  EXPECT_NE(fw.ChannelTable[22], 0);
  // The finished channel is released, not kept for the rest of the run.
  EXPECT_EQ(media::KindOfHandle(finished), HandleKind::kNone);
  EXPECT_EQ(media::KindOfHandle(fw.ChannelTable[22]), HandleKind::kChannel);
}

// The volume a channel carries now: cueing keeps a channel's settings, so
// restarting it logs them.
float VolumeOf(int channel, int sound) {
  // Cueing and resuming logs the channel's current settings. Any event count other than one
  // returns -1, so the caller's comparison fails instead of indexing an empty vector.
  TakeChannelLog();
  CueSound(sound, channel);
  ResumeChannel(channel);
  const std::vector<ChannelEvent> events = TakeChannelLog();
  return events.size() == 1 ? events[0].volume : -1.0f;
}

// Every frame sets slots 0-19 from Music and the rest from Sound (both times
// Master), keeping each effect's own level, so a settings change reaches
// sounds already playing on the next frame.
TEST_F(SoundEffectTest, EndFrameRefreshesEveryPlayingChannelFromTheSettings) {
  // Music 60 with Master 50 gives 0.3 for slots 0 and 19. Sound 20 with Master 50 gives 0.1 for
  // slot 20 and the splash slot. The effect in slot 21 was played at 0.5, giving 0.5 * 0.1 = 0.05.
  fw.Settings[kMusic] = 60;
  fw.Settings[kSound] = 20;
  fw.Settings[kMaster] = 50;
  const int sound = fw.Sounds[5];
  const auto start = [&](int slot) {
    fw.ChannelTable[slot] = AllocChannel();
    CueSound(sound, fw.ChannelTable[slot]);
    ResumeChannel(fw.ChannelTable[slot]);
  };
  for (const int slot : {0, 19, 20, kSplashSlot}) start(slot);
  PlaySound(5, 1, 0.5f, 0);  // slot 21 at half the effect volume
  ASSERT_NE(fw.ChannelTable[21], 0);

  struct Expect {
    int slot;
    float volume;
  };
  const Expect levels[] = {
      {0, 0.3f}, {19, 0.3f}, {20, 0.1f}, {21, 0.05f}, {kSplashSlot, 0.1f}};
  EndFrame(0);
  for (const Expect& e : levels) {
    EXPECT_FLOAT_EQ(VolumeOf(fw.ChannelTable[e.slot], sound), e.volume)
        << "slot " << e.slot;
  }

  // Master 0 is expected to silence every slot on the next frame, whichever volume setting feeds
  // it.
  fw.Settings[kMaster] = 0;
  EndFrame(0);
  for (const Expect& e : levels) {
    EXPECT_FLOAT_EQ(VolumeOf(fw.ChannelTable[e.slot], sound), 0.0f)
        << "slot " << e.slot;
  }
}

// The setup file may hold any number: volumes play at most at full scale,
// whether set by the frame routine or by a new effect, and the stored
// numbers stay as they were (they are written back as read).
TEST_F(SoundEffectTest, VolumesAboveTheRangePlayAtFullScale) {
  // Each setting is capped at 100 before use, so INT_MAX, 150 and 1000 all act as full scale and
  // give 1.0. VolumeSetting reports the capped 100, while Settings keeps the raw numbers so they
  // are written back unchanged.
  fw.Settings[kMusic] = INT_MAX;
  fw.Settings[kSound] = 150;
  fw.Settings[kMaster] = 1000;
  const int sound = fw.Sounds[5];
  fw.ChannelTable[0] = AllocChannel();
  CueSound(sound, fw.ChannelTable[0]);
  ResumeChannel(fw.ChannelTable[0]);
  PlaySound(5, 1, 1, 0);
  ASSERT_NE(fw.ChannelTable[21], 0);
  EndFrame(0);
  EXPECT_FLOAT_EQ(VolumeOf(fw.ChannelTable[0], sound), 1.0f);
  EXPECT_FLOAT_EQ(VolumeOf(fw.ChannelTable[21], sound), 1.0f);
  EXPECT_EQ(VolumeSetting(kMusic), 100);
  EXPECT_EQ(fw.Settings[kMusic], INT_MAX);
  EXPECT_EQ(fw.Settings[kMaster], 1000);
}

// A small asset tree: Common/ with one of the three font files, the icons
// and the badge sound; 240/ with badge art and two of the numbered sounds.
class ApplyGraphicsTest : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    // Closing first makes each test's ApplyGraphicsSettings take its opening path, which is the
    // only one that plays the splash.
    CloseGraphics();
    const auto common = Scratch() / "Common";
    gameFolder_ = Scratch() / "240";
    std::filesystem::create_directories(common);
    std::filesystem::create_directories(gameFolder_);
    std::filesystem::copy_file(kSystemFont, common / "SVBasicManual.ttf");
    WritePng(common / "icons.png", 128, 128);
    WritePng(common / "Kelvane.png", 64, 32);
    WriteSquareWav(common / "badgeget.wav", 22050);
    WritePng(gameFolder_ / "badges.png", 256, 256);
    WriteSquareWav(gameFolder_ / "001.wav", 200);
    WriteSquareWav(gameFolder_ / "003.wav", 200);
    // Changing into the game folder lets the tests check that applying leaves the working
    // directory where it found it.
    std::filesystem::current_path(gameFolder_);
    OpenLog((Scratch() / "Debug.txt").string());
    TakeChannelLog();
    order_.clear();
    // The lambdas capture nothing, so they reach the call-order vector through the static member.
    hooks.LoadScores = [] { order_.push_back("scores"); };
    hooks.LoadGameGraphics = [] { order_.push_back("game"); };
  }

  std::vector<std::string> Log() {
    CloseLog();
    return ReadLogLines(Scratch() / "Debug.txt");
  }

  // Returns lines.size() when the line is absent; tests compare against that to test presence and
  // use it as a range end.
  static size_t IndexOf(const std::vector<std::string>& lines,
                        const std::string& line, size_t from = 0) {
    const auto it = std::find(lines.begin() + from, lines.end(), line);
    return static_cast<size_t>(it - lines.begin());
  }

  std::filesystem::path gameFolder_;
  static inline std::vector<std::string> order_;
};

// This is the first apply. 1024x768 is entry 3 of the 8 headless modes. The 4:3 display gives a
// 1280x960 screen and no widescreen. The 128-pixel icon sheet is expected in 16-pixel frames,
// which makes the glow strip 8 * 8 = 64 frames. Only logo.png and the second numbered sound are
// absent.
TEST_F(ApplyGraphicsTest, FirstCallOpensShowsTheSplashAndLoadsTheAssets) {
  fw.Settings[kWidth] = 1024;
  fw.Settings[kHeight] = 768;
  ApplyGraphicsSettings();

  EXPECT_TRUE(GraphicsIsOpen());
  EXPECT_EQ(fw.GraphicsOpen, 1);
  EXPECT_EQ(fw.DisplayWidth, 1024);
  EXPECT_EQ(fw.Settings[kResolutionIndex], 3);
  EXPECT_EQ(fw.ModeCount, 8);
  EXPECT_EQ(fw.ScreenWidth, 1280);
  EXPECT_EQ(fw.ScreenHeight, 960);
  EXPECT_EQ(fw.Settings[kWidescreen], 0);
  EXPECT_NE(fw.CommonFonts[1], 0);
  EXPECT_NE(fw.CommonFonts[9], 0);
  EXPECT_EQ(fw.CommonFonts[5], 0) << "Blue Highway is missing";
  EXPECT_EQ(GetImageFont(), fw.CommonFonts[1]);
  EXPECT_NE(fw.Icons, 0);
  EXPECT_NE(fw.GlowIcons, 0);
  EXPECT_EQ(ImageWidth(fw.Icons), 16);
  EXPECT_EQ(ImageFrames(fw.GlowIcons), 64);
  EXPECT_EQ(fw.LogoImage, 0);
  EXPECT_NE(fw.CommunityLogoImage, 0);
  EXPECT_NE(fw.BadgesImage, 0);
  EXPECT_NE(fw.Sounds[1], 0);
  EXPECT_EQ(fw.Sounds[2], 0);
  EXPECT_NE(fw.Sounds[3], 0);
  EXPECT_EQ(std::filesystem::current_path(), gameFolder_);
  EXPECT_EQ(order_, (std::vector<std::string>{"scores", "game"}));

  const auto events = TakeChannelLog();
  // Exactly one channel event is expected, the splash fanfare in its own slot. The hooks show
  // scores loaded before the game graphics.
  ASSERT_EQ(events.size(), 1u) << "the splash fanfare";
  EXPECT_EQ(events[0].channel, fw.ChannelTable[kSplashSlot]);
  EXPECT_FLOAT_EQ(events[0].volume, 0.25f);

  // The slices below check that each missing file is named once, directly under the step that
  // asked for it. Icons produce no failure lines, and the sound section lists only the two files
  // present.
  const auto lines = Log();
  // Each missing file is named once, right under the step that wanted it.
  const size_t fonts = IndexOf(lines, "\tDefault Fonts");
  const size_t icons = IndexOf(lines, "\tDefault Icons");
  const size_t logos = IndexOf(lines, "\tLogos");
  const size_t badge = IndexOf(lines, "\tBadgeGet");
  ASSERT_LT(badge, lines.size());
  EXPECT_EQ(
      std::vector<std::string>(lines.begin() + fonts + 1,
                               lines.begin() + icons),
      (std::vector<std::string>{"\tFailed to load Blue Highway.ttf",
                                "\tFailed to load Acknowledge TT ORV.ttf"}));
  EXPECT_EQ(icons + 1, logos);
  EXPECT_EQ(std::vector<std::string>(lines.begin() + logos + 1,
                                     lines.begin() + badge),
            (std::vector<std::string>{"\tFailed to load logo.png"}));
  const size_t sounds = IndexOf(lines, "Loading Sound effects");
  EXPECT_EQ(
      std::vector<std::string>(lines.begin() + sounds + 1,
                               lines.begin() + sounds + 4),
      (std::vector<std::string>{"\tSFX(1)", "\tSFX(3)", "Sounds loaded"}));
  // A windowed mode logs depth 0; the full-screen test below expects 32.
  EXPECT_EQ(lines.at(IndexOf(lines, "\tUsing OpenGL Driver") + 1),
            "\tResolution : 1024x768,0");
  EXPECT_EQ(lines.back(), "-=-=-=-=-=-=-=-=-=-=-=-=-=-");
}

// The second apply switches to 1920x1080 on engine 2. The screen becomes 1600x900 with the
// widescreen flag set. Every common asset gets a new handle and the old ones read as width 0. An
// image the test loaded itself survives, and no second fanfare plays.
TEST_F(ApplyGraphicsTest, ApplyingAgainReopensAndReloadsWithoutTheSplash) {
  ApplyGraphicsSettings();
  const int oldFont = fw.CommonFonts[1];
  const int oldIcons = fw.Icons;
  const int oldGlowIcons = fw.GlowIcons;
  const int oldBadges = fw.BadgesImage;
  const int oldSound = fw.Sounds[1];
  const int ownImage = LoadImage((Scratch() / "Common/icons.png").string(), 1);
  ASSERT_NE(ownImage, 0);
  TakeChannelLog();
  order_.clear();

  fw.Settings[kWidth] = 1920;
  fw.Settings[kHeight] = 1080;
  fw.Settings[kGfxEngine] = 2;
  ApplyGraphicsSettings();

  EXPECT_TRUE(GraphicsIsOpen());
  EXPECT_EQ(fw.DisplayWidth, 1920);
  EXPECT_EQ(fw.DisplayHeight, 1080);
  EXPECT_EQ(fw.ScreenWidth, 1600);
  EXPECT_EQ(fw.ScreenHeight, 900);
  EXPECT_EQ(fw.Settings[kWidescreen], 1);
  EXPECT_NE(fw.CommonFonts[1], 0);
  EXPECT_NE(fw.CommonFonts[1], oldFont);
  EXPECT_NE(fw.Icons, oldIcons);
  EXPECT_NE(fw.Sounds[1], oldSound);
  // The common images replaced by the reload are released; any other
  // image loaded before the reopening stays usable.
  for (const int released : {oldIcons, oldGlowIcons, oldBadges}) {
    EXPECT_EQ(ImageWidth(released), 0) << "image " << released;
  }
  EXPECT_EQ(ImageWidth(fw.Icons), 16);
  EXPECT_EQ(ImageWidth(ownImage), 128);
  EXPECT_TRUE(TakeChannelLog().empty()) << "no second splash";
  EXPECT_EQ(order_, (std::vector<std::string>{"scores", "game"}));
  EXPECT_EQ(std::filesystem::current_path(), gameFolder_);

  // The reloaded assets draw on the new display.
  BeginFrame(1);
  ResetDrawState();
  DrawImage(fw.Icons, 100, 100, 0);
  SetImageFont(fw.CommonFonts[1]);
  DrawText("Apply", 300, 300);
  // Any byte equal to 255 in the grabbed display counts as evidence that the icon or the text was
  // drawn.
  const Pixmap pixels = GrabPixmap(0, 0, 1920, 1080);
  ASSERT_FALSE(pixels.empty());
  EXPECT_NE(std::count(pixels.rgba.begin(), pixels.rgba.end(), 255), 0);

  const auto lines = Log();
  EXPECT_NE(IndexOf(lines, "\tChanged Graphics Mode ingame."), lines.size());
  EXPECT_NE(IndexOf(lines, "\tUsing DirectX 7 Driver"), lines.size());
  EXPECT_NE(IndexOf(lines, "\tWidescreen mode!"), lines.size());
}

// 1234x567 is not offered, so the display falls back to 800x600 and the settings are overwritten
// with that size.
TEST_F(ApplyGraphicsTest, UnofferedSizeFallsBackAndIsWrittenBack) {
  fw.Settings[kWidth] = 1234;
  fw.Settings[kHeight] = 567;
  ApplyGraphicsSettings();
  EXPECT_EQ(fw.DisplayWidth, 800);
  EXPECT_EQ(fw.DisplayHeight, 600);
  EXPECT_EQ(fw.Settings[kWidth], 800);
  EXPECT_EQ(fw.Settings[kHeight], 600);
}

// Full screen is expected to pick depth 32 and post no message.
TEST_F(ApplyGraphicsTest, FullScreenUsesTheDeepestOfferedDepth) {
  fw.Settings[kFullscreen] = 1;
  ApplyGraphicsSettings();
  EXPECT_EQ(fw.Settings[kFullscreen], 1);
  EXPECT_TRUE(fw.MessageList.empty());
  const auto lines = Log();
  EXPECT_NE(IndexOf(lines, "\tResolution : 800x600,32"), lines.size());
}

}  // namespace
}  // namespace fwtest
