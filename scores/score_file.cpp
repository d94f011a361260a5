// score_file.cpp - the score list and the scores.dat reader and writer.
//
// Owns: `scores` (ScoreList, PlayerName) and the pure reader/writer of the
// two-line record format.
// Needs: the media layer's Trim and ToInt (media/strings.cpp, which the
// fuzz target links beside this file); the file work lives in
// score_store.cpp.
#include "scores/score_file.h"

#include <algorithm>
#include <climits>
#include <fstream>
#include <string_view>

#include "media/media.h"

ScoresState scores;

void ResetScoresState() { scores = ScoresState{}; }

int Scores::Compare(const Scores* other) const {
  if (other == nullptr) return 1;
  // The difference wraps in 64 bits and keeps its low 32 bits, as stored
  // comparators of this list always have.
  const uint64_t diff = static_cast<uint64_t>(other->Timestamp) -
                        static_cast<uint64_t>(Timestamp);
  return static_cast<int32_t>(static_cast<uint32_t>(diff));
}

void SortScoreList(std::vector<ScoreRef>& list) {
  // Ordered on the whole 64-bit stamp: the 32-bit Compare is not a
  // consistent order once stamps lie more than 2^31 apart (a damaged file
  // can hold any stamp), and sorting on it would then be undefined.
  std::stable_sort(list.begin(), list.end(),
                   [](const ScoreRef& a, const ScoreRef& b) {
                     return a->Timestamp > b->Timestamp;
                   });
}

// ---------------------------------------------------------------------------
// Reading
// ---------------------------------------------------------------------------

namespace {

// The "|"-separated fields of a line, the line trimmed first. Field n
// (1-based) is missing past the last separator, except that a line without
// any separator answers its whole text for fields 1 and 2: the framework's
// field splitter behaves that way and the file has always been read with it.
class Fields {
 public:
  explicit Fields(std::string_view line) : line_(Trim(std::string(line))) {
    const std::string_view whole = line_;
    size_t start = 0;
    for (;;) {
      const size_t bar = whole.find('|', start);
      if (bar == std::string_view::npos) {
        parts_.push_back(whole.substr(start));
        break;
      }
      parts_.push_back(whole.substr(start, bar - start));
      start = bar + 1;
    }
  }
  // The field, or nullopt-like empty with `present` false.
  std::string_view Get(size_t n, bool& present) const {
    present = true;
    if (n >= 1 && n <= parts_.size()) return parts_[n - 1];
    if (n == 2 && parts_.size() == 1) return line_;
    present = false;
    return {};
  }

 private:
  std::string line_;
  std::vector<std::string_view> parts_;  // views into line_
};

// A 32-bit field: absolute value, clamped to the int range.
int AbsClamped(int64_t value) {
  const uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value)
                                       : static_cast<uint64_t>(value);
  return magnitude > static_cast<uint64_t>(INT_MAX)
             ? INT_MAX
             : static_cast<int>(magnitude);
}

int64_t Field64(const Fields& fields, size_t n) {
  bool present = false;
  const std::string_view f = fields.Get(n, present);
  return present ? ToInt(Trim(std::string(f))) : 0;
}

int FieldAbs(const Fields& fields, size_t n) {
  bool present = false;
  const std::string_view f = fields.Get(n, present);
  return present ? AbsClamped(ToInt(Trim(std::string(f)))) : 0;
}

// Splits text into lines: a line ends at LF, a zero byte or the end of the
// text; CR bytes are dropped.
class LineReader {
 public:
  explicit LineReader(std::string_view text) : text_(text) {}
  bool AtEnd() const { return pos_ >= text_.size(); }
  size_t Position() const { return pos_; }
  std::string Next() {
    std::string line;
    while (pos_ < text_.size()) {
      const char c = text_[pos_++];
      if (c == '\n' || c == '\0') break;
      if (c != '\r') line.push_back(c);
    }
    return line;
  }

 private:
  std::string_view text_;
  size_t pos_ = 0;
};

}  // namespace

