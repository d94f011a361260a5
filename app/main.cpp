// main.cpp - the program's entry: start-up, title screen, closing screens.
//
// Owns: the order of the start-up: the log header, the credits and tables,
// the joystick survey, the setup file and audio driver, the display and
// assets, the splash wait, and then the title screen (or, with --replay, the
// recording played back). The process ends in the closing screens.
// Needs: every layer, through their headers.
#include <cstdio>
#include <string>
#include <vector>

#include "app/closing.h"
#include "app/command_line.h"
#include "app/display.h"
#include "app/leftovers.h"
#include "app/program_hooks.h"
#include "app/setup.h"
#include "app/shell_state.h"
#include "app/title.h"
#include "framework/controls.h"
#include "framework/hooks.h"
#include "framework/log.h"
#include "framework/state.h"
#include "game/replay.h"
#include "media/media.h"
#include "sequencer/music.h"

namespace {

constexpr int kSplashMinimumMs = 2500;
const char* const kRule = "----------------------------";

int BadCommandLine(const std::string& error) {
  std::fprintf(stderr, "zozdashmite: %s\n%s", error.c_str(),
               UsageText().c_str());
  return 2;
}

// The game folder: the game's number as three digits.
std::string GameFolder() { return Right("000" + Str(fw.WeekNumber), 3) + "/"; }

constexpr const char* kPadMappingsFile = "gamecontrollerdb.txt";

// Pads the built-in list does not know, mapped by the player in a
// gamecontrollerdb.txt beside the setup file: in the user folder when there
// is one, else in "Files/" (SDL_GAMECONTROLLERCONFIG is read by the media
// layer itself).
void AddPlayersPadMappings() {
  for (const std::string& path :
       {WritablePath(kPadMappingsFile), std::string(kPadMappingsFile)}) {
    if (FileType(path) != 1) continue;
    LogLine("\tPad mappings from " + path + " : " + Str(AddPadMappings(path)));
    return;
  }
}

void WriteLogHeader() {
  LogLine("Brannoch's Tamberly Engine");
  LogLine(kRule);
  LogLine("Week #" + Str(fw.WeekNumber));
  LogLine(kRule);
  LogLine(fw.GameTitle);
  LogLine(kRule);
  LogLine("");
  LogLine("Loading");
}

// The splash stays up at least this long from the start of the display
// set-up; no frames are drawn meanwhile. Compared as a difference so a
// clock that wraps does not end or stretch the wait.
void WaitOutSplash(int t0) {
  // A quit signal ends the wait: the program has a second to close.
  while (static_cast<int>(static_cast<unsigned>(Millisecs()) -
                          static_cast<unsigned>(t0)) < kSplashMinimumMs &&
         !QuitFromSignal()) {
    Delay(1);
  }
}

void StartUp() {
  fw.GameTitle =
      "#" + Str(fw.WeekNumber) + " : " + fw.GameName + " " + fw.GameSubtitle;
  SetAppTitle(fw.GameTitle);
  FillCreditLines();

  HideMouse();
  fw.LastFrameTime = Millisecs();
  fw.SpriteBudgets[kMainSprites] = 50000;
  fw.SpriteBudgets[kGlowPasses] = 50000;
  SurveyJoysticks();
  SetDefaultSettings();

  // Without a "Files/" folder everything is looked for where we started.
  ChangeDir("Files/");
  OpenLog("Debug.txt");
  WriteLogHeader();
  RemoveInterruptedSaves("", GameFolder());
  TakeAudioDriverNames();
  LoadSetup();
  ApplyWindowModeOverride();
  AddPlayersPadMappings();
  ChooseAudioDriver();
  LogLine("\tRequested Resolution : " + Str(fw.Settings[kWidth]) + "x" +
          Str(fw.Settings[kHeight]));
  LogLine("\tSetup Loaded");
  LogLine("");
  LogLine("Grabbing Previous Scores");
  LogLine("");

  ChangeDir(GameFolder());
  const int t0 = Millisecs();
  ApplyGraphicsSettings();
  fw.ControlScheme = 0;
  fw.ControlPlayers = 4;
  fw.InGameState = 0;
  fw.OverlayVisible = 0;
  LogLine("Finished Loading");
  WaitOutSplash(t0);
}

// --replay: the recording played back, then the process ends with 0 (as
// recorded, or left with Escape) or 4 (it diverged). Nothing is saved: no
// setup file, no score file, no closing screens.
[[noreturn]] void PlayReplayAndExit(const Recording& recording, bool scripted) {
  hooks.SaveSetup = nullptr;
  hooks.SaveScores = nullptr;
  hooks.ShowClosingScreens = nullptr;
  hooks.RecordGameResult = nullptr;
  hooks.StoreGameResult = nullptr;
  hooks.AbandonGame = nullptr;
  hooks.ScoreRecordPruned = nullptr;
  int code = 0;
  if (MediaIsHeadless() && !scripted) {
    // Nothing watches a headless run without a script: the rules alone, at
    // full speed.
    code = RunReplayRules(recording);
  } else {
    std::string verdict;
    code = WatchReplay(recording, ReplayView::kWatch, &verdict) == 4 ? 4 : 0;
    std::fprintf(code == 4 ? stderr : stdout, "%s\n", verdict.c_str());
  }
  std::fflush(stdout);
  MediaExit(code);
}

}  // namespace

int main(int argc, char** argv) {
  MediaOptions mediaOptions;
  std::vector<std::string> rest;
  std::string error;
  if (!ParseMediaOptions(argc, argv, mediaOptions, rest, error)) {
    return BadCommandLine(error);
  }
  if (!ParseShellArguments(rest, shell, error)) return BadCommandLine(error);
  if (shell.HelpRequested) {
    std::fputs(UsageText().c_str(), stdout);
    return 0;
  }
  if (shell.VersionRequested) {
    std::fputs(VersionText().c_str(), stdout);
    return 0;
  }
  // Read before anything starts (and before the folder changes), so a damaged,
  // foreign or newer file is refused at once, with no window opened.
  Recording replay;
  if (!shell.ReplayPath.empty()) {
    std::string path = shell.ReplayPath;
    if (path.front() != '/') path = CurrentDir() + "/" + path;
    if (!LoadReplayFile(path, replay, error)) {
      std::fprintf(stderr, "zozdashmite: %s: %s\n", shell.ReplayPath.c_str(),
                   error.c_str());
      return 2;
    }
  }
  if (!MediaInit(mediaOptions)) {
    std::fprintf(stderr,
                 "zozdashmite: the display and input could not start\n");
    return 1;
  }
  InstallProgramHooks();
  RegisterDumpSources();

  StartUp();
  if (!shell.ReplayPath.empty()) {
    PlayReplayAndExit(replay, !mediaOptions.scriptPath.empty());
  }
  if (shell.PlaySongRequested &&
      !StartSong(shell.PlaySongName, shell.PlaySongSeed,
                 shell.PlaySongNoteMs)) {
    std::fprintf(stderr, "zozdashmite: no song named %s in music/\n",
                 shell.PlaySongName.c_str());
  }
  RunTitleScreen();
  ShowClosingScreens();
}
