// harness_test.cpp - the input script: parsing, timing and dumps.
#include "media/harness.h"

#include <gtest/gtest.h>

#include "media/input_state.h"
#include "runtime_fixture.h"

using Script = HeadlessRuntime;

// Script times count on the clock that Delay advances, starting at 0, and a tap releases its key
// 100 ms after it fires, so the t100 tap is up again at 200.
TEST_F(Script, TimedEventsFireInsideDelayAndTapReleasesAfter100ms) {
  StartWithScript(
      "# comment, then a blank line\n"
      "\n"
      "t100 tap Z\n"
      "t150 down LAlt\n"
      "t150 down f4\n"
      "t400 up LAlt\n"
      "t400 mouse 320.5 200\n"
      "t400 mousedown 1\n"
      "t500 type Hi there!\n");
  EXPECT_EQ(Millisecs(), 0);
  // At 99 the t100 tap is not yet due.
  Delay(99);
  EXPECT_FALSE(KeyDown(kKeyZ));
  Delay(1);
  EXPECT_TRUE(KeyDown(kKeyZ));
  // At 199 the tap still holds Z, and both t150 presses have fired.
  Delay(99);
  EXPECT_TRUE(KeyDown(kKeyZ));
  EXPECT_TRUE(KeyDown(kKeyLAlt) && KeyDown(kKeyF4));
  // At 200 (100 + 100) the tap releases Z.
  Delay(1);
  EXPECT_FALSE(KeyDown(kKeyZ));
  EXPECT_EQ(KeyHit(kKeyZ), 1);
  // One long Delay passes through several events; all of them happen.
  Delay(1000);
  // The clock is now 1200, so every event up to t500 has fired: LAlt went up at t400, while F4 was
  // never released.
  EXPECT_FALSE(KeyDown(kKeyLAlt));
  EXPECT_TRUE(KeyDown(kKeyF4));
  EXPECT_FLOAT_EQ(MouseX(), 320.5f);
  EXPECT_EQ(MouseHit(1), 1);
  std::string typed;
  while (const int c = GetChar()) typed += static_cast<char>(c);
  EXPECT_EQ(typed, "Hi there!");
}

TEST_F(Script, TapInsideOneDelayStillCountsAsAHit) {
  StartWithScript("t10 tap Space\nt300 tap 32\nt300 tap right mousebutton\n");
  // "tap 32" takes 32 as a key code, so both taps land on Space and are released by 400; each
  // still counts as a hit.
  Delay(1000);
  EXPECT_FALSE(KeyDown(kKeySpace));
  EXPECT_EQ(KeyHit(kKeySpace), 2);
  // The mouse-button names press the mouse, not a key.
  EXPECT_EQ(MouseHit(2), 1);
  EXPECT_FALSE(MouseDown(2));
}

TEST_F(Script, FrameEventsWaitForEndedFrames) {
  // f2 fires after two ended frames, while t0 is due on the first poll, before any frame has
  // ended.
  StartWithScript("f2 down Escape\nf3 close\nt0 down Tab\n");
  EXPECT_TRUE(KeyDown(kKeyTab));  // due at once, on the first poll
  NotifyFrameEnded();
  EXPECT_FALSE(KeyDown(kKeyEscape));
  NotifyFrameEnded();
  EXPECT_TRUE(KeyDown(kKeyEscape));
  EXPECT_FALSE(AppTerminate());
  NotifyFrameEnded();
  EXPECT_TRUE(AppTerminate());
  // Each NotifyFrameEnded counts one frame.
  EXPECT_EQ(FramesEnded(), 3);
}

TEST_F(Script, JoysticksFromTheScriptExistFromStart) {
  // The last word of joyadd is the button count, so names may hold spaces; joyadd at t0 takes
  // effect before any Delay, whatever its place in the script.
  StartWithScript(
      "t0 joyadd Pad One 4\n"
      "t100 joyaxis 1 X -0.5\n"
      "t100 joyhat 1 0.25\n"
      "t100 joybutton 1 3 down\n"
      "t0 joyadd Stick 2\n");
  EXPECT_EQ(CountJoysticks(), 2);
  EXPECT_EQ(JoystickName(0), "Pad One");
  EXPECT_EQ(JoystickName(1), "Stick");
  // Four buttons give the mask 0xF, one bit for each button.
  EXPECT_EQ(JoystickButtons(0), 0xF);
  EXPECT_EQ(JoystickAxis(kJoyHat, 0), -1.0f);
  Delay(100);
  // Script port 1 is the stick at index 0 in the game's calls.
  EXPECT_EQ(JoystickAxis(kJoyX, 0), -0.5f);
  EXPECT_EQ(JoystickAxis(kJoyHat, 0), 0.25f);
  EXPECT_TRUE(JoystickDown(3, 0));
  EXPECT_FALSE(JoystickDown(3, 1));
}

