// folders.cpp - where the program's files live.
//
// Owns: the start-directory search, the user folder, and the overlay that
// sends writes aimed into a read-only data tree to the user folder (laid out
// like the data tree) and finds them there again on reading. The rest of
// the program keeps changing folders and naming files as it always did; only
// the file services below look through this.
// Needs: POSIX (access, readlink), <filesystem>.
#include "media/folders.h"

#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "media/media.h"

namespace fs = std::filesystem;

namespace media {
namespace {

constexpr const char* kProgramFolderName = "zozdashmite";

struct FolderState {
  std::string dataTree;    // absolute, "" = none
  std::string userFolder;  // absolute, "" = writes stay where they point
};
FolderState folder_state;

bool IsFolder(const fs::path& path) {
  std::error_code error;
  return fs::is_directory(path, error);
}

// `path` as an absolute, lexically clean path (no "." or ".." parts).
fs::path Absolute(const std::string& path) {
  fs::path full(path);
  if (full.is_relative()) full = fs::path(CurrentDir()) / full;
  return full.lexically_normal();
}

// The same place in the user folder for a path inside the data tree; empty
// when there is no user folder or the path lies outside the data tree.
fs::path InUserFolder(const std::string& path) {
  if (folder_state.userFolder.empty() || path.empty()) return {};
  const fs::path relative =
      Absolute(path).lexically_relative(fs::path(folder_state.dataTree));
  if (relative.empty()) return {};
  const std::string first = relative.begin()->string();
  if (first == "..") return {};
  if (first == ".") return fs::path(folder_state.userFolder);
  return fs::path(folder_state.userFolder) / relative;
}

}  // namespace

std::vector<StartCandidate> StartCandidates(const std::string& currentDir,
                                            const std::string& exeDir) {
  std::vector<StartCandidate> candidates;
  const auto add = [&](const fs::path& folder, bool installed) {
    const std::string text = folder.lexically_normal().string();
    for (const StartCandidate& known : candidates) {
      if (known.folder == text) return;
    }
    candidates.push_back({text, installed});
  };
  if (!currentDir.empty()) add(currentDir, false);
  if (!exeDir.empty()) {
    const fs::path exe(exeDir);
    add(exe, false);
    add(exe / "..", false);
    add(exe / ".." / "share" / kProgramFolderName, true);
  }
  // A trailing "/" left by lexically_normal reads badly in messages.
  for (StartCandidate& candidate : candidates) {
    if (candidate.folder.size() > 1 && candidate.folder.back() == '/')
      candidate.folder.pop_back();
  }
  return candidates;
}

int ChooseStartCandidate(const std::vector<StartCandidate>& candidates) {
  for (size_t i = 0; i < candidates.size(); ++i) {
    if (IsFolder(fs::path(candidates[i].folder) / "Files"))
      return static_cast<int>(i);
  }
  return -1;
}

std::string UserFolderFromEnvironment() {
  const char* const dataHome = std::getenv("XDG_DATA_HOME");
  if (dataHome != nullptr && dataHome[0] == '/')
    return (fs::path(dataHome) / kProgramFolderName).lexically_normal();
  const char* const home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/')
    return (fs::path(home) / ".local" / "share" / kProgramFolderName)
        .lexically_normal();
  return "";
}

std::string ExecutableDir() {
  char buffer[PATH_MAX];
  const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) return "";
  return fs::path(std::string(buffer, static_cast<size_t>(n)))
      .parent_path()
      .string();
}

void SetFileFolders(const std::string& dataTree,
                    const std::string& userFolder) {
  folder_state.dataTree = dataTree;
  folder_state.userFolder = dataTree.empty() ? "" : userFolder;
}

void ResetFileFolders() { folder_state = FolderState{}; }

std::string ReadablePath(const std::string& path) {
  const fs::path user = InUserFolder(path);
  std::error_code error;
  if (!user.empty() && fs::exists(fs::symlink_status(user, error)))
    return user.string();
  return path;
}

bool FolderIsWritable(const std::string& folder) {
  return ::access(folder.c_str(), W_OK | X_OK) == 0;
}

}  // namespace media

std::string WritablePath(const std::string& path) {
  const fs::path user = media::InUserFolder(path);
  if (user.empty()) return path;
  std::error_code error;
  fs::create_directories(user.parent_path(), error);
  return user.string();
}

FileFolders CurrentFileFolders() {
  return FileFolders{media::folder_state.dataTree,
                     media::folder_state.userFolder};
}
