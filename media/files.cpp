// files.cpp - text streams, folders and atomic writes.
//
// Owns: the open file streams (by handle), FileType, ChangeDir, CurrentDir,
// MakeDir, DeleteFile, WriteFileAtomic and UpdateFileAtomic. Text is 8-bit;
// lines are written with CR LF and read with either CR LF or LF. Every path
// goes through the user-folder overlay of folders.cpp: reads look in the
// user folder first, writes into the data tree land there.
// Needs: POSIX (stat, chdir, fsync, rename, flock), handles.h, folders.h,
// web.h (a web page keeps what the atomic writes saved in the browser's
// storage).
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string_view>

#include "media/folders.h"
#include "media/handles.h"
#include "media/runtime.h"
#include "media/web.h"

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
  std::string lastError;  // why the last atomic write failed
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

bool Fail(int error) {
  file_state.lastError = std::strerror(error);
  return false;
}

bool FolderOf(const std::string& path, std::string& folder) {
  const size_t slash = path.find_last_of('/');
  folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  return true;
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

// The write through a temporary file beside `path` (so the rename stays
// within one file system and is atomic); `path` is already resolved.
bool ReplaceFile(const std::string& path, const std::string& bytes);

}  // namespace media

int ReadFile(const std::string& path) {
  return media::OpenStream(media::ReadablePath(path), "rb", false);
}

int WriteFile(const std::string& path) {
  return media::OpenStream(WritablePath(path), "wb", true);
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
  if (path.empty() || stat(media::ReadablePath(path).c_str(), &info) != 0)
    return 0;
  if (S_ISDIR(info.st_mode)) return 2;
  return S_ISREG(info.st_mode) ? 1 : 0;
}

bool ChangeDir(const std::string& path) {
  return !path.empty() && chdir(path.c_str()) == 0;
}

// Both through the overlay: a folder made for writing lands where the
// writes go, and a deleted file is the copy a read would find.
bool MakeDir(const std::string& path) {
  if (path.empty()) return false;
  const std::string target = WritablePath(path);
  return ::mkdir(target.c_str(), 0777) == 0 || errno == EEXIST;
}

bool DeleteFile(const std::string& path) {
  return FileType(path) == 1 &&
         ::unlink(media::ReadablePath(path).c_str()) == 0;
}

std::string CurrentDir() {
  char buffer[PATH_MAX];
  return getcwd(buffer, sizeof buffer) ? std::string(buffer) : std::string();
}

bool ReadFileBytes(const std::string& path, std::string& bytes,
                   size_t maxBytes) {
  return ReadFileBytesAt(path, 0, bytes, maxBytes);
}

int64_t FileSize(const std::string& path) {
  struct stat info {};
  if (path.empty() || stat(media::ReadablePath(path).c_str(), &info) != 0 ||
      !S_ISREG(info.st_mode))
    return -1;
  return static_cast<int64_t>(info.st_size);
}

bool ReadFileBytesAt(const std::string& path, uint64_t offset,
                     std::string& bytes, size_t maxBytes) {
  bytes.clear();
  std::FILE* file = std::fopen(media::ReadablePath(path).c_str(), "rb");
  if (!file) return false;
  if (offset > 0 && fseeko(file, static_cast<off_t>(offset), SEEK_SET) != 0) {
    std::fclose(file);
    return false;
  }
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
  if (path.empty()) return media::Fail(ENOENT);
  return media::ReplaceFile(WritablePath(path), bytes);
}

bool UpdateFileAtomic(
    const std::string& path, size_t maxBytes,
    const std::function<bool(const std::string& current, bool exists,
                             std::string& replacement)>& update) {
  if (path.empty()) return media::Fail(ENOENT);
  const std::string target = WritablePath(path);
  std::string folder;
  media::FolderOf(target, folder);
  // The folder is locked rather than the file: the rename puts a new file
  // under the name, and a lock on the old one would no longer exclude.
  const int lock = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (lock < 0) return media::Fail(errno);
  int locked;
  do {
    locked = ::flock(lock, LOCK_EX);
  } while (locked != 0 && errno == EINTR);
  if (locked != 0) {
    const int error = errno;
    ::close(lock);
    return media::Fail(error);
  }
  std::string current;
  // Read after the lock is held: what another copy wrote just now counts.
  const bool exists = FileType(path) == 1;
  bool ok = true;
  if (exists && !ReadFileBytes(path, current, maxBytes)) {
    ok = media::Fail(EIO);
  }
  std::string replacement;
  if (ok) ok = update(current, exists, replacement);
  if (ok) ok = media::ReplaceFile(target, replacement);
  ::close(lock);  // releases the lock
  return ok;
}

std::string LastFileError() { return media::file_state.lastError; }

namespace media {
bool ReplaceFile(const std::string& path, const std::string& bytes) {
  if (FileType(path) == 2) return Fail(EISDIR);
  std::string temp = path + ".XXXXXX";
  const int fd = mkstemp(temp.data());
  if (fd < 0) return Fail(errno);
  int error = 0;
  if (!WriteAll(fd, bytes) || ::fsync(fd) != 0) error = errno ? errno : EIO;
  // mkstemp creates the file private to us; give it the usual permissions.
  const mode_t mask = umask(0);
  umask(mask);
  // The owner always keeps read and write: a umask that hides them (the web
  // build's C library starts with 0777) would leave a file the program
  // cannot read back at the next start.
  if (error == 0 && fchmod(fd, (0666 & ~mask) | 0600) != 0) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && std::rename(temp.c_str(), path.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(temp.c_str());
    return Fail(error);
  }
  // Make the rename itself durable.
  std::string folder;
  FolderOf(path, folder);
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  media::WebKeepSavedFile(path);
  return true;
}
}  // namespace media

namespace media {
namespace {
bool IsTemporarySuffix(std::string_view suffix) {
  if (suffix.size() != 6) return false;
  for (const char c : suffix) {
    const bool alnum = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                       (c >= '0' && c <= '9');
    if (!alnum) return false;
  }
  return true;
}
}  // namespace
}  // namespace media

bool CopyFileAtomic(const std::string& from, const std::string& to) {
  // Only for the rare oversized score file: read whole, then replaced as
  // any other save.
  if (FileType(from) != 1) return false;
  std::string bytes;
  if (!ReadFileBytes(from, bytes)) return false;
  return WriteFileAtomic(to, bytes);
}

std::vector<std::string> RemoveLeftoverTemporaries(
    const std::string& folder, const std::vector<std::string>& names,
    const std::vector<std::string>& prefixes) {
  std::vector<std::string> removed;
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return removed;
  std::vector<std::string> found;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name.size() < 8 || name[name.size() - 7] != '.') continue;
    if (!media::IsTemporarySuffix(
            std::string_view(name).substr(name.size() - 6)))
      continue;
    const std::string target = name.substr(0, name.size() - 7);
    bool ours = false;
    for (const std::string& n : names) ours = ours || target == n;
    for (const std::string& p : prefixes)
      ours = ours || (!p.empty() && target.compare(0, p.size(), p) == 0);
    if (ours) found.push_back(name);
  }
  ::closedir(dir);
  for (const std::string& name : found) {
    const std::string path = folder.empty() ? name : folder + "/" + name;
    // Only plain files: a folder of that name is not something we wrote.
    struct stat info {};
    if (lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
        ::unlink(path.c_str()) == 0)
      removed.push_back(name);
  }
  return removed;
}