TEST(ScriptParse, AcceptsEveryVerbAndKeyForm) {
  std::vector<media::ScriptEvent> events;
  std::string error;
  // Verbs and key names are matched in any case, CR-LF endings and leading spaces are accepted,
  // and type keeps everything after the single space that follows it.
  ASSERT_TRUE(
      media::ParseScript("T5 DOWN page down\r\n"
                         "t5 up 13\n"
                         "t5 tap 5\n"
                         "f1 mouseup 3\n"
                         "f1 shot /tmp/a.png\n"
                         "f1 dump out/d.txt\n"
                         "  t7 type  two spaces\n",
                         "s.txt", events, error))
      << error;
  ASSERT_EQ(events.size(), 7u);
  EXPECT_EQ(events[0].key, kKeyPageDown);
  EXPECT_EQ(events[1].key, kKeyReturn);
  // A single character is read as a key name, so "5" is the 5 key rather than code 5.
  EXPECT_EQ(events[2].key, kKey0 + 5);  // one character: the key's name
  EXPECT_EQ(events[3].trigger, media::ScriptEvent::Trigger::kFrame);
  EXPECT_EQ(events[4].text, "/tmp/a.png");
  EXPECT_EQ(events[5].text.front(), '/');  // made absolute
  EXPECT_EQ(events[6].text, " two spaces");
}

TEST(ScriptParse, BadLinesNameTheirLineNumber) {
  const struct {
    const char* line;
    const char* message;
  } cases[] = {
      {"x100 down Z", "expected t<milliseconds>"},
      {"t-5 down Z", "expected t<milliseconds>"},
      {"t10", "missing verb"},
      {"t10 jump Z", "unknown verb"},
      {"t10 down Zed", "unknown key"},
      {"t10 down 256", "unknown key"},
      {"t10 mouse 1", "mouse X Y"},
      {"t10 mouse 1 2 3", "mouse X Y"},
      {"t10 mousedown 4", "mouse button"},
      {"t10 shot", "file path"},
      {"t10 type", "nothing to type"},
      {"t10 joyadd 3", "joyadd NAME BUTTONS"},
      {"t10 joyaxis 1 X 0.5", "not added"},
      {"t10 joyaxis 5 X 0.5", "joyaxis PORT"},
      {"t10 joyhat 1 2", "joyhat PORT"},
      {"t10 joybutton 1 2 pressed", "joybutton PORT"},
  };
  for (const auto& c : cases) {
    std::vector<media::ScriptEvent> events;
    std::string error;
    EXPECT_FALSE(media::ParseScript(std::string("# first\n") + c.line + "\n",
                                    "s.txt", events, error))
        << c.line;
    EXPECT_NE(error.find("s.txt:2: "), std::string::npos) << error;
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
    EXPECT_TRUE(events.empty());
  }
}

TEST_F(Script, BadScriptStopsTheRunWithCode2) {
  const std::string path = dir_ / "bad.txt";
  WriteText(path, "t0 down Z\nt5 wiggle\n");
  MediaOptions options;
  options.headless = true;
  options.scriptPath = path;
  // A bad script ends MediaInit's process with code 2, and the message names the file and line.
  EXPECT_EXIT(MediaInit(options), ::testing::ExitedWithCode(2),
              "bad.txt:2: unknown verb");
}

// Both dumps fire on frame 2, so their texts match; ms=57 is 40 + 17, and the newline in Name is
// escaped so the value stays on one line.
TEST_F(Script, DumpWritesEveryRegisteredSectionReproducibly) {
  StartWithScript("f2 dump " + (dir_ / "first.txt") + "\nf2 dump " +
                  (dir_ / "second.txt") + "\n");
  RegisterDumpSource("test", [](DumpWriter& out) {
    out.Value("Speed", 0.8);
    out.Value("Count", int64_t{12});
    out.Value("Name", std::string("two\nlines"));
  });
  Delay(40);
  NotifyFrameEnded();
  Delay(17);
  NotifyFrameEnded();
  const std::string expected =
      "[media]\nframe=2\nms=57\n"
      "[test]\nSpeed=0.8\nCount=12\nName=two\\nlines\n";
  EXPECT_EQ(ReadFileText(dir_ / "first.txt"), expected);
  EXPECT_EQ(ReadFileText(dir_ / "second.txt"), expected);
  // A null callback removes the "test" source again.
  RegisterDumpSource("test", nullptr);
}

TEST_F(Script, ShotIsTakenFromTheNextPresentedFrame) {
  const std::string path = dir_ / "shot.png";
  StartWithScript("f1 shot " + path + "\n");
  ASSERT_TRUE(OpenGraphics(64, 48, 0, 0, 0));
  SetVirtualResolution(64, 48);
  Cls();
  Flip(0);
  NotifyFrameEnded();  // the shot is asked for here...
  EXPECT_EQ(FileType(path), 0);
  Cls();
  SetColor(0, 255, 0);
  DrawRect(8, 4, 10, 10);
  Flip(0);  // ...and taken from this frame
  Pixmap shot;
  ASSERT_TRUE(LoadPixmapPNG(path, shot));
  EXPECT_EQ(shot.width, 64);
  EXPECT_EQ(shot.height, 48);
  const auto green = [&shot](int x, int y) {
    // Each pixel holds four bytes in RGBA order, so offset 1 is the green channel.
    return shot.rgba[static_cast<size_t>((y * shot.width + x) * 4 + 1)];
  };
  // (10,6) lies inside the rectangle drawn at (8,4) with a size of 10, while (30,30) lies outside
  // it.
  EXPECT_EQ(green(10, 6), 255);
  EXPECT_EQ(green(30, 30), 0);
  CloseGraphics();
  SetColor(255, 255, 255);
}
