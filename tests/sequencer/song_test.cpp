// song_test.cpp - the song-file parser, the note table and line stretching.
#include <cmath>
#include <string>
#include <vector>

#include "sequencer_fixture.h"

namespace {

using seqtest::SequencerTest;

std::vector<std::string> LinesOf(int track) {
  std::vector<std::string> lines;
  for (int k = 1; k <= Song.track[track].lineCount; ++k) {
    lines.push_back(Song.Line(track, k));
  }
  return lines;
}

// what labels failures, file is written verbatim, track is the one checked, and stretch is that
// track's expected mode.
struct ParseCase {
  const char* what;
  std::string file;
  int track;
  std::vector<std::string> lines;  // expected in that track
  int stretch;
};

class SongParse : public SequencerTest,
                  public ::testing::WithParamInterface<ParseCase> {};

// Writes music/case.ini, loads it, then compares the chosen track's lines and stretch mode with
// the case.
TEST_P(SongParse, StoresTheTrackAsWritten) {
  const ParseCase& c = GetParam();
  WriteSong("case", c.file);
  LoadSong("case");
  EXPECT_EQ(LinesOf(c.track), c.lines) << c.what;
  EXPECT_EQ(Song.track[c.track].stretch, c.stretch) << c.what;
  // Nothing leaks into the other tracks.
  for (int t = 0; t < kSongTracks; ++t) {
    if (t == c.track) continue;
    EXPECT_EQ(Song.track[t].lineCount, 0) << c.what << ", track " << t;
  }
}

// Together the cases fix the parser's rules: only quoted lines inside a section are stored,
// unquoted text such as q w e is dropped, an unrecognised bracket line leaves the current section
// open, headers ignore case and a missing or extra closing bracket, STRETCH takes any case and
// optional separators, an unknown value keeps the previous mode, and the last valid line wins.
// Names are Case<index> because the descriptions hold spaces GoogleTest does not allow in test
// names.
INSTANTIATE_TEST_SUITE_P(
    Cases, SongParse,
    ::testing::Values(
        ParseCase{"lines before any header are ignored, quoted or not",
                  "\"1234\"\nSTRETCH=FALSE\n[DRUMS]\n\"12\"\n",
                  kTrackDrums,
                  {"12"},
                  kStretchDefault},
        ParseCase{"an unknown bracketed line keeps the section",
                  "[BASS]\n[SOLO]\n\"q w\"\n",
                  kTrackBass,
                  {"q w"},
                  kStretchDefault},
        ParseCase{"header case and closing brackets do not matter",
                  "[mElOdY]\n\"a\"\n[MELODY\n\"b\"\n[MELODY]]\n\"c\"\n",
                  kTrackMelody,
                  {"a", "b", "c"},
                  kStretchDefault},
        ParseCase{"a space inside the brackets is not a header",
                  "[CHORDS]\n[ DRUMS ]\n\"qrtq\"\n",
                  kTrackChords,
                  {"qrtq"},
                  kStretchDefault},
        ParseCase{"quotes are removed everywhere, inner text kept",
                  "[DRUMS]\n\"1 . 2 .\"\n\"12\"34\"\n\"\"\n\"Aa\"\n",
                  kTrackDrums,
                  {"1 . 2 .", "1234", "", "Aa"},
                  kStretchDefault},
        ParseCase{"indentation, trailing blanks and CR LF are trimmed",
                  "[ACCOMPANY]\r\n   \t\"q e \"  \t\r\n\r\n",
                  kTrackAccompany,
                  {"q e "},
                  kStretchDefault},
        ParseCase{"comments and blank lines are ignored",
                  "[BASS]\n; a comment\n\nq w e\n\"q\"\n",
                  kTrackBass,
                  {"q"},
                  kStretchDefault},
        ParseCase{"STRETCH RANDOM",
                  "[DRUMS]\nSTRETCH=RANDOM\n",
                  kTrackDrums,
                  {},
                  kStretchRandom},
        ParseCase{"STRETCH RANDOM+, lower case, no separator",
                  "[DRUMS]\nstretchrandom+\n",
                  kTrackDrums,
                  {},
                  kStretchRandomPlus},
        ParseCase{"STRETCH FALSE with spaces",
                  "[DRUMS]\nStretch = False\n",
                  kTrackDrums,
                  {},
                  kStretchFalse},
        ParseCase{"STRETCH DOUBLE",
                  "[DRUMS]\nSTRETCH DOUBLE\n",
                  kTrackDrums,
                  {},
                  kStretchDouble},
        ParseCase{"an unknown STRETCH value changes nothing",
                  "[DRUMS]\nSTRETCH=DOUBLE\nSTRETCH=TRIPLE\n",
                  kTrackDrums,
                  {},
                  kStretchDouble},
        ParseCase{"the last matching STRETCH line wins",
                  "[DRUMS]\nSTRETCH=FALSE\nSTRETCH=RANDOM\n",
                  kTrackDrums,
                  {},
                  kStretchRandom},
        ParseCase{"STRETCH before any header is ignored",
                  "STRETCH=FALSE\n[MELODY]\n\"q\"\n",
                  kTrackMelody,
                  {"q"},
                  kStretchDefault}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(SequencerTest, SectionsFillTheirOwnTracks) {
  WriteSong("all",
            "[DRUMS]\n\"1\"\n[CHORDS]\n\"qrtq\"\n[BASS]\n\"b\"\n"
            "[MELODY]\n\"m\"\n[ACCOMPANY]\n\"a\"\n[DRUMS]\n\"2\"\n");
  LoadSong("all");
  // The second [DRUMS] section appends to the drums track rather than replacing it.
  EXPECT_EQ(LinesOf(kTrackDrums), (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(LinesOf(kTrackChords), std::vector<std::string>{"qrtq"});
  EXPECT_EQ(LinesOf(kTrackBass), std::vector<std::string>{"b"});
  EXPECT_EQ(LinesOf(kTrackMelody), std::vector<std::string>{"m"});
  EXPECT_EQ(LinesOf(kTrackAccompany), std::vector<std::string>{"a"});
}

// Past 998 lines a section stops growing; the extra lines must neither be
// counted (picks would land on empty slots) nor spill into the next track.
TEST_F(SequencerTest, SectionHoldsAtMost998Lines) {
  std::string text = "[BASS]\n";
  // 1005 lines overshoot the limit by seven; the melody section after them shows the next header
  // is still seen.
  for (int k = 1; k <= 1005; ++k) text += "\"L" + std::to_string(k) + "\"\n";
  text += "[MELODY]\n\"tune\"\n";
  WriteSong("long", text);
  LoadSong("long");
  // lineCount stops at kMaxSongLines instead of counting every line read.
  EXPECT_EQ(Song.track[kTrackBass].lineCount, kMaxSongLines);
  EXPECT_EQ(Song.Line(kTrackBass, 1), "L1");
  EXPECT_EQ(Song.Line(kTrackBass, 998), "L998");
  EXPECT_EQ(Song.Line(kTrackBass, 999), "");
  EXPECT_EQ(LinesOf(kTrackMelody), std::vector<std::string>{"tune"});
  // Scanning every slot of Song.lines shows no overflow line was stored anywhere.
  for (const std::string& slot : Song.lines) {
    EXPECT_NE(slot, "L999");
    EXPECT_NE(slot, "L1001");
  }
}

// A UTF-8 byte-order mark before the first header (some editors write one)
// must not cost the first section, from a file or from memory.
TEST_F(SequencerTest, ByteOrderMarkDoesNotCostTheFirstSection) {
  const std::string text =
      "\xEF\xBB\xBF[DRUMS]\r\n\"1\"\r\n[BASS]\r\n\"b\"\r\n";
  WriteSong("marked", text);
  LoadSong("marked");
  EXPECT_EQ(LinesOf(kTrackDrums), std::vector<std::string>{"1"});
  EXPECT_EQ(LinesOf(kTrackBass), std::vector<std::string>{"b"});
  // LoadSongText parses the same text from memory and must treat the mark the same way.
  LoadSongText(text);
  EXPECT_EQ(LinesOf(kTrackDrums), std::vector<std::string>{"1"});
  EXPECT_EQ(LinesOf(kTrackBass), std::vector<std::string>{"b"});
}

TEST_F(SequencerTest, LoadingReplacesTheWholeSong) {
  WriteSong("first",
            "[DRUMS]\nSTRETCH=FALSE\n\"1\"\n[CHORDS]\n\"qqqq\"\n[BASS]\n"
            "STRETCH=DOUBLE\n\"q\"\n\"w\"\n[MELODY]\n\"e\"\n[ACCOMPANY]\n"
            "\"r\"\n");
  WriteSong("second", "[DRUMS]\n\"2\"\n");
  LoadSong("first");
  // Guards the premise: without a loaded first song, the emptiness checks below would prove
  // nothing.
  ASSERT_EQ(Song.track[kTrackBass].lineCount, 2);

  LoadSong("second");
  EXPECT_EQ(LinesOf(kTrackDrums), std::vector<std::string>{"2"});
  // The first song's STRETCH settings must not carry over; every track returns to kStretchDefault.
  EXPECT_EQ(Song.track[kTrackDrums].stretch, kStretchDefault);
  for (int t = kTrackChords; t < kSongTracks; ++t) {
    EXPECT_EQ(Song.track[t].lineCount, 0) << "track " << t;
    EXPECT_EQ(Song.track[t].stretch, kStretchDefault) << "track " << t;
  }
  // No slot may still hold a line of the first song.
  for (const std::string& slot : Song.lines) {
    EXPECT_TRUE(slot.empty() || slot == "2") << slot;
  }

  // A missing file empties the tables too.
  LoadSong("nowhere");
  for (int t = 0; t < kSongTracks; ++t) {
    EXPECT_EQ(Song.track[t].lineCount, 0);
    EXPECT_EQ(Song.track[t].stretch, kStretchDefault);
  }
  EXPECT_EQ(Song.Line(kTrackDrums, 1), "");
}

// Factors are compared exactly because they are stored values; letters map alike in either case,
// while unknown keys, the empty string, the key 1, z and two-key strings give 0.
TEST(NoteRate, StoredFactorsOfTheKeyboard) {
  const struct {
    const char* key;
    float factor;
  } kCases[] = {
      {"q", 1.0f},   {"Q", 1.0f},   {"s", 0.5295f}, {"m", 0.944f},
      {"2", 1.059f}, {"u", 1.888f}, {"i", 2.0f},    {"I", 2.0f},
      {"9", 2.118f}, {"]", 2.996f}, {"[", 2.67f},   {"=", 2.828f},
      {"G", 0.707f}, {"z", 0.0f},   {"Z", 0.0f},    {" ", 0.0f},
      {"a", 0.0f},   {"", 0.0f},    {"1", 0.0f},    {"qq", 0.0f},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(NoteRate(c.key), c.factor) << "key '" << c.key << "'";
  }
}

// The lower octave is exactly half and the upper keys exactly twice the
// middle octave's stored value, and neighbouring keys are a semitone apart.
TEST(NoteRate, OctavesAndSemitonesLineUp) {
  // Three keyboard rows in semitone order, where index k is the same note in each row.
  const std::string lower = "zsxdcvgbhnjm";
  const std::string middle = "q2w3er5t6y7u";
  const std::string upper = "i9o0p[=]";
  // k starts at 1, so the first key of each row, z and q, is never compared; z gives 0 in the
  // table above.
  for (size_t k = 1; k < middle.size(); ++k) {
    const float mid = NoteRate(middle.substr(k, 1));
    EXPECT_EQ(NoteRate(lower.substr(k, 1)), mid / 2) << middle[k];
    // The upper row has only 8 keys, so it is checked only for k below 8.
    if (k < upper.size()) {
      EXPECT_EQ(NoteRate(upper.substr(k, 1)), mid * 2) << upper[k];
    }
  }
  // Across the 20 keys of middle then upper, each step must be within 0.003 of 2^(1/12), about
  // 1.0595: q 1.0 to 2 1.059 gives 1.059, and u 1.888 to i 2.0 gives about 1.0593.
  const std::string run = middle + upper;
  for (size_t k = 1; k < run.size(); ++k) {
    const double ratio = NoteRate(run.substr(k, 1)) /
                         static_cast<double>(NoteRate(run.substr(k - 1, 1)));
    EXPECT_NEAR(ratio, std::pow(2.0, 1.0 / 12), 0.003) << run[k];
  }
}

// The table pins each mode: default always gives one space after each character, FALSE none,
// DOUBLE three, RANDOM none on roll 0 and one otherwise, RANDOM+ none, one or three for rolls 0, 1
// and 2.
TEST(StretchLine, EachModeAndRoll) {
  const std::string once = "1 2 ";
  const std::string twice = "1   2   ";
  const struct {
    int mode, roll;
    std::string expected;
  } kCases[] = {
      {kStretchDefault, 0, once},    {kStretchDefault, 2, once},
      {kStretchFalse, 0, "12"},      {kStretchFalse, 2, "12"},
      {kStretchRandom, 0, "12"},     {kStretchRandom, 1, once},
      {kStretchRandom, 2, once},     {kStretchRandomPlus, 0, "12"},
      {kStretchRandomPlus, 1, once}, {kStretchRandomPlus, 2, twice},
      {kStretchDouble, 0, twice},    {kStretchDouble, 1, twice},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(StretchLine("12", c.mode, c.roll), c.expected)
        << "mode " << c.mode << " roll " << c.roll;
  }
  // An empty line stays empty even in the widest mode.
  EXPECT_EQ(StretchLine("", kStretchDouble, 0), "");
}

}  // namespace
