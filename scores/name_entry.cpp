// name_entry.cpp - the "Enter Your Name" screen after each game.
//
// Owns: EnterName and the name character rule.
// Needs: media input, clock and drawing; the drawing helpers; EndFrame;
// the common fonts in `fw`; scores.PlayerName.
#include "scores/name_entry.h"

#include "framework/draw.h"
#include "framework/frame.h"
#include "framework/state.h"
#include "media/keycodes.h"
#include "media/media.h"
#include "scores/score_file.h"

namespace {

bool ConfirmHeld() {
  return KeyDown(kKeyEscape) || KeyDown(kKeyReturn) || MouseDown(1);
}

// Polls until Escape, Enter and the left button are all up, so the press
// that ended the game (or confirmed the name) does not carry over.
void WaitForRelease() {
  while (ConfirmHeld()) {
    Delay(1);
    PollInput();
  }
}

void DrawBackground() {
  SetDrawRotation(-45);
  float v = 50;
  for (int k = 0; k <= fw.ScreenHeight; k += 10) {
    v += 0.5f;
    SetDrawColor(100 - v, 0, v);
    DrawRect(-100, static_cast<float>(3 * k),
             static_cast<float>(fw.ScreenWidth + 1800), 30);
  }
  ResetDrawState();
}

}  // namespace

bool NameCharAllowed(int code) {
  // Typed characters arrive as Latin-1 codes, which the 8-bit score file and
  // the fonts both hold one byte each, so accented letters survive. DEL and
  // the C1 range are control characters; "|" would split the name into two
  // fields of its line.
  const bool printableAscii = code >= 32 && code <= 126;
  const bool printableLatin1 = code >= 160 && code <= 255;
  return (printableAscii || printableLatin1) && code != '|';
}

void AppendNameChar(std::string& name, int code) {
  if (!NameCharAllowed(code) || name.size() >= kMaxNameLength) return;
  name.push_back(static_cast<char>(code));
}

void EnterName() {
  FlushKeys();
  WaitForRelease();
  std::string& name = scores.PlayerName;
  bool confirmed = false;
  while (!confirmed) {
    BeginFrame(1);
    ResetDrawState();
    DrawBackground();

    const int typed = GetChar();
    if (typed != 0) AppendNameChar(name, typed);
    if (KeyHit(kKeyBackspace) && !name.empty()) name.pop_back();

    const int centreX = fw.ScreenWidth / 2;
    const int centreY = fw.ScreenHeight / 2;
    SetDrawColor(0, 255, 0);
    SetImageFont(fw.CommonFonts[6]);
    DrawTextAligned(centreX, centreY - 100, "Enter Your Name", 1, 1);
    SetImageFont(fw.CommonFonts[5]);
    const std::string cursor = Millisecs() % 600 < 300 ? "_" : " ";
    // The name stays centred; the cursor hangs off its right end.
    DrawTextAligned(centreX - TextWidth(name) / 2, centreY, name + cursor, 0,
                    1);

    if (KeyHit(kKeyReturn) || MouseDown(1) || KeyDown(kKeyEscape)) {
      confirmed = true;
    }
    EndFrame(1);
  }
  SeedRnd(Millisecs());
  WaitForRelease();
}
