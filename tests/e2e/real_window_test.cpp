// real_window_test.cpp - the real program in a real window on the test X
// server, on every renderer: a click in a resized window lands on the
// settings panel's button, and full screen on a 1920 x 1080 screen shows
// the whole 1024 x 768 picture centred. Runs on the real clock, so the
// scripts are timed generously and kept few.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "media/media.h"
#include "run_support.h"

namespace e2e {
namespace {

struct Renderer {
  const char* setupName;  // "GFX Engine" in Setup.ini
  const char* label;
};
constexpr Renderer kRenderers[] = {
    {"OpenGL", "OpenGL"}, {"DX9", "DirectX 9"}, {"DX7", "DirectX 7"}};

std::string SetupText(const char* engine, bool fullscreen, int w, int h) {
  return std::string("[Graphics]\r\nFullscreen = ") +
         (fullscreen ? "True" : "False") + "\r\nGFX Engine = " + engine +
         "\r\nWidth=" + std::to_string(w) + "\r\nHeight=" + std::to_string(h) +
         "\r\n";
}

std::vector<std::string> WindowedArguments(const RunRoot& root) {
  return {"--root",   root.path().string(),
          "--script", root.At("script.txt"),
          "--max-ms", "40000"};
}

bool IsBlack(const Pixmap& p, int x, int y) {
  const uint8_t* px =
      p.rgba.data() + (static_cast<size_t>(y) * p.width + x) * 4;
  return px[0] < 8 && px[1] < 8 && px[2] < 8;
}

// The first and last columns of row `y` that are not black.
std::pair<int, int> LitColumns(const Pixmap& p, int y) {
  int first = -1, last = -1;
  for (int x = 0; x < p.width; ++x) {
    if (IsBlack(p, x, y)) continue;
    if (first < 0) first = x;
    last = x;
  }
  return {first, last};
}

class RealWindow : public testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
  }
};

// An 800 x 600 window made 1000 x 500: the panel's Fullscreen button, at
// logical (40, 60) of 1280 x 960 (the panel rests 20 down), is clicked where
// the letterboxed frame shows it.
TEST_F(RealWindow, AClickInAResizedWindowLandsOnThePanelButton) {
  // Frame 800 x 600 in 1000 x 500: 666 x 500 from x = 167.
  const int clickX = 167 + 40 * 800 / 1280 * 666 / 800;
  const int clickY = 60 * 600 / 960 * 500 / 600;
#if defined(__SANITIZE_ADDRESS__)
  // The click is timed in real milliseconds while the panel slides in a
  // frame at a time: the sanitizer build draws too slowly for any fixed
  // timing. The headless tests click through a resized window there too.
  GTEST_SKIP() << "timed real-window clicks need the normal build's speed";
#endif
  for (const Renderer& renderer : kRenderers) {
    SCOPED_TRACE(renderer.label);
    RunRoot root;
    root.WriteText("Files/Setup.ini",
                   SetupText(renderer.setupName, false, 800, 600));
    // The panel slides in 32 pixels a frame: the click waits long enough
    // for a slow frame rate (a sanitizer build on a busy machine) too.
    root.WriteText("script.txt",
                   "t5000 resize 1000 500\n"
                   "t5300 tap Tab\n"
                   "t8800 windowmouse " +
                       std::to_string(clickX) + " " + std::to_string(clickY) +
                       "\n"
                       "t8900 mousedown 1\n"
                       "t9000 mouseup 1\n"
                       "t9400 dump " +
                       root.At("clicked.txt") +
                       "\n"
                       "t9400 windowshot " +
                       root.At("window.png") +
                       "\n"
                       "t9700 close\n"
                       "t10500 tap Space\n");
    const RunResult result =
        RunProgram(WindowedArguments(root), root.path() / "stderr.txt");
    ASSERT_EQ(result.exitCode, 0) << result.errors;
    const Dump dump = root.ReadDump("clicked.txt");
    EXPECT_EQ(dump.at("WindowWidth"), "1000");
    EXPECT_EQ(dump.at("SettingsOpen"), "1");
    EXPECT_EQ(dump.at("Settings[1]"), "1") << "the click missed the button";
    Pixmap shown;
    ASSERT_TRUE(LoadPixmapPNG(root.At("window.png"), shown));
    ASSERT_EQ(shown.width, 1000);
    ASSERT_EQ(shown.height, 500);
    // Bars left and right, the picture between.
    for (const int y : {100, 250, 400}) {
      EXPECT_TRUE(IsBlack(shown, 5, y));
      EXPECT_TRUE(IsBlack(shown, 160, y));
      EXPECT_TRUE(IsBlack(shown, 840, y));
      EXPECT_TRUE(IsBlack(shown, 995, y));
    }
    const auto [first, last] = LitColumns(shown, 10);  // the panel's band
    EXPECT_NEAR(first, 167, 3);
    EXPECT_NEAR(last, 832, 3);
  }
}

