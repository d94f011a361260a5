// run_support.h - running the real program headless on a scratch copy of
// its data folders, and reading what it leaves behind.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace e2e {

struct RunResult {
  int exitCode = -1;
  std::string errors;  // what the program wrote to stderr
};

// Dump values by name ("frame", "CreditsSlide", ...).
using Dump = std::map<std::string, std::string>;

// A scratch start folder holding "Files/" with copies of the shared and game
// assets (no setup file, log or scores), removed again at the end.
class RunRoot {
 public:
  RunRoot();
  ~RunRoot();
  RunRoot(const RunRoot&) = delete;
  RunRoot& operator=(const RunRoot&) = delete;

  const std::filesystem::path& path() const { return root_; }
  std::filesystem::path Files() const { return root_ / "Files"; }
  // An absolute path in the root, for scripts' dump and shot lines.
  std::string At(const std::string& name) const;

  // Runs the program on this root with the script's text; extra arguments
  // go after the usual headless ones. `startFolder` (inside the root)
  // replaces the root itself as the folder the program starts in.
  RunResult Run(const std::string& script,
                const std::vector<std::string>& extra = {},
                const std::string& startFolder = "") const;

  std::string ReadText(const std::filesystem::path& relative) const;
  void WriteText(const std::filesystem::path& relative,
                 const std::string& text) const;
  // The dump written to At(name); empty when there is none.
  Dump ReadDump(const std::string& name) const;

 private:
  std::filesystem::path root_;
};

// Runs the program with exactly these arguments (no defaults added).
RunResult RunProgram(const std::vector<std::string>& arguments,
                     const std::filesystem::path& errorsFile);

// Splits CR LF text into lines (the last line's end is optional).
std::vector<std::string> SplitCrLf(const std::string& text);

}  // namespace e2e
