// files.cpp - text streams, folders and atomic writes.
//
// Owns: the open file streams (by handle), FileType, ChangeDir, CurrentDir
// and WriteFileAtomic. Text is 8-bit; lines are written with CR LF and read
// with either CR LF or LF.
// Needs: POSIX (stat, chdir, fsync, rename), handles.h.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <map>
#include <memory>

#include "media/handles.h"
#include "media/runtime.h"

namespace media {
namespace {
// Longer lines are cut here; the rest of such a line is skipped so the next
// ReadLine still starts on a line boundary.
constexpr size_t kMaxLineBytes = 64 * 1024;

struct FileCloser {
  void operator()(std::FILE* f) const {
    if (f) std::fclose(f);
  }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

struct Stream {
  FilePtr file;
  bool writing = false;
};

struct FileState {
  std::map<int, Stream> streams;
};
FileState file_state;

Stream* FindStream(int handle) {
  if (KindOfHandle(handle) != HandleKind::kStream) return nullptr;
  const auto it = file_state.streams.find(handle);
  return it == file_state.streams.end() ? nullptr : &it->second;
}

int OpenStream(const std::string& path, const char* mode, bool writing) {
  if (path.empty()) return 0;
  // A folder opens fine with fopen on Linux but reads as an error later.
  struct stat info {};
  if (stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) return 0;
  FilePtr file(std::fopen(path.c_str(), mode));
  if (!file) return 0;
  const int handle = NewHandle(HandleKind::kStream);
  file_state.streams[handle] = Stream{std::move(file), writing};
  return handle;
}

bool WriteAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}
}  // namespace

}  // namespace media

int ReadFile(const std::string& path) {
  return media::OpenStream(path, "rb", false);
}

int WriteFile(const std::string& path) {
  return media::OpenStream(path, "wb", true);
}

std::string ReadLine(int stream) {
  media::Stream* s = media::FindStream(stream);
  if (!s || s->writing) return "";
  std::string line;
  int c;
  while ((c = std::fgetc(s->file.get())) != EOF && c != '\n')
    if (line.size() < media::kMaxLineBytes) line += static_cast<char>(c);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

void WriteLine(int stream, const std::string& line) {
  media::Stream* s = media::FindStream(stream);
  if (!s || !s->writing) return;
  std::fwrite(line.data(), 1, line.size(), s->file.get());
  std::fwrite("\r\n", 1, 2, s->file.get());
}

bool Eof(int stream) {
  media::Stream* s = media::FindStream(stream);
  if (!s || s->writing) return true;
  std::FILE* f = s->file.get();
  const int c = std::fgetc(f);
  if (c == EOF) return true;
  std::ungetc(c, f);
  return false;
}

void CloseStream(int stream) {
  if (!media::FindStream(stream)) return;
  media::file_state.streams.erase(stream);
  media::ReleaseHandle(stream);
}

int FileType(const std::string& path) {
  struct stat info {};
  if (path.empty() || stat(path.c_str(), &info) != 0) return 0;
  if (S_ISDIR(info.st_mode)) return 2;
  return S_ISREG(info.st_mode) ? 1 : 0;
}

bool ChangeDir(const std::string& path) {
  return !path.empty() && chdir(path.c_str()) == 0;
}

std::string CurrentDir() {
  char buffer[PATH_MAX];
  return getcwd(buffer, sizeof buffer) ? std::string(buffer) : std::string();
}

bool ReadFileBytes(const std::string& path, std::string& bytes,
                   size_t maxBytes) {
  bytes.clear();
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return false;
  // In pieces rather than sized to the cap up front: the files read this
  // way are small, their caps are not.
  char piece[65536];
  while (bytes.size() < maxBytes) {
    const size_t want = std::min(sizeof piece, maxBytes - bytes.size());
    const size_t got = std::fread(piece, 1, want, file);
    bytes.append(piece, got);
    if (got < want) break;
  }
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) bytes.clear();
  return !failed;
}

bool WriteFileAtomic(const std::string& path, const std::string& bytes) {
  if (path.empty() || FileType(path) == 2) return false;
  // The temporary file sits beside the target so the rename stays within
  // one file system and is atomic.
  std::string temp = path + ".XXXXXX";
  const int fd = mkstemp(temp.data());
  if (fd < 0) return false;
  bool ok = media::WriteAll(fd, bytes) && ::fsync(fd) == 0;
  // mkstemp creates the file private to us; give it the usual permissions.
  const mode_t mask = umask(0);
  umask(mask);
  ok = ok && fchmod(fd, 0666 & ~mask) == 0;
  ok = ::close(fd) == 0 && ok;
  if (ok) ok = std::rename(temp.c_str(), path.c_str()) == 0;
  if (!ok) {
    ::unlink(temp.c_str());
    return false;
  }
  // Make the rename itself durable.
  const size_t slash = path.find_last_of('/');
  const std::string folder =
      slash == std::string::npos ? "." : path.substr(0, slash + 1);
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}
