// shell_dump.cpp - the shell's figures for the test harness's dumps.
//
// Owns: the "shell" dump source: the title screen's latches and the
// joystick survey.
// Needs: `shell`, `joy`, the media layer's dump registry.
#include "app/shell_dump.h"

#include "app/shell_state.h"
#include "framework/controls.h"
#include "media/media.h"

void RegisterShellDump() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  RegisterDumpSource("shell", [](DumpWriter& out) {
    out.Value("CreditsSlide", int64_t{shell.CreditsSlide});
    out.Value("StartPressed", int64_t{shell.StartPressed});
    out.Value("StartLatch", int64_t{shell.StartLatch});
    out.Value("EscapeLatch", int64_t{shell.EscapeLatch});
    out.Value("IdleSinceMs", int64_t{shell.IdleSinceMs});
    out.Value("DemosShown", int64_t{shell.DemosShown});
    out.Value("DemoPlaying", int64_t{shell.DemoPlaying});
    out.Value("JoyCount", int64_t{joy.JoyCount});
    for (int port = 1; port <= kMaxJoyPorts; ++port) {
      const std::string index = "[" + std::to_string(port) + "]";
      out.Value("JoyPresent" + index, int64_t{joy.JoyPresent[port]});
      out.Value("JoyNames" + index, joy.JoyNames[port]);
    }
  });
}
