// setup.cpp - loading and saving "Setup.ini", and the audio driver choice.
//
// Owns: the file side of the setup (where it lives, reading it with a size
// cap, writing it atomically) and the start-up's audio driver selection.
// The line rules themselves are in setup_text.cpp.
// Needs: media files and sound, the start-up log, `fw` and `shell`.
#include "app/setup.h"

#include <string>
#include <vector>

#include "app/setup_text.h"
#include "app/shell_state.h"
#include "framework/frame.h"
#include "framework/log.h"
#include "framework/state.h"
#include "media/media.h"

namespace {

const char* const kSetupFileName = "Setup.ini";

std::string SetupPath() {
  if (shell.SetupFolder.empty()) return kSetupFileName;
  return shell.SetupFolder + "/" + kSetupFileName;
}

// At most kSetupMaxBytes of the file; "" when it cannot be read.
std::string ReadCapped(const std::string& path) {
  std::string bytes;
  ReadFileBytes(path, bytes, kSetupMaxBytes);
  return bytes;
}

}  // namespace

std::vector<std::string> AudioDriverList() {
  if (fw.AudioDriverNames.size() <= 1) return {};
  return {fw.AudioDriverNames.begin() + 1, fw.AudioDriverNames.end()};
}

int AudioDriverCount() {
  return fw.AudioDriverNames.empty()
             ? 0
             : static_cast<int>(fw.AudioDriverNames.size()) - 1;
}

std::string AudioDriverNameAt(int index) {
  if (index < 0 || index >= AudioDriverCount()) return "";
  return fw.AudioDriverNames[static_cast<std::size_t>(index) + 1];
}

void TakeAudioDriverNames() {
  fw.AudioDriverNames.assign(1, "");
  for (const std::string& name : AudioDrivers()) {
    fw.AudioDriverNames.push_back(name);
  }
}

void SetDefaultSettings() { SetDefaultSettingsAndBindings(); }

void LoadSetup() {
  // Saves come back here even when the program has moved on to the game
  // folder, or never found its "Files/" folder in the first place.
  shell.SetupFolder = CurrentDir();
  shell.SetupNamedDriver = false;
  if (FileType(kSetupFileName) != 1) return;

  LogLine("\tReading Setup File");
  const SetupReadResult result = ApplySetupText(
      ReadCapped(kSetupFileName), AudioDriverList(), fw.Settings, fw.Bindings);
  for (const std::string& line : result.logLines) LogLine(line);
  shell.SetupNamedDriver = result.namedDriver;
}

void ApplyWindowModeOverride() {
  shell.SetupFullscreen = fw.Settings[kFullscreen];
  if (shell.WindowModeOverride >= 0)
    fw.Settings[kFullscreen] = shell.WindowModeOverride;
}

void SaveSetup() {
  SettingsTable saved = fw.Settings;
  if (shell.WindowModeOverride >= 0) {
    if (fw.Settings[kFullscreen] == shell.WindowModeOverride) {
      // --fullscreen / --windowed hold for this run only.
      saved[kFullscreen] = shell.SetupFullscreen;
    } else {
      // The player chose a mode in the settings panel: that one is kept.
      shell.WindowModeOverride = -1;
    }
  }
  const std::string path = SetupPath();
  if (WriteFileAtomic(path,
                      BuildSetupText(saved, fw.Bindings, AudioDriverList()))) {
    return;
  }
  LogLine("\tCould not write " + WritablePath(path) + " : " + LastFileError());
  // The old file, if any, is untouched.
  ShowMessage("Settings could not be saved: " + LastFileError(), 1);
}

void LogFileFolders() {
  const FileFolders folders = CurrentFileFolders();
  LogLine("\tData Folder : " +
          (folders.dataTree.empty() ? CurrentDir() : folders.dataTree));
  if (!folders.userFolder.empty())
    LogLine("\tUser Folder : " + folders.userFolder);
}

void ChooseAudioDriver() {
  if (!shell.SetupNamedDriver) {
    fw.Settings[kAudioDriver] = PreferredAudioDriver(AudioDriverList());
  }
  LogLine("Setting Audio Driver");
  const std::string name = AudioDriverNameAt(fw.Settings[kAudioDriver]);
  if (!name.empty() && AudioDriverExists(name)) {
    // OpenAL has to be switched on before one of its devices can be chosen;
    // when that fails the media layer's default driver stays.
    if (Upper(Left(name, 6)) != "OPENAL" || EnableOpenAL()) {
      // A driver that will not open leaves the media layer's default (the
      // first listed) rather than silence, when that one can play.
      const std::vector<std::string> offered = AudioDrivers();
      if (!SetAudioDriver(name) && !offered.empty()) {
        SetAudioDriver(offered.front());
      }
    }
  }
  if (!MediaIsHeadless() && Upper(AudioDriverName()) == "SILENT") {
    LogLine("\tNo sound device could be opened: playing without sound");
  }
  LogLine("Set Audio Driver");
  LogLine("");
}
