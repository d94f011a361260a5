// init.cpp - start-up options, MediaInit/MediaShutdown/MediaExit, the
// platform choice and the display-mode list.
//
// Owns: the RuntimeState (options, start directory, platform, frame count).
// Needs: the platforms (platform_*.cpp), the clock, the script harness and
// the audio layer, which it starts in that order; web.h (a page restores its
// saved files before anything reads them, and cannot exit).
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "media/audio.h"
#include "media/folders.h"
#include "media/harness.h"
#include "media/input_state.h"
#include "media/runtime.h"
#include "media/web.h"

namespace media {
namespace {
RuntimeState runtime_state;

// The directory the process started in: remembered the first time anyone
// asks, which is before MediaInit changes into --root.
const std::string& StartDir() {
  if (runtime_state.startDir.empty()) runtime_state.startDir = CurrentDir();
  return runtime_state.startDir;
}

// Moves into the start directory (--root, or the first folder holding
// "Files/") and chooses where writes go. False, with the reason on stderr,
// when there is nowhere to start.
bool EnterStartDir(const MediaOptions& options) {
  bool installed = false;
  if (!options.rootDir.empty()) {
    if (chdir(options.rootDir.c_str()) != 0) {
      std::fprintf(stderr, "media: cannot change into --root %s: %s\n",
                   options.rootDir.c_str(), std::strerror(errno));
      return false;
    }
  } else if (options.findStartDir) {
    const std::vector<StartCandidate> candidates =
        StartCandidates(StartDir(), ExecutableDir());
    const int chosen = ChooseStartCandidate(candidates);
    if (chosen < 0) {
      std::string looked;
      for (const StartCandidate& candidate : candidates)
        looked += "  " + candidate.folder + "/Files\n";
      std::fprintf(stderr,
                   "zozdashmite: cannot find the game's data folder "
                   "\"Files/\". Looked in:\n%s"
                   "Start the game from the folder that holds it, or name "
                   "that folder with --root DIR.\n",
                   looked.c_str());
      return false;
    }
    const StartCandidate& start = candidates[static_cast<size_t>(chosen)];
    installed = start.installed;
    if (chdir(start.folder.c_str()) != 0) {
      std::fprintf(stderr, "media: cannot change into %s: %s\n",
                   start.folder.c_str(), std::strerror(errno));
      return false;
    }
  } else {
    return true;  // tests: the folders stay as the test set them
  }
  // Without "Files/" the program keeps everything in its start folder.
  const std::string dataTree = CurrentDir() + "/Files";
  if (FileType(dataTree) != 2) {
    SetFileFolders("", "");
    return true;
  }
  // An installed copy never writes into its data folder; neither does a
  // copy whose data folder is read-only. A writable portable tree keeps
  // its files to itself.
  std::string userFolder;
  if (installed || !FolderIsWritable(dataTree)) {
    userFolder = UserFolderFromEnvironment();
    if (userFolder.empty()) {
      std::fprintf(stderr,
                   "zozdashmite: %s cannot be written and neither "
                   "XDG_DATA_HOME nor HOME names a folder for settings and "
                   "scores; they will not be saved\n",
                   dataTree.c_str());
    } else {
      std::error_code error;
      std::filesystem::create_directories(userFolder, error);
    }
  }
  SetFileFolders(dataTree, userFolder);
  return true;
}

}  // namespace

RuntimeState& Runtime() { return runtime_state; }

std::string FromStartDir(const std::string& path) {
  if (!path.empty() && path[0] == '/') return path;
  return StartDir() + "/" + path;
}

Platform& CurrentPlatform() {
  // Before MediaInit (unit tests) everything behaves as headless.
  static const std::unique_ptr<RuntimePlatform> fallback =
      CreateHeadlessPlatform();
  return runtime_state.platform ? *runtime_state.platform : *fallback;
}

}  // namespace media

