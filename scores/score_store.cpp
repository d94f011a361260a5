// score_store.cpp - reading and writing scores.dat in the game folder.
//
// Owns: LoadScores (once per process) and SaveScores: a locked
// read-merge-replace, so two copies of the program playing on the same
// folder both keep their results; and the care of a file too large to read
// whole: what lies past the limit is counted, and the whole file is kept as
// scores.dat.bak before the first save would replace it with a shorter one.
// Needs: the pure reader/writer of score_file.cpp, media UpdateFileAtomic,
// the start-up log, ShowMessage.
#include <iterator>
#include <map>
#include <memory>

#include "framework/frame.h"
#include "framework/log.h"
#include "media/media.h"
#include "scores/score_file.h"

namespace {
constexpr const char* kScoreFile = "scores.dat";
constexpr const char* kBackupFile = "scores.dat.bak";

// How many times each record (in its file form) occurs.
using RecordCounts = std::map<std::string, int>;

RecordCounts CountRecords(const std::vector<ScoreRef>& list) {
  RecordCounts counts;
  for (const ScoreRef& record : list) ++counts[FormatScoreRecord(*record)];
  return counts;
}

// Three-way merge. `base` is the file as this copy last read or wrote it,
// `theirs` the file as it is now, `ours` this copy's list. Records another
// copy added since (in theirs, not in base) join ours; records another copy
// dropped (pruned from the table it showed) leave ours. What this copy
// added or dropped itself stands. A record never appears more often than
// the copies together made it.
std::vector<ScoreRef> MergeScoreLists(const RecordCounts& base,
                                      const std::vector<ScoreRef>& theirs,
                                      const std::vector<ScoreRef>& ours) {
  const RecordCounts theirCounts = CountRecords(theirs);
  const auto countIn = [](const RecordCounts& counts, const std::string& key) {
    const auto it = counts.find(key);
    return it == counts.end() ? 0 : it->second;
  };
  std::vector<ScoreRef> merged;
  RecordCounts droppedSoFar;
  for (const ScoreRef& record : ours) {
    const std::string key = FormatScoreRecord(*record);
    const int dropped = countIn(base, key) - countIn(theirCounts, key);
    if (dropped > 0 && droppedSoFar[key] < dropped) {
      ++droppedSoFar[key];
      continue;
    }
    merged.push_back(record);
  }
  RecordCounts addedSoFar;
  for (const ScoreRef& record : theirs) {
    const std::string key = FormatScoreRecord(*record);
    const int added = countIn(theirCounts, key) - countIn(base, key);
    if (added > 0 && addedSoFar[key] < added) {
      ++addedSoFar[key];
      merged.push_back(record);
    }
  }
  return merged;
}

// The file's bytes exactly as stored (the reader needs raw bytes: zero bytes
// end lines there), one byte past the read limit so the reader can tell a
// file that ends at the limit from one that goes on.
bool ReadScoreFileText(std::string& text) {
  return ReadFileBytes(kScoreFile, text, kMaxScoreFileBytes + 1);
}

// The records from byte `offset` to the end of the file, read in pieces.
int64_t CountRecordsFrom(uint64_t offset) {
  constexpr size_t kPiece = 4u << 20;
  ScoreRecordCounter counter;
  std::string piece;
  while (ReadFileBytesAt(kScoreFile, offset, piece, kPiece) && !piece.empty()) {
    counter.Feed(piece);
    offset += piece.size();
    if (piece.size() < kPiece) break;
  }
  return counter.Finish();
}
}  // namespace

void LoadScores() {
  // Re-applying the display settings reloads the common assets and calls
  // this again; reading the file then would drop this run's results.
  if (scores.loaded) return;
  scores.loaded = true;
  if (FileType(kScoreFile) != 1) return;
  std::string text;
  if (!ReadScoreFileText(text)) return;
  ParsedScores parsed = ParseScoreFile(text);
  text = std::string();
  if (parsed.cut) {
    scores.FileCut = true;
    scores.SetAsideRecords = CountRecordsFrom(parsed.bytesUsed);
    LogLine("\tscores.dat is larger than " +
            Str(static_cast<int64_t>(kMaxScoreFileBytes >> 20)) +
            " MiB: read " + Str(static_cast<int64_t>(parsed.records.size())) +
            " records, " + Str(scores.SetAsideRecords) + " set aside");
  }
  scores.onDisk = CountRecords(parsed.records);
  scores.ScoreList = std::move(parsed.records);
  if (parsed.anyRecord) scores.PlayerName = parsed.firstName;
  SortScoreList(scores.ScoreList);
}

bool SaveScores() {
  if (scores.FileCut && !scores.BackupKept) {
    // The save is about to replace the file with the records that were
    // read; the rest survive in the backup, or the file is left alone.
    if (!CopyFileAtomic(kScoreFile, kBackupFile)) {
      LogLine("\tCould not keep scores.dat as scores.dat.bak: not saving");
      return false;
    }
    scores.BackupKept = true;
    LogLine("\tscores.dat rewritten without " + Str(scores.SetAsideRecords) +
            " records past the size limit; the whole file is kept as "
            "scores.dat.bak");
  }
  std::vector<ScoreRef> merged;
  const bool saved = UpdateFileAtomic(
      kScoreFile, kMaxScoreFileBytes + 1,
      [&merged](const std::string& current, bool exists,
                std::string& replacement) {
        const std::vector<ScoreRef> theirs =
            exists ? ParseScoreFile(current).records : std::vector<ScoreRef>{};
        merged = MergeScoreLists(scores.onDisk, theirs, scores.ScoreList);
        SortScoreList(merged);
        replacement = FormatScoreFile(merged);
        return true;
      });
  if (!saved) {
    // The list keeps this run's results for the next save; the old file
    // stays whole.
    SortScoreList(scores.ScoreList);
    LogLine("\tCould not write " + WritablePath(kScoreFile) + " : " +
            LastFileError());
    ShowMessage("Scores could not be saved: " + LastFileError(), 1);
    return false;
  }
  scores.ScoreList = std::move(merged);
  scores.onDisk = CountRecords(scores.ScoreList);
  return true;
}

void SaveScoresNow() { SaveScores(); }
