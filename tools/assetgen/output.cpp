// output.cpp - write-if-changed through a temporary file and rename.
//
// Owns: the implementation of output.h.
// Needs: <filesystem>, <fstream>, getpid() for a name no other process uses.
#include "assetgen/output.h"

#include <unistd.h>

#include <fstream>
#include <system_error>

namespace art {

// Clears out first, sizes it with a seek to the end, then reads it in one call; an empty file
// gives true with an empty vector.
bool ReadWholeFile(const std::filesystem::path& path,
                   std::vector<uint8_t>& out) {
  out.clear();
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  if (size < 0) return false;
  in.seekg(0, std::ios::beg);
  out.resize(static_cast<size_t>(size));
  if (size > 0) in.read(reinterpret_cast<char*>(out.data()), size);
  return static_cast<bool>(in);
}

// Comparing first leaves an identical file untouched, so its time stamp stays. Otherwise the bytes
// go to path plus .tmp and the process id, which is then renamed over path.
WriteResult WriteIfChanged(const std::filesystem::path& path,
                           const std::vector<uint8_t>& bytes) {
  std::vector<uint8_t> existing;
  if (ReadWholeFile(path, existing) && existing == bytes)
    return WriteResult::kUnchanged;
  std::error_code ec;
  // A failure here is not acted on; a missing directory shows up as the open below failing.
  std::filesystem::create_directories(path.parent_path(), ec);
  std::filesystem::path temp = path;
  temp += ".tmp" + std::to_string(static_cast<long>(getpid()));
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return WriteResult::kFailed;
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out) {
      out.close();
      std::filesystem::remove(temp, ec);
      return WriteResult::kFailed;
    }
  }
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    std::filesystem::remove(temp, ec);
    return WriteResult::kFailed;
  }
  return WriteResult::kWritten;
}

}  // namespace art
