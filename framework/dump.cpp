// dump.cpp - the framework's figures for the test harness's dumps.
//
// Owns: the "framework" dump source: screen and display sizes, frame and
// panel flags, settings, bindings, counters and budgets, messages, the mode
// list, audio driver names, shell globals, and the PlaySound calls since the
// previous dump (which it clears).
// Needs: the media layer's dump registry and `fw`.
#include "framework/dump.h"

#include <string>

#include "framework/controls.h"
#include "framework/state.h"
#include "media/media.h"

namespace {

std::string Indexed(const std::string& name, int index) {
  return name + "[" + std::to_string(index) + "]";
}

template <typename Table>
void WriteRange(DumpWriter& out, const std::string& name, const Table& table,
                int first, int last) {
  for (int i = first; i <= last; ++i) {
    out.Value(Indexed(name, i), static_cast<int64_t>(table[i]));
  }
}

void WriteFrameworkDump(DumpWriter& out) {
  out.Value("InGameState", static_cast<int64_t>(fw.InGameState));
  out.Value("ScreenWidth", static_cast<int64_t>(fw.ScreenWidth));
  out.Value("ScreenHeight", static_cast<int64_t>(fw.ScreenHeight));
  out.Value("DisplayWidth", static_cast<int64_t>(fw.DisplayWidth));
  out.Value("DisplayHeight", static_cast<int64_t>(fw.DisplayHeight));
  out.Value("DisplayedFps", static_cast<int64_t>(fw.DisplayedFps));
  out.Value("FrameParity", static_cast<int64_t>(fw.FrameParity));
  out.Value("OverlayVisible", static_cast<int64_t>(fw.OverlayVisible));
  out.Value("SettingsOpen", static_cast<int64_t>(fw.SettingsOpen));
  out.Value("PanelOffset", static_cast<int64_t>(fw.PanelOffset));
  WriteRange(out, "Settings", fw.Settings, 0, 99);
  WriteRange(out, "Bindings", fw.Bindings, 0, 100);
  WriteRange(out, "DrawCounters", fw.DrawCounters, 1, 10);
  WriteRange(out, "SpriteBudgets", fw.SpriteBudgets, 1, 3);

  int k = 0;
  for (const ment& message : fw.MessageList) {
    ++k;
    out.Value(Indexed("MessageList", k) + ".txt", message.txt);
    out.Value(Indexed("MessageList", k) + ".tick",
              static_cast<int64_t>(message.tick));
  }
  out.Value("MessageList.count", static_cast<int64_t>(k));

  out.Value("GraphicsOpen", static_cast<int64_t>(fw.GraphicsOpen));
  out.Value("ModeCount", static_cast<int64_t>(fw.ModeCount));
  WriteRange(out, "ModeWidths", fw.ModeWidths, 1, fw.ModeCount);
  WriteRange(out, "ModeHeights", fw.ModeHeights, 1, fw.ModeCount);
  out.Value("ResolutionIndex",
            static_cast<int64_t>(fw.Settings[kResolutionIndex]));
  for (size_t i = 1; i < fw.AudioDriverNames.size(); ++i) {  // 1-based
    out.Value(Indexed("AudioDriverNames", static_cast<int>(i)),
              fw.AudioDriverNames[i]);
  }
  // The volumes as played: the settings held to 0..100.
  out.Value("VolumeInUse.Master", static_cast<int64_t>(VolumeSetting(kMaster)));
  out.Value("VolumeInUse.Sound", static_cast<int64_t>(VolumeSetting(kSound)));
  out.Value("VolumeInUse.Music", static_cast<int64_t>(VolumeSetting(kMusic)));
  out.Value("EffectSlot", static_cast<int64_t>(fw.EffectSlot));
  out.Value("TargetFps", static_cast<int64_t>(fw.TargetFps));
  out.Value("Difficulty", static_cast<int64_t>(fw.Difficulty));
  out.Value("GameLevel", static_cast<int64_t>(fw.GameLevel));
  out.Value("CurrentGameFlags", static_cast<int64_t>(fw.CurrentGameFlags));
  out.Value("ControlScheme", static_cast<int64_t>(fw.ControlScheme));
  out.Value("ControlPlayers", static_cast<int64_t>(fw.ControlPlayers));

  // Each dump lists the effects played since the one before.
  for (size_t i = 0; i < fw.PlaySoundLog.size(); ++i) {
    out.Value(Indexed("PlaySound", static_cast<int>(i) + 1),
              fw.PlaySoundLog[i]);
  }
  fw.PlaySoundLog.clear();
}

// The window, the focus, the devices and the key names as the player sees
// them.
void WriteWindowDump(DumpWriter& out) {
  out.Value("WindowWidth", static_cast<int64_t>(WindowWidth()));
  out.Value("WindowHeight", static_cast<int64_t>(WindowHeight()));
  out.Value("Fullscreen", static_cast<int64_t>(IsFullscreen() ? 1 : 0));
  out.Value("Focus", static_cast<int64_t>(WindowHasFocus() ? 1 : 0));
  out.Value("FocusPausePending", static_cast<int64_t>(fw.FocusPausePending));
  out.Value("JoyCount", static_cast<int64_t>(joy.JoyCount));
  for (int port = 1; port <= kMaxJoyPorts; ++port) {
    if (!JoystickPresent(port - 1)) continue;
    const std::string key = Indexed("Joystick", port);
    out.Value(key + ".name", JoystickName(port - 1));
    out.Value(key + ".pad", static_cast<int64_t>(PadPresent(port - 1) ? 1 : 0));
  }
  // Player 1's controls as read now (bindings and pads together) and the
  // names the prompts show for their keys.
  for (const int control : {0, 3, 5, 8, 10, 11}) {
    const std::string key = Indexed("Control", control);
    out.Value(key + ".down", static_cast<int64_t>(ControlDown(control, 1)));
    out.Value(key + ".name", KeyName(fw.Bindings[control]));
  }
}

}  // namespace

void RegisterFrameworkDump() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  RegisterDumpSource("framework", WriteFrameworkDump);
  RegisterDumpSource("window", WriteWindowDump);
}
