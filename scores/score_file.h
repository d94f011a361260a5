// score_file.h - score records, the program-wide score list and scores.dat.
//
// Owns: the Scores record, ScoreList (newest first), PlayerName, and the
// text format of scores.dat (two lines per result). The reader and writer
// are pure functions over strings so that tests and the fuzz target use
// them without a display or a file system; LoadScores and SaveScores do
// the file work around them.
// Needs: the media layer's atomic file write; the start-up log.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct Scores {
  int64_t Score = 0;
  int64_t Timestamp = 0;
  int Badges = 0;
  std::string Name;
  std::array<int, 31> Best{};  // entries 1-30 used
  int Level = 0;
  int GameMode = 0;
  int GameFlags = 0;
  int Quit = 0;

  // List order: (other.Timestamp - Timestamp) as the low 32 bits, so
  // ascending order puts the newest first. A null other gives 1.
  int Compare(const Scores* other) const;
  bool operator==(const Scores&) const = default;
};

// Records are shared: the score panel's tables point at list entries.
using ScoreRef = std::shared_ptr<Scores>;

struct ScoresState {
  std::vector<ScoreRef> ScoreList;
  std::string PlayerName = "Player";
  bool loaded = false;  // LoadScores has read (or looked for) the file
  // The records of scores.dat (in file form, with their counts) as this
  // copy last read or wrote it: what a save merges against.
  std::map<std::string, int> onDisk;
  ScoreRef LastResult;  // the record of this run's latest finished game
  // Records of an oversized scores.dat past the read limit: not in the list,
  // so the next save keeps the whole file as scores.dat.bak first.
  int64_t SetAsideRecords = 0;
  bool FileCut = false;     // the file was larger than the read limit
  bool BackupKept = false;  // scores.dat.bak holds the file as it was
};
extern ScoresState scores;
void ResetScoresState();

// Longest name kept; longer names are cut (the lists show 24 characters).
inline constexpr size_t kMaxNameLength = 256;
// The reader looks at no more than this many bytes of scores.dat.
inline constexpr size_t kMaxScoreFileBytes = 64u << 20;

struct ParsedScores {
  std::vector<ScoreRef> records;  // in file order
  bool anyRecord = false;
  std::string firstName;  // Name of the first record in the file
  // Set when the text ran past kMaxScoreFileBytes: reading stopped after the
  // last whole record before the limit, which ends at byte `bytesUsed`.
  bool cut = false;
  size_t bytesUsed = 0;
};
// Reads the text of scores.dat. Never fails: junk lines are skipped, bad
// numbers read as 0, out-of-range numbers are clamped. A text longer than
// kMaxScoreFileBytes is read only to the last whole record before the
// limit, so a line cut at the limit never becomes a record.
ParsedScores ParseScoreFile(const std::string& text);

// Counts the records in text fed in pieces (with the reader's rules: a line
// holding "|" starts a record, the line after it is the record's best
// list), e.g. the part of a file past the read limit.
class ScoreRecordCounter {
 public:
  void Feed(std::string_view piece);
  int64_t Finish();  // the count, a last line without an end included

 private:
  void EndLine();
  int64_t count_ = 0;
  bool lineOpen_ = false;
  bool lineHasBar_ = false;
  bool expectingBest_ = false;
};
// The two lines of one record, each ending in CR LF.
std::string FormatScoreRecord(const Scores& record);
std::string FormatScoreFile(const std::vector<ScoreRef>& list);

// Newest first; equal stamps keep their relative order.
void SortScoreList(std::vector<ScoreRef>& list);

// Reads scores.dat from the current folder into ScoreList. Runs once per
// process: later calls (the display being re-applied) keep the list.
void LoadScores();
// Writes ScoreList to scores.dat in the current folder, atomically, under
// a lock on the folder: results another copy of the program saved since
// this one read the file are merged in (and ScoreList gets them too).
// Returns false, logged and shown on screen, when the file could not be
// written; the old file then stays whole.
bool SaveScores();
// The hook form of SaveScores.
void SaveScoresNow();
