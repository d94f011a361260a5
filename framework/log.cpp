// log.cpp - the start-up log "Debug.txt".
//
// Owns: the one open log stream (a C stream, so the file stays reachable
// after the program changes its current folder).
// Needs: framework/log.h, the media layer's WritablePath.
#include "framework/log.h"

#include <cstdio>
#include <memory>

#include "media/media.h"

namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

struct LogState {
  std::unique_ptr<std::FILE, FileCloser> stream;
};

LogState& Log() {
  static LogState state;
  return state;
}

}  // namespace

void OpenLog(const std::string& path) {
  // Binary mode: the line ends are written as CR LF by LogLine itself.
  // A read-only data folder sends the log to the player's own folder.
  Log().stream.reset(std::fopen(WritablePath(path).c_str(), "wb"));
}

void LogLine(const std::string& line) {
  std::FILE* const file = Log().stream.get();
  if (file == nullptr) return;
  std::fwrite(line.data(), 1, line.size(), file);
  std::fwrite("\r\n", 1, 2, file);
  std::fflush(file);
}

void CloseLog() { Log().stream.reset(); }

bool LogLoadFailure(int handle, const std::string& file) {
  if (handle != 0) return false;
  LogLine("\tFailed to load " + file);
  return true;
}
