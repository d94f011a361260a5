// process_support.h - starting the program (or any tool) the way a player's
// desktop would: from a chosen folder, with its own environment, as an
// ordinary user, and waiting for it with a time limit.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace e2e {

struct Launch {
  std::string program;  // absolute path
  std::vector<std::string> arguments;
  std::filesystem::path folder;  // the working folder ("" = the test's)
  // Variables set (or, with an empty value, removed) for the child.
  std::vector<std::pair<std::string, std::string>> environment;
  std::filesystem::path output;  // stdout ("" = /dev/null)
  std::filesystem::path errors;  // stderr ("" = /dev/null)
  // When the tests run as root: run the child as "nobody", so folder
  // permissions hold for it as they do for a player.
  bool asOrdinaryUser = false;
};

pid_t Start(const Launch& launch);

struct Ended {
  bool exited = false;  // false: still running at the limit (then killed)
  int exitCode = -1;
  int signal = 0;      // the signal that ended it, if one did
  double seconds = 0;  // from the call to the end
};
// Waits up to `limitSeconds`; a child still running then is killed.
Ended WaitFor(pid_t child, double limitSeconds);

// Runs a shell command line; its exit code (-1 when it could not run).
int Shell(const std::string& command);

std::string ReadAll(const std::filesystem::path& path);

// A scratch folder (removed at the end) that an ordinary user can enter.
class Scratch {
 public:
  Scratch();
  ~Scratch();
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const {
    return path_ / name;
  }

 private:
  std::filesystem::path path_;
};

// Gives `path` and everything under it to the ordinary user "nobody" when
// the tests run as root (so the child can write there); no-op otherwise.
void HandToOrdinaryUser(const std::filesystem::path& path);

}  // namespace e2e
