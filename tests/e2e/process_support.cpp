// process_support.cpp - fork/exec with a folder, an environment and a
// user of its own; waiting with a limit.
#include "process_support.h"

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <thread>

namespace fs = std::filesystem;

namespace e2e {
namespace {
// Serves as both the user and the group id when Start drops root and when HandToOrdinaryUser gives
// files away.
constexpr uid_t kNobody = 65534;

// Points `fd` at `path`, or at /dev/null when `path` is empty, truncating what was there; if the
// open fails, `fd` keeps what it inherited.
void Redirect(const fs::path& path, int fd) {
  const std::string target = path.empty() ? "/dev/null" : path.string();
  const int opened = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
  if (opened >= 0) {
    ::dup2(opened, fd);
    ::close(opened);
  }
}
}  // namespace

// The parent gets the child's pid back at once; a failed fork's -1 is returned the same way.
pid_t Start(const Launch& launch) {
  std::vector<std::string> argv = {launch.program};
  argv.insert(argv.end(), launch.arguments.begin(), launch.arguments.end());
  const pid_t child = fork();
  if (child != 0) return child;
  // The child: only async-signal-safe work would be strictly proper after
  // fork in a threaded parent; the test programs run no threads here.
  Redirect(launch.output, STDOUT_FILENO);
  Redirect(launch.errors, STDERR_FILENO);
  // Entries apply in order, so a later entry for the same name wins.
  for (const auto& [name, value] : launch.environment) {
    if (value.empty()) {
      unsetenv(name.c_str());
    } else {
      setenv(name.c_str(), value.c_str(), 1);
    }
  }
  // A failed chdir exits with 126, apart from the 127 of a failed exec below.
  if (!launch.folder.empty() && chdir(launch.folder.c_str()) != 0) _exit(126);
  if (launch.asOrdinaryUser && geteuid() == 0) {
    // Groups and group id are set before the user id, because once setuid drops root the process
    // may no longer change them.
    if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 ||
        setuid(kNobody) != 0)
      _exit(126);
  }
  // execv wants char pointers ending in a null; they point into `argv`, which lives until exec
  // replaces the process.
  std::vector<char*> raw;
  for (std::string& argument : argv) raw.push_back(argument.data());
  raw.push_back(nullptr);
  execv(launch.program.c_str(), raw.data());
  _exit(127);
}

// Polls every 5 ms without blocking, so the limit is checked between polls.
Ended WaitFor(pid_t child, double limitSeconds) {
  const auto start = std::chrono::steady_clock::now();
  Ended ended;
  for (;;) {
    int status = 0;
    const pid_t done = waitpid(child, &status, WNOHANG);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start)
            .count();
    if (done == child) {
      ended.seconds = seconds;
      ended.exited = WIFEXITED(status);
      // After a signal, exitCode stays -1 and `signal` holds its number.
      if (ended.exited) ended.exitCode = WEXITSTATUS(status);
      if (WIFSIGNALED(status)) ended.signal = WTERMSIG(status);
      return ended;
    }
    // Past the limit the child is killed and reaped, so none is left behind; `exited` stays false
    // and `signal` stays 0.
    if (seconds > limitSeconds) {
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
      ended.seconds = seconds;
      return ended;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

int Shell(const std::string& command) {
  const int status = std::system(command.c_str());
  // A shell that could not start, or a command ended by a signal, both give -1.
  if (status == -1 || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

// A missing file gives an empty string.
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// mkdtemp fills in the X's and makes the folder for the owner alone; the permissions then let
// others enter and read it.
Scratch::Scratch() {
  std::string pattern = (fs::temp_directory_path() / "zoz_e2e_XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr)
    throw std::runtime_error("cannot make a scratch folder");
  path_ = pattern;
  fs::permissions(path_, fs::perms::owner_all | fs::perms::group_read |
                             fs::perms::group_exec | fs::perms::others_read |
                             fs::perms::others_exec);
}

Scratch::~Scratch() {
  std::error_code ignored;
  // With ZOZ_KEEP_E2E set, the folder is kept for inspection.
  if (std::getenv("ZOZ_KEEP_E2E") != nullptr) return;
  // Folders made read-only by a test must be writable again to go.
  for (auto it = fs::recursive_directory_iterator(path_, ignored);
       it != fs::recursive_directory_iterator(); it.increment(ignored)) {
    fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add,
                    ignored);
  }
  fs::remove_all(path_, ignored);
}

void HandToOrdinaryUser(const fs::path& path) {
  // The top path is changed first; lchown then changes links themselves rather than their targets.
  if (geteuid() != 0) return;
  ::chown(path.c_str(), kNobody, kNobody);
  std::error_code ignored;
  if (!fs::is_directory(path)) return;
  for (const auto& entry : fs::recursive_directory_iterator(path, ignored))
    ::lchown(entry.path().c_str(), kNobody, kNobody);
}

}  // namespace e2e