// Full screen at 1024 x 768 on a 1920 x 1080 screen (an X server of its
// own): the whole picture, 1440 x 1080, centred between bars, the same on
// all three renderers.
TEST_F(RealWindow, FullScreenIsWholeAndCentredOnEveryRenderer) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "no xvfb-run";
  std::vector<std::pair<int, int>> framing;
  for (const Renderer& renderer : kRenderers) {
    SCOPED_TRACE(renderer.label);
    RunRoot root;
    root.WriteText("Files/Setup.ini",
                   SetupText(renderer.setupName, true, 1024, 768));
    root.WriteText("script.txt", "t6000 windowshot " + root.At("full.png") +
                                     "\n"
                                     "t6000 dump " +
                                     root.At("full.txt") +
                                     "\n"
                                     "t6300 close\n"
                                     "t7000 tap Space\n");
    std::string command = "xvfb-run -a -s '-screen 0 1920x1080x24 -noreset' '" +
                          std::string(ZOZ_BINARY_DIR) + "/zozdashmite'";
    for (const std::string& argument : WindowedArguments(root))
      command += " '" + argument + "'";
    command += " 2>'" + (root.path() / "stderr.txt").string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << root.ReadText("stderr.txt");
    const Dump dump = root.ReadDump("full.txt");
    EXPECT_EQ(dump.at("Fullscreen"), "1");
    EXPECT_EQ(dump.at("DisplayWidth"), "1024");
    Pixmap shown;
    ASSERT_TRUE(LoadPixmapPNG(root.At("full.png"), shown));
    ASSERT_EQ(shown.width, 1920);
    ASSERT_EQ(shown.height, 1080);
    for (const int y : {5, 540, 1075}) {
      EXPECT_TRUE(IsBlack(shown, 3, y));
      EXPECT_TRUE(IsBlack(shown, 236, y));
      EXPECT_TRUE(IsBlack(shown, 1684, y));
      EXPECT_TRUE(IsBlack(shown, 1916, y));
    }
    // The title's backdrop reaches the picture's edges; its lit extent
    // over all rows is the frame's place.
    int first = shown.width, last = -1;
    for (int y = 0; y < shown.height; y += 8) {
      const auto [f, l] = LitColumns(shown, y);
      if (f >= 0 && f < first) first = f;
      if (l > last) last = l;
    }
    EXPECT_GE(first, 240 - 2);
    EXPECT_LE(last, 1679 + 2);
    EXPECT_GT(last - first, 1200) << "the picture does not fill its place";
    framing.push_back({first, last});
  }
  ASSERT_EQ(framing.size(), 3u);
  for (size_t i = 1; i < framing.size(); ++i) {
    EXPECT_NEAR(framing[i].first, framing[0].first, 4) << kRenderers[i].label;
    EXPECT_NEAR(framing[i].second, framing[0].second, 4) << kRenderers[i].label;
  }
}

// In a window the key names come from the X server's keyboard map: under
// a French map the start button (the key at Z's place) is called W, under
// a German one Y. Each run has an X server of its own, so the map set for
// it touches no other test (-noreset: without it the server resets when
// setxkbmap leaves, and forgets the map).
TEST_F(RealWindow, KeyNamesComeFromTheServersKeyboardMap) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1 && "
                  "command -v setxkbmap >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "no xvfb-run or setxkbmap";
  const struct {
    const char* layout;
    const char* button1;
  } cases[] = {{"fr", "W"}, {"de", "Y"}, {"us", "Z"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.layout);
    RunRoot root;
    root.WriteText("Files/Setup.ini", SetupText("DX7", false, 640, 480));
    root.WriteText("script.txt", "t4000 dump " + root.At("names.txt") +
                                     "\nt4300 close\nt5000 tap Space\n");
    std::string command = "xvfb-run -a -s -noreset sh -c \"setxkbmap " +
                          std::string(c.layout) + " && '" +
                          std::string(ZOZ_BINARY_DIR) + "/zozdashmite'";
    for (const std::string& argument : WindowedArguments(root))
      command += " '" + argument + "'";
    command += "\" 2>'" + (root.path() / "stderr.txt").string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << root.ReadText("stderr.txt");
    const Dump dump = root.ReadDump("names.txt");
    EXPECT_EQ(dump.at("Control[10].name"), c.button1);
    EXPECT_EQ(dump.at("Control[11].name"), "X");
    EXPECT_EQ(dump.at("Bindings[10]"), "90");
  }
}

}  // namespace
}  // namespace e2e
