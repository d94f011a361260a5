// run_support.cpp - spawning the program and reading its files back.
#include "run_support.h"

#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace fs = std::filesystem;

// Handed to posix_spawn so the child runs with this test process's own environment.
extern char** environ;

namespace e2e {
namespace {

// The program's clock and date are fixed so runs repeat exactly.
constexpr const char* kNow = "06 Dec 2026 17:05:09";
// No scripted run needs more than this much virtual time.
constexpr const char* kMaxMs = "90000";

// Creates the target folder even when the source is missing, so every root has both asset folders;
// only regular files at the top level are copied, and subfolders are skipped.
void CopyAssets(const fs::path& from, const fs::path& to) {
  fs::create_directories(to);
  if (!fs::is_directory(from)) return;
  for (const auto& entry : fs::directory_iterator(from)) {
    const std::string name = entry.path().filename().string();
    // Whatever a previous play left behind is not part of a fresh install.
    if (name == "scores.dat" || name == "Setup.ini" || name == "Debug.txt") {
      continue;
    }
    if (entry.is_regular_file()) fs::copy_file(entry.path(), to / name);
  }
}

}  // namespace

RunRoot::RunRoot() {
  // mkdtemp rewrites the six X's in place, so `pattern` ends up holding the real folder name,
  // which is why a writable string is passed.
  std::string pattern = (fs::temp_directory_path() / "zoz_e2e_XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    throw std::runtime_error("cannot make a scratch folder");
  }
  root_ = pattern;
  const fs::path assets = fs::path(ZOZ_SOURCE_DIR) / "Files";
  CopyAssets(assets / "Common", Files() / "Common");
  CopyAssets(assets / "240", Files() / "240");
}

RunRoot::~RunRoot() {
  // Uses the error_code overload so the destructor never throws; setting ZOZ_KEEP_E2E leaves the
  // folder behind for inspection.
  std::error_code ignored;
  if (std::getenv("ZOZ_KEEP_E2E") == nullptr) fs::remove_all(root_, ignored);
}

std::string RunRoot::At(const std::string& name) const {
  return (root_ / name).string();
}

RunResult RunRoot::Run(const std::string& script,
                       const std::vector<std::string>& extra,
                       const std::string& startFolder) const {
  WriteText("script.txt", script);
  const fs::path start = startFolder.empty() ? root_ : root_ / startFolder;
  std::vector<std::string> arguments = {
      "--headless", "--root", start.string(), "--script", At("script.txt"),
      "--now",      kNow,     "--max-ms",     kMaxMs};
  // Extras go after the defaults, so a call with {"--replay", file} yields "... --max-ms 90000
  // --replay file".
  arguments.insert(arguments.end(), extra.begin(), extra.end());
  // The same stderr.txt is truncated on each run, so `errors` reflects only this run.
  return RunProgram(arguments, root_ / "stderr.txt");
}

std::string RunRoot::ReadText(const fs::path& relative) const {
  // A missing file leaves the stream failed, so the result is an empty string.
  std::ifstream in(root_ / relative, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void RunRoot::WriteText(const fs::path& relative,
                        const std::string& text) const {
  std::ofstream(root_ / relative, std::ios::binary) << text;
}

Dump RunRoot::ReadDump(const std::string& name) const {
  Dump dump;
  std::ifstream in(root_ / name, std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
    // CR is stripped so CRLF dumps compare like LF ones; splitting at the first '=' lets values
    // contain '=', lines without one such as "[game]" are skipped, and a repeated name keeps its
    // last value.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::size_t at = line.find('=');
    if (at != std::string::npos) dump[line.substr(0, at)] = line.substr(at + 1);
  }
  return dump;
}

RunResult RunProgram(const std::vector<std::string>& arguments,
                     const fs::path& errorsFile) {
  const std::string program = std::string(ZOZ_BINARY_DIR) + "/zozdashmite";
  std::vector<std::string> argv = {program};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  std::vector<char*> raw;
  // These pointers point into `argv`'s strings, which must stay alive and unchanged until
  // posix_spawn returns.
  for (std::string& argument : argv) raw.push_back(argument.data());
  raw.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child's stderr is opened on `errorsFile`, created or truncated, before the program starts.
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorsFile.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t child = 0;
  RunResult result;
  const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr,
                                  raw.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // A failed spawn keeps the default exitCode of -1.
  if (spawned != 0) {
    result.errors = "could not start " + program;
    return result;
  }
  int status = 0;
  waitpid(child, &status, 0);
  // A child ended by a signal also reports -1.
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream in(errorsFile, std::ios::binary);
  result.errors.assign(std::istreambuf_iterator<char>(in), {});
  return result;
}

// "a\r\nb" gives {"a","b"}, "a\r\n" gives {"a"}, and empty text gives no lines; a lone '\n' stays
// inside its line.
std::vector<std::string> SplitCrLf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find("\r\n", start);
    if (end == std::string::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

}  // namespace e2e