ParsedScores ParseScoreFile(const std::string& text) {
  ParsedScores parsed;
  std::string_view body(text);
  if (body.size() > kMaxScoreFileBytes) {
    // Only whole lines below the limit; the record check below drops a
    // record whose best line lies past it.
    parsed.cut = true;
    body = body.substr(0, kMaxScoreFileBytes);
    const size_t lastEnd = body.find_last_of(std::string_view("\n\0", 2));
    body = lastEnd == std::string_view::npos ? std::string_view()
                                             : body.substr(0, lastEnd + 1);
  }
  parsed.bytesUsed = body.size();
  // A UTF-8 byte-order mark (some editors add one) is not part of the
  // first record.
  constexpr std::string_view kBom = "\xEF\xBB\xBF";
  const size_t bomBytes = body.substr(0, kBom.size()) == kBom ? kBom.size() : 0;
  LineReader reader(body.substr(bomBytes));
  while (!reader.AtEnd()) {
    const size_t recordStart = bomBytes + reader.Position();
    const std::string line = reader.Next();
    if (line.find('|') == std::string::npos) continue;

    if (parsed.cut && reader.AtEnd()) {
      // The best line of this record lies past the limit: it is left for
      // the part set aside.
      parsed.bytesUsed = recordStart;
      break;
    }
    auto record = std::make_shared<Scores>();
    const Fields head(line);
    record->Score = Field64(head, 1);
    bool present = false;
    const std::string_view name = head.Get(2, present);
    if (present) {
      // Cut, then trimmed again, so a cut name reads back the same.
      record->Name = Trim(Trim(std::string(name)).substr(0, kMaxNameLength));
    }
    record->Badges = FieldAbs(head, 3);
    record->Timestamp = Field64(head, 4);
    record->Level = FieldAbs(head, 5);
    record->GameMode = FieldAbs(head, 6);
    record->GameFlags = FieldAbs(head, 7);
    record->Quit = FieldAbs(head, 8);
    if (!parsed.anyRecord) {
      parsed.anyRecord = true;
      parsed.firstName = record->Name;
    }

    if (!reader.AtEnd()) {
      const std::string bestLine = reader.Next();
      const Fields best(bestLine);
      for (size_t i = 1; i <= 30; ++i) record->Best[i] = FieldAbs(best, i);
    }
    parsed.records.push_back(std::move(record));
  }
  return parsed;
}

void ScoreRecordCounter::EndLine() {
  if (expectingBest_) {
    expectingBest_ = false;
  } else if (lineHasBar_) {
    ++count_;
    expectingBest_ = true;
  }
  lineOpen_ = false;
  lineHasBar_ = false;
}

void ScoreRecordCounter::Feed(std::string_view piece) {
  for (const char c : piece) {
    if (c == '\n' || c == '\0') {
      EndLine();
      continue;
    }
    if (c == '\r') continue;
    lineOpen_ = true;
    if (c == '|') lineHasBar_ = true;
  }
}

int64_t ScoreRecordCounter::Finish() {
  if (lineOpen_) EndLine();
  return count_;
}

// ---------------------------------------------------------------------------
// Writing
// ---------------------------------------------------------------------------

namespace {
// A name never holds the separator or a line end (the name entry refuses
// them and the reader cannot produce them); should one arrive some other
// way it is blanked so the record still reads back as one record.
std::string SafeName(std::string name) {
  for (char& c : name) {
    if (c == '|' || c == '\r' || c == '\n' || c == '\0') c = ' ';
  }
  return name;
}
}  // namespace

std::string FormatScoreRecord(const Scores& r) {
  std::string text =
      std::to_string(r.Score) + "|" + SafeName(r.Name) + "|" +
      std::to_string(r.Badges) + "|" + std::to_string(r.Timestamp) + "|" +
      std::to_string(r.Level) + "|" + std::to_string(r.GameMode) + "|" +
      std::to_string(r.GameFlags) + "|" + std::to_string(r.Quit) + "\r\n";
  for (size_t i = 1; i <= 30; ++i) {
    if (i > 1) text += "|";
    text += std::to_string(r.Best[i]);
  }
  text += "\r\n";
  return text;
}

std::string FormatScoreFile(const std::vector<ScoreRef>& list) {
  std::string text;
  for (const ScoreRef& record : list) {
    if (record) text += FormatScoreRecord(*record);
  }
  return text;
}
