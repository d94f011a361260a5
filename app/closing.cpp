// closing.cpp - the only way the program ends.
//
// Owns: the thank-you window and the end of the process. Settings and scores
// are saved before anything is drawn, so a forced end during the wait (or a
// window that cannot be shown) loses nothing.
// Needs: the setup file and log, the input capture of controls.cpp, the
// common fonts and logo files, the score hook, the media layer.
#include "app/closing.h"

#include "app/display.h"
#include "app/setup.h"
#include "app/shell_state.h"
#include "framework/controls.h"
#include "framework/draw.h"
#include "framework/hooks.h"
#include "framework/log.h"
#include "framework/state.h"
#include "media/keycodes.h"
#include "media/media.h"

namespace {

constexpr int kWindowWidth = 640;
constexpr int kWindowHeight = 480;
// The window is drawn one to one, so its fonts want no small-display
// enlargement: sizes as on a display as wide as the logical screen.
constexpr int kOneToOneWidth = 1280;
constexpr int kSmoothFontStyle = 4;  // as the common fonts are loaded

void DrawTextInFont(int font, const std::string& text, float x, float y) {
  SetImageFont(fw.CommonFonts[font]);
  DrawText(text, x, y);
}

// The logos are reloaded with their handles at the top-left corner, since
// this window places them by their corners.
void ReloadLogos() {
  // The common folder sits beside the game folder, in the setup's folder.
  if (!shell.SetupFolder.empty()) {
    ChangeDir(shell.SetupFolder);
  } else {
    ChangeDir("../");
  }
  ChangeDir("Common/");
  AutoMidHandle(0);
  fw.LogoImage = LoadImage("logo.png", kImageMasked | kImageFiltered);
  fw.CommunityLogoImage =
      LoadImage("Kelvane.png", kImageMasked | kImageFiltered);
  SetImageHandle(fw.LogoImage, 0, 0);
  SetImageHandle(fw.CommunityLogoImage, 0, 0);
}

// Fonts 6-9 were sized for the game's display; on a small one they came out
// enlarged and would run off this window's edges.
void ReloadWindowFonts() {
  struct WindowFont {
    int index;
    const char* file;
  };
  static constexpr WindowFont kFonts[] = {{6, "Blue Highway.ttf"},
                                          {7, "Blue Highway.ttf"},
                                          {8, "SVBasicManual.ttf"},
                                          {9, "SVBasicManual.ttf"}};
  for (const WindowFont& font : kFonts) {
    if (CommonFontSize(font.index, fw.DisplayWidth) ==
        CommonFontSize(font.index, kOneToOneWidth)) {
      continue;
    }
    const int handle =
        LoadImageFont(font.file, CommonFontSize(font.index, kOneToOneWidth),
                      kSmoothFontStyle);
    // A font that cannot be loaded again keeps its old size.
    if (handle != 0) fw.CommonFonts[font.index] = handle;
  }
}

void DrawThanks() {
  Cls();
  SetDrawColor(0, 0, 80, 1);
  DrawRect(0, 0, kWindowWidth, kWindowHeight);

  SetBlendKind(1);
  SetDrawColor(255, 255, 255, 1);
  ReloadLogos();
  ReloadWindowFonts();
  SetDrawScale(0.5f);
  DrawImage(fw.LogoImage, 0, 0, 0);
  DrawImage(fw.CommunityLogoImage, 384, 224, 0);
  SetDrawScale(1.0f);

  SetDrawColor(0, 0, 0, 0.8f);
  DrawTextInFont(6, "Thanks for Playing", 2, 222);
  DrawTextInFont(7, "Send Feedback!", 52, 276);
  SetDrawColor(255, 255, 255, 1);
  DrawTextInFont(6, "Thanks for Playing", 0, 220);
  DrawTextInFont(7, "Send Feedback!", 50, 274);

  SetDrawColor(180, 255, 255, 1);
  DrawTextInFont(8, "This Game is Free", 320, 4);
  struct Line {
    int y;
    const char* text;
  };
  static constexpr Line kPlea[] = {
      {44, "I do not ask for money."},
      {64, "I create these games for fun."},
      {84, "All I ask is that players send some feedback."},
      {104, "A comment, an email, a vote."},
      {134, "Do the right thing."},
      {164, "Support Homebrew games by"},
      {184, "saying thanks to their developers."},
  };
  SetImageFont(fw.CommonFonts[9]);
  for (const Line& line : kPlea) DrawText(line.text, 270, line.y);
}

bool AnyInputToLeave() {
  if (DetectInput() > 0) return true;
  if (MouseDown(1) || MouseDown(2)) return true;
  if (KeyDown(kKeyF4) && (KeyDown(kKeyLAlt) || KeyDown(kKeyRAlt))) {
    return true;
  }
  return AppTerminate();
}

}  // namespace

void ShowClosingScreens() {
  ShowMouse();
  // A game still under way ends as its pause menu's Quit would end it:
  // the result is stored (without asking for a name) before the scores
  // are saved.
  if (hooks.AbandonGame != nullptr) hooks.AbandonGame();
  SaveSetup();
  if (hooks.SaveScores != nullptr) hooks.SaveScores();
  LogLine("Closing Up");
  LogLine("");
  LogLine("Bye!");
  LogLine("");
  LogLine("Play again, soon!!");

  CloseGraphics();
  // Without a window no input would ever arrive to end the wait; everything
  // is saved already, so the program simply ends. So it does when a signal
  // (a logout, Ctrl+C, kill) asked it to: nobody is there to press a key.
  if (!QuitFromSignal() &&
      OpenGraphics(kWindowWidth, kWindowHeight, 0, 60, 0)) {
    DrawThanks();
    Flip(-1);
    // Poll without drawing; the short sleep keeps the wait from spinning a
    // core (and lets a scripted clock move on).
    while (!AnyInputToLeave()) Delay(1);
    CloseGraphics();
  }
  CloseLog();
  MediaExit(0);
}
