// folders.h - where the program's files live (never included outside
// media/, except by tests).
//
// Owns: the start-directory search (the folder that holds "Files/"), the
// choice of a per-user folder when the data tree cannot be written, and the
// mapping of a path inside the data tree to its place in the user folder.
// Needs: the standard library only.
#pragma once

#include <string>
#include <vector>

namespace media {

// One place the start directory may be, in the order they are tried.
struct StartCandidate {
  std::string folder;      // absolute
  bool installed = false;  // the <prefix>/share/zozdashmite layout
};

// The places tried when no --root is given: the current folder, then the
// executable's folder, its parent, and the installed data folder beside
// its parent (<prefix>/bin -> <prefix>/share/zozdashmite).
std::vector<StartCandidate> StartCandidates(const std::string& currentDir,
                                            const std::string& exeDir);
// The first candidate holding a "Files/" folder; -1 when none does.
int ChooseStartCandidate(const std::vector<StartCandidate>& candidates);

// $XDG_DATA_HOME/zozdashmite, else $HOME/.local/share/zozdashmite; "" when
// neither is set to an absolute path.
std::string UserFolderFromEnvironment();
// The folder the running executable lives in ("" when unknown).
std::string ExecutableDir();

// Sets the folders the file services work with. `dataTree` is the absolute
// path of "Files/" ("" when the program runs without one); a non-empty
// `userFolder` takes every write aimed into the data tree and is read
// before it. Both are used as given (absolute, no trailing slash).
void SetFileFolders(const std::string& dataTree, const std::string& userFolder);
void ResetFileFolders();

// Where a read of `path` (relative to the current folder, or absolute)
// finds its file: the user folder's copy when there is one, else `path`.
std::string ReadablePath(const std::string& path);

// True when the current user may create files in `folder`.
bool FolderIsWritable(const std::string& folder);

}  // namespace media
