// Fuzz target for the scores.dat reader: whatever the bytes, reading never
// crashes or overruns, and what it read writes out and reads back to the
// very same records (so a damaged file, once saved, stays stable).
#include <cstddef>
#include <cstdint>
#include <string>

#include "scores/score_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const ParsedScores first = ParseScoreFile(text);
  const std::string written = FormatScoreFile(first.records);
  const ParsedScores second = ParseScoreFile(written);
  if (second.records.size() != first.records.size()) __builtin_trap();
  for (size_t i = 0; i < first.records.size(); ++i) {
    if (!(*second.records[i] == *first.records[i])) __builtin_trap();
  }
  if (FormatScoreFile(second.records) != written) __builtin_trap();
  if (first.anyRecord && second.firstName != first.firstName) {
    __builtin_trap();
  }
  return 0;
}
