// frame.cpp - the frame routine that ends every frame of every screen.
//
// Owns: EndFrame (and EndMenuFrame for the pause menu's frames): the
// channel volume refresh, the global hot keys (Tab, F11, Escape in play,
// F12, Alt+Enter, Alt+F4 and the close button), the window's focus and the
// joystick notices, the debug overlay, the
// drawn pointer, the on-screen messages (posted with ShowMessage), the frame
// pacing, presenting and the frame-rate figure.
// Needs: the media layer, the drawing helpers, `fw`, and the higher layers
// (pop-ups, setup file, screenshot, pause menu, settings panel, music,
// closing screens) through `hooks`.
#include "framework/frame.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "framework/controls.h"
#include "framework/draw.h"
#include "framework/hooks.h"
#include "framework/state.h"
#include "media/keycodes.h"
#include "media/media.h"

namespace {

constexpr int kMessageFrames = 180;
constexpr int kMessageHighlightFrames = 60;
constexpr int kPointerCell = 63;

// Milliseconds from `earlier` to `later` on the 32-bit wrapping clock.
int ElapsedMs(int earlier, int later) {
  return static_cast<int>(static_cast<uint32_t>(later) -
                          static_cast<uint32_t>(earlier));
}

void RefreshChannelVolumes() {
  // The settings as used (0..100): the setup file may hold any number.
  const float master = static_cast<float>(VolumeSetting(kMaster));
  float volume = static_cast<float>(VolumeSetting(kMusic)) * master / 100.0f;
  for (int i = 0; i <= kSplashSlot; ++i) {
    if (i == kFirstEffectSlot) {
      volume = static_cast<float>(VolumeSetting(kSound)) * master / 100.0f;
    }
    int& channel = fw.ChannelTable[i];
    if (channel != 0 && !ChannelPlaying(channel)) {
      FreeChannel(channel);  // nothing else holds a finished channel
      channel = 0;
    }
    if (channel != 0) {
      SetChannelVolume(channel, volume / 100.0f * fw.ChannelGain[i]);
    }
  }
}

// Whether a frame's end may open the pause menu: the menu's own frames
// may not, so the frame routine never runs inside itself.
enum class PauseCheck { kServe, kSkip };

// Escape during play, or the window losing the focus, opens the pause
// menu; returns its code, else 0.
int ServeDrawnFrameKeys(PauseCheck pause) {
  if (KeyHit(kKeyF11) != 0 && hooks.SaveScreenshot) hooks.SaveScreenshot();
  const bool focusPause = fw.FocusPausePending == 1;
  fw.FocusPausePending = 0;
  if (pause == PauseCheck::kSkip || (!KeyDown(kKeyEscape) && !focusPause) ||
      fw.InGameState != 1 || !hooks.PauseMenu) {
    return 0;
  }
  fw.InGameState = 2;
  const int code = hooks.PauseMenu();
  fw.InGameState = 1;
  return code;
}

void DrawOverlay() {
  SetImageFont(fw.CommonFonts[1]);
  DrawText(Str(fw.DisplayedFps), 2, 2);
  SetImageFont(fw.CommonFonts[2]);
  const auto budgetLine = [](const std::string& label, int kind) {
    return label + Str(fw.DrawCounters[kind]) + "/" +
           Str(fw.SpriteBudgets[kind]);
  };
  DrawText("Collection : " + Str(fw.CollectionFigure), 2, 40);
  DrawText("Used Memory : " + Str(MemoryInUse()), 2, 60);
  DrawText(budgetLine("Drawn Images : ", kMainSprites), 2, 80);
  DrawText(budgetLine("Drawn Glow : ", kGlowPasses), 2, 100);
  DrawText(budgetLine("Drawn Particles : ", kParticles), 2, 120);
  DrawText("Hit F12 to remove this", 2, 150);
  SetScale(1.5f, 1.5f);
}

void RefreshPointerState() {
  fw.PrevPointerX = fw.PointerX;
  fw.PrevPointerY = fw.PointerY;
  fw.PointerX = static_cast<int>(MouseX());
  fw.PointerY = static_cast<int>(MouseY());
  fw.LeftClicks = MouseHit(1);
  fw.RightClicks = MouseHit(2);
}

// Sleeps at least once, then until about 1/60 s (less 2 ms of slack) has
// passed since the end of the previous frame. A stamp that seems to lie
// ahead (more than 2^31 ms, some 25 days, since the last frame, as after a
// long suspend) ends the wait rather than sleeping until it comes round.
//
// After the first 1 ms sleep the rest is one sleep to the very millisecond
// that meets the threshold. Steps of Delay(1) overshoot it by up to a
// millisecond at random, and with the present after the wait that tips
// frames from 17 ms (58 a second) to 18 (55): the engine test, which stops
// at the first step whose smoothed rate falls below 58, would stop early.
void PaceFrame() {
  const float minimumMs = 1000.0f / 60.0f - 2.0f;
  const int enough = static_cast<int>(std::ceil(minimumMs));  // whole ms
  const int due = static_cast<int>(static_cast<uint32_t>(fw.LastFrameTime) +
                                   static_cast<uint32_t>(enough));
  Delay(1);
  int elapsed = ElapsedMs(fw.LastFrameTime, Millisecs());
  while (elapsed >= 0 && static_cast<float>(elapsed) < minimumMs) {
    DelayUntil(due);
    elapsed = ElapsedMs(fw.LastFrameTime, Millisecs());
  }
}

// Newest messages stack upward from the bottom-left corner; each lives for
// a fixed number of frames, highlighted at first.
void DrawMessages() {
  int y = fw.ScreenHeight - 16;
  SetScale(1, 1);
  SetImageFont(fw.CommonFonts[3]);
  for (auto it = fw.MessageList.begin(); it != fw.MessageList.end();) {
    ment& message = *it;
    ++message.tick;
    const bool fresh = message.tick < kMessageHighlightFrames;
    if (fresh) {
      SetDrawColor(255, 255, 0, 0.7f);
    } else {
      SetDrawColor(0, 0, 0, 0.7f);
    }
    DrawRect(0, static_cast<float>(y),
             static_cast<float>(TextWidth(message.txt)),
             static_cast<float>(TextHeight()));
    if (fresh) {
      SetDrawColor(0, 0, 0, 1);
    } else {
      SetDrawColor(255, 255, 255, 1);
    }
    DrawTextAligned(0, y, message.txt, 0, 0);
    y -= 14;
    if (message.tick >= kMessageFrames) {
      it = fw.MessageList.erase(it);
    } else {
      ++it;
    }
  }
}

void MeasureFrameRate() {
  const int now = Millisecs();
  int frameMs = ElapsedMs(fw.LastFrameTime, now);
  if (frameMs < 1) frameMs = 1;  // pacing makes this unreachable
  fw.DisplayedFps = (1000 / frameMs + 2 * fw.DisplayedFps) / 3;
  fw.LastFrameTime = Millisecs();
}

// Alt+Enter switches the open window between window and full screen in
// place, as the settings panel's Fullscreen option would at its next Apply
// (the setting is saved with the others).
void ServeWindowEvents() {
  const int toggles = TakeFullscreenToggles();
  if (toggles % 2 == 1) {
    fw.Settings[kFullscreen] = fw.Settings[kFullscreen] == 1 ? 0 : 1;
    SetFullscreen(fw.Settings[kFullscreen] == 1);
  }
  // Only a loss during play pauses; one on another screen is forgotten, so
  // it cannot pause a game started later.
  if (TakeFocusLost() && fw.InGameState == 1) fw.FocusPausePending = 1;
  const std::vector<std::string> notices = TakeDeviceNotices();
  if (!notices.empty()) {
    // A pad plugged in now can be bound like one present at start.
    RefreshJoystickSurvey();
    for (const std::string& notice : notices) ShowMessage(notice, 1);
  }
}

bool QuitRequested() {
  const bool altF4 =
      KeyDown(kKeyF4) && (KeyDown(kKeyLAlt) || KeyDown(kKeyRAlt));
  // The close button is read (and cleared) even when Alt+F4 already holds.
  const bool closeButton = AppTerminate();
  return altF4 || closeButton;
}

// The steps that end every frame, in order.
int FinishFrame(int showPointer, PauseCheck pause) {
  RefreshChannelVolumes();
  ServeWindowEvents();

  if (hooks.UpdatePopups) hooks.UpdatePopups();

  if (KeyHit(kKeyTab) != 0) {
    fw.SettingsOpen = 1 - fw.SettingsOpen;
    if (hooks.SaveSetup) hooks.SaveSetup();
  }

  if (fw.FrameParity == 1) fw.CollectionFigure = CollectGarbage();

  // The screenshot is taken before the panel, overlay, pointer and messages
  // of this frame are drawn, so none of them appear in the picture.
  int result = 0;
  if (DrawnFrame()) result = ServeDrawnFrameKeys(pause);

  if (hooks.SettingsPanel) hooks.SettingsPanel();

  ResetDrawState();
  SetScale(1.5f, 1.5f);
  SetImageFont(fw.CommonFonts[1]);

  if (KeyHit(kKeyF12) != 0) fw.OverlayVisible = 1 - fw.OverlayVisible;
  if (fw.OverlayVisible == 1) DrawOverlay();

  if (showPointer == 1 || fw.SettingsOpen == 1) {
    // At scale 1.5 the 16 x 16 cell is 24 x 24; with its centred handle the
    // offset puts its top-left corner on the pointer.
    DrawImage(fw.GlowIcons, MouseX() + 12, MouseY() + 12, kPointerCell);
  }

  RefreshPointerState();
  // The renderer draws the frame while we wait out the rest of it, so the
  // drawing cost is hidden inside the pacing instead of added after it.
  FlushGraphics();
  PaceFrame();

  if (hooks.UpdateMusic) hooks.UpdateMusic();

  DrawMessages();

  if (DrawnFrame()) Flip(0);

  MeasureFrameRate();
  fw.FrameParity = 1 - fw.FrameParity;
  NotifyFrameEnded();

  if (QuitRequested()) {
    if (fw.BeforeQuit) {
      const auto beforeQuit = fw.BeforeQuit;
      fw.BeforeQuit = nullptr;
      beforeQuit();
    }
    if (hooks.ShowClosingScreens) hooks.ShowClosingScreens();
    MediaExit(0);
  }
  return result;
}

}  // namespace

int EndFrame(int showPointer) {
  return FinishFrame(showPointer, PauseCheck::kServe);
}

int EndMenuFrame(int showPointer) {
  return FinishFrame(showPointer, PauseCheck::kSkip);
}

void ShowMessage(const std::string& text, int c) {
  fw.MessageList.push_back(ment{0, text, c});
}
