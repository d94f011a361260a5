// leftovers.cpp - clearing away what interrupted saves left behind.
//
// Owns: RemoveInterruptedSaves. A save writes `<file>.XXXXXX` (six random
// letters or digits) beside its file and renames it into place; a
// screenshot writes `<picture>.png.tmp`. A process killed between the two
// steps leaves that temporary file; nothing else ever removes it.
// Needs: media RemoveLeftoverTemporaries and WritablePath (with a read-only
// data tree the saves went to the player's folder), the screenshot name
// rules, the start-up log, `fw` for the game's name.
#include "app/leftovers.h"

#include <filesystem>
#include <string_view>
#include <system_error>
#include <vector>

#include "framework/log.h"
#include "framework/screenshot.h"
#include "framework/state.h"
#include "media/media.h"

namespace {

std::string Joined(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  return folder.back() == '/' ? folder + name : folder + "/" + name;
}

void LogRemoved(const std::string& folder,
                const std::vector<std::string>& names) {
  for (const std::string& name : names) {
    LogLine("\tRemoved unfinished save " + Joined(folder, name));
  }
}

// Screenshots are written as "<name>.png.tmp" where <name> starts with the
// game's own screenshot prefix.
std::vector<std::string> RemoveScreenshotLeftovers(const std::string& folder) {
  const std::string prefix =
      SanitiseFileName(fw.GameName + " " + fw.GameSubtitle + " (Screenshot_");
  constexpr std::string_view kSuffix = ".png.tmp";
  std::vector<std::string> removed;
  std::error_code error;
  std::filesystem::directory_iterator it(folder.empty() ? "." : folder, error);
  if (error) return removed;
  std::vector<std::filesystem::path> found;
  for (; it != std::filesystem::directory_iterator(); it.increment(error)) {
    if (error) break;
    const std::string name = it->path().filename().string();
    if (name.size() > prefix.size() + kSuffix.size() &&
        name.compare(0, prefix.size(), prefix) == 0 &&
        std::string_view(name).substr(name.size() - kSuffix.size()) ==
            kSuffix &&
        it->is_regular_file(error)) {
      found.push_back(it->path());
    }
  }
  for (const auto& path : found) {
    if (std::filesystem::remove(path, error))
      removed.push_back(path.filename().string());
  }
  return removed;
}

// The folders a save aimed at `folder` may have written into: the folder
// itself and, for a read-only data tree, its place in the player's folder.
std::vector<std::string> SaveFolders(const std::string& folder) {
  std::vector<std::string> folders{folder};
  const std::string here = folder.empty() ? "." : folder;
  const std::string user = WritablePath(here);
  if (user != here) folders.push_back(user);
  return folders;
}

}  // namespace

void RemoveInterruptedSaves(const std::string& filesFolder,
                            const std::string& gameFolder) {
  for (const std::string& folder : SaveFolders(filesFolder)) {
    LogRemoved(folder, RemoveLeftoverTemporaries(folder, {"Setup.ini"}));
    LogRemoved(folder, RemoveScreenshotLeftovers(folder));
  }
  for (const std::string& folder : SaveFolders(gameFolder)) {
    LogRemoved(folder, RemoveLeftoverTemporaries(
                           folder, {"scores.dat", "scores.dat.bak"}));
  }
}
