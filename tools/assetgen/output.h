// output.h - writing generated files into the data tree safely.
//
// Owns: reading whole files, and replacing a file only when its bytes
// change, through a temporary name and a rename, so several build
// directories generating into the same tree never leave a half-written file
// and an unchanged asset keeps its time stamp.
// Needs: the standard library (<filesystem>).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace art {

bool ReadWholeFile(const std::filesystem::path& path,
                   std::vector<uint8_t>& out);

// Outcome of one write: the file was created or replaced, was already
// identical, or could not be written.
enum class WriteResult { kWritten, kUnchanged, kFailed };

WriteResult WriteIfChanged(const std::filesystem::path& path,
                           const std::vector<uint8_t>& bytes);

}  // namespace art