bool ParseMediaOptions(int argc, char** argv, MediaOptions& out,
                       std::vector<std::string>& rest, std::string& error) {
  media::StartDir();
  out = MediaOptions{};
  out.findStartDir = true;
  rest.clear();
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i] ? argv[i] : "";
    std::string value;
    bool hasInlineValue = false;
    if (arg.rfind("--", 0) == 0) {
      const size_t eq = arg.find('=');
      if (eq != std::string::npos) {
        value = arg.substr(eq + 1);
        arg.resize(eq);
        hasInlineValue = true;
      }
    }
    const bool takesValue = arg == "--root" || arg == "--script" ||
                            arg == "--now" || arg == "--max-ms";
    if (arg == "--headless" && !hasInlineValue) {
      out.headless = true;
      continue;
    }
    if (arg == "--nosound" && !hasInlineValue) {
      out.noSound = true;
      continue;
    }
    if (!takesValue) {
      rest.emplace_back(argv[i] ? argv[i] : "");
      continue;
    }
    if (!hasInlineValue) {
      if (i + 1 >= argc || !argv[i + 1]) {
        error = arg + " needs a value";
        return false;
      }
      value = argv[++i];
    }
    if (arg == "--root") {
      out.rootDir = value;
    } else if (arg == "--script") {
      out.scriptPath = value;
    } else if (arg == "--now") {
      int64_t seconds = 0;
      if (!media::ParseFixedNow(value, seconds)) {
        error = "--now wants \"DD Mon YYYY HH:MM:SS\", got \"" + value + "\"";
        return false;
      }
      out.fixedNow = value;
    } else {  // --max-ms
      errno = 0;
      char* end = nullptr;
      const long long ms = std::strtoll(value.c_str(), &end, 10);
      if (value.empty() || *end != '\0' || errno != 0 || ms < 0) {
        error = "--max-ms wants a whole number of milliseconds, got \"" +
                value + "\"";
        return false;
      }
      out.maxMs = ms;
    }
  }
  return true;
}

bool MediaInit(const MediaOptions& options) {
  media::RuntimeState& rt = media::Runtime();
  if (rt.initialised) MediaShutdown();
  media::StartDir();
  rt.options = options;
  rt.framesEnded = 0;
  rt.exiting = false;
  media::ResetInputState();
  media::ResetHarnessState();
  media::InstallQuitSignals();

  // Before any window opens: a program that cannot find its data says so
  // on the terminal and stops.
  if (!media::EnterStartDir(options)) std::exit(1);

  std::string error;
  if (options.headless) {
    rt.platform = media::CreateHeadlessPlatform();
  } else {
    rt.platform = media::CreateSdlPlatform(error);
    if (!rt.platform) {
      std::fprintf(stderr, "media: cannot start the window system: %s\n",
                   error.c_str());
      return false;
    }
  }
  media::StartClock(options.headless, options.fixedNow, options.maxMs);

  if (!options.scriptPath.empty()) {
    const std::string path = media::FromStartDir(options.scriptPath);
    std::string source;
    std::vector<media::ScriptEvent> events;
    if (!ReadFileBytes(path, source)) {
      std::fprintf(stderr, "media: cannot read the script %s\n", path.c_str());
      std::exit(2);
    }
    if (!media::ParseScript(source, options.scriptPath, events, error)) {
      std::fprintf(stderr, "media: bad script line: %s\n", error.c_str());
      std::exit(2);
    }
    media::InstallScript(std::move(events));
  }

  if (!options.headless) media::WebRestoreSavedFiles();
  media::StartAudio(options.headless, options.noSound);
  rt.initialised = true;
  return true;
}

void MediaShutdown() {
  media::RuntimeState& rt = media::Runtime();
  // The renderer lets go of its context and textures while the window that
  // owns them still exists.
  if (GraphicsIsOpen()) CloseGraphics();
  media::StopAudio();
  if (rt.platform) rt.platform->CloseWindow();
  rt.platform.reset();
  rt.initialised = false;
}

bool MediaIsHeadless() {
  const media::RuntimeState& rt = media::Runtime();
  return !rt.platform || rt.platform->headless();
}

void MediaExit(int code) {
  media::RuntimeState& rt = media::Runtime();
  if (!rt.exiting) {
    rt.exiting = true;
    // A shot asked for on the last frame still gets the back buffer.
    if (media::PendingShotCount() > 0) media::SaveRequestedShots();
    MediaShutdown();
  }
  std::fflush(stdout);
  std::fflush(stderr);
  media::WebProgramEnded(code);
  std::exit(code);
}

int CountGraphicsModes() {
  return static_cast<int>(media::CurrentPlatform().Modes().size());
}

GraphicsMode GetGraphicsMode(int index) {
  const std::vector<GraphicsMode> modes = media::CurrentPlatform().Modes();
  if (index < 0 || index >= static_cast<int>(modes.size())) return {};
  return modes[static_cast<size_t>(index)];
}

bool GraphicsModeExists(int width, int height, int depth, int hertz) {
  for (const GraphicsMode& m : media::CurrentPlatform().Modes()) {
    if ((width == 0 || m.width == width) &&
        (height == 0 || m.height == height) &&
        (depth == 0 || m.depth == depth) && (hertz == 0 || m.hertz == hertz))
      return true;
  }
  return false;
}
