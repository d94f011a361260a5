// screenshot_test.cpp - screenshot names and the saved picture.
#include "framework/screenshot.h"

#include "framework/draw.h"
#include "framework_fixture.h"

namespace fwtest {
namespace {

// The first case lists all twelve deleted characters at once; the other cases show that everything
// else, including spaces, brackets, underscores, hyphens and '!', comes through unchanged, and
// that an empty name stays empty.
TEST(SanitiseFileNameTest, DeletesExactlyTheTwelveForbiddenCharacters) {
  struct Case {
    const char* text;
    const char* expected;
  };
  const Case cases[] = {
      {"#',`.\\/:|*?\"", ""},           {"17:05:09", "170509"},
      {"06 Dec 2026", "06 Dec 2026"},   {"a (b)_c-d!", "a (b)_c-d!"},
      {"Why? Because.", "Why Because"}, {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SanitiseFileName(c.text), c.expected) << c.text;
  }
}

TEST(ScreenshotNameTest, NamedAfterTheGameDateAndTime) {
  // Starting from the initial state gives the default subtitle, so the first name shows the plain
  // title; the second shows the subtitle passing through the same sanitising ('?' and '.' dropped,
  // '!' kept) and the time losing its colons.
  ResetFrameworkState();
  EXPECT_EQ(ScreenshotFileName("06 Dec 2026", "17:05:09"),
            "Zoz Dashmite in a Vantor Zorarod (Screenshot_06 Dec 2026_170509)"
            ".png");
  fw.GameSubtitle = "in a Vantor Zorarod?!.";
  EXPECT_EQ(ScreenshotFileName("01 Jan 2027", "00:00:00"),
            "Zoz Dashmite in a Vantor Zorarod! (Screenshot_01 Jan 2027_000000)"
            ".png");
}

// Runs each test from a game folder inside the scratch folder, so a picture saved beside the game
// folder lands in Scratch(), next to the log.
class SaveScreenshotTest : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    fw.DisplayWidth = 800;
    fw.DisplayHeight = 600;
    gameFolder_ = Scratch() / "240";
    std::filesystem::create_directories(gameFolder_);
    std::filesystem::current_path(gameFolder_);
    OpenLog((Scratch() / "Debug.txt").string());
    // The notice fonts exist, so a notice leaking into the picture shows.
    fw.CommonFonts[5] = LoadImageFont(kSystemFont, 48, 4);
    fw.CommonFonts[6] = LoadImageFont(kSystemFont, 32, 4);
    ASSERT_NE(fw.CommonFonts[5], 0);
  }

  // Lists regular files in Scratch() other than .txt ones, which leaves out both the log and the
  // game folder.
  std::vector<std::filesystem::path> Pictures() {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(Scratch())) {
      if (entry.is_regular_file() && entry.path().extension() != ".txt") {
        found.push_back(entry.path());
      }
    }
    return found;
  }

  std::filesystem::path gameFolder_;
};

TEST_F(SaveScreenshotTest, SavesTheFrameAsItWasBesideTheGameFolder) {
  BeginFrame(1);
  ResetDrawState();
  SetDrawColor(200, 30, 30);
  DrawRect(10, 10, 100, 50);
  // Grabbed before the call, so comparing it with the saved file shows the picture is the frame as
  // drawn, without the notice added afterwards.
  const Pixmap before = GrabPixmap(0, 0, 800, 600);

  SaveScreenshot();

  EXPECT_EQ(std::filesystem::current_path(), gameFolder_);
  const auto pictures = Pictures();
  ASSERT_EQ(pictures.size(), 1u) << "no temporary file is left behind";
  const std::string name = pictures[0].filename().string();
  EXPECT_EQ(name.rfind("Zoz Dashmite in a Vantor Zorarod (Screenshot_", 0), 0u)
      << name;
  Pixmap saved;
  ASSERT_TRUE(LoadPixmapPNG(pictures[0].string(), saved));
  EXPECT_EQ(saved.width, 800);
  EXPECT_EQ(saved.height, 600);
  EXPECT_TRUE(saved.rgba == before.rgba) << "the notice is not in the picture";

  ASSERT_EQ(fw.MessageList.size(), 1u);
  EXPECT_EQ(fw.MessageList.front().txt, "Saved Screenshot");
  CloseLog();
  const auto lines = ReadLogLines(Scratch() / "Debug.txt");
  // The trailing number on the "Saved Screenshot" line reports whether the write succeeded: 1 here
  // and 0 in the failing test below.
  const std::vector<std::string> expected = {
      "",
      "\tScreenshot",
      "\tGrabbing Screenshot",
      "\tSaving Screenshot : " + name,
      "\tSaved Screenshot 1",
      "",
  };
  EXPECT_EQ(lines, expected);
}

TEST_F(SaveScreenshotTest, ASecondShotInTheSameSecondKeepsTheFirst) {
  BeginFrame(1);
  // The clock is fixed at start-up, so both shots share the same time; two files mean the second
  // got a different name rather than overwriting the first.
  SaveScreenshot();
  SaveScreenshot();
  EXPECT_EQ(Pictures().size(), 2u);
}

TEST_F(SaveScreenshotTest, AFailedWriteIsNotReportedAsSaved) {
  // A zero-width display gives SaveScreenshot nothing to grab, so the write fails while everything
  // else in the setup stays the same.
  fw.DisplayWidth = 0;  // nothing to grab, so nothing can be written
  BeginFrame(1);
  SaveScreenshot();
  EXPECT_EQ(std::filesystem::current_path(), gameFolder_);
  ASSERT_EQ(fw.MessageList.size(), 1u);
  EXPECT_NE(fw.MessageList.front().txt, "Saved Screenshot");
  CloseLog();
  const auto lines = ReadLogLines(Scratch() / "Debug.txt");
  EXPECT_NE(std::find(lines.begin(), lines.end(), "\tSaved Screenshot 0"),
            lines.end());
  EXPECT_TRUE(Pictures().empty());
}

}  // namespace
}  // namespace fwtest
