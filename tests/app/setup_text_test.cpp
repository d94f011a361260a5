// setup_text_test.cpp - the setup file's reading rules, its exact written
// layout, and the automatic audio-driver preference.
#include "app/setup_text.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "framework/state.h"

namespace {

// Only Width, Height and the three volumes are set here. Fullscreen, GFX Engine, ESS and
// AudioDriver stay 0 from value-initialisation, so a line that fails to set them still reads back
// as 0, not as an untouched non-zero value.
SettingsTable DefaultSettings() {
  SettingsTable settings{};
  settings[kWidth] = 800;
  settings[kHeight] = 600;
  settings[kMaster] = 50;
  settings[kSound] = 50;
  settings[kMusic] = 50;
  return settings;
}

// Eight entries are non-zero and all the others are zero. The writing tests expect exactly these
// eight as Key lines, and "Key=5" with no code is expected to leave entry 5 at its 39.
BindingsTable DefaultBindings() {
  BindingsTable bindings{};
  bindings[0] = 38;
  bindings[3] = 37;
  bindings[5] = 39;
  bindings[8] = 40;
  bindings[10] = 90;
  bindings[11] = 88;
  bindings[12] = 67;
  bindings[13] = 86;
  return bindings;
}

// Reading turns an AudioDriver name into its index in this list, so "Silent" gives 1 and "OpenAL
// Default" gives 2.
const std::vector<std::string> kDrivers = {"FreeMixer", "Silent",
                                           "OpenAL Default"};

// Both tables start from the defaults, so each case shows only what its text changed.
struct Read {
  SettingsTable settings = DefaultSettings();
  BindingsTable bindings = DefaultBindings();
  SetupReadResult result;
};

// Each call builds fresh tables, so no case sees what an earlier case wrote.
Read ReadText(const std::string& text,
              const std::vector<std::string>& drivers = kDrivers) {
  Read read;
  read.result = ApplySetupText(text, drivers, read.settings, read.bindings);
  return read;
}

enum class Table { kSettings, kBindings };

// table and index pick the one entry to check. log is the exact expected logLines, and empty means
// the line logged nothing.
struct LineCase {
  const char* line;
  Table table;
  int index;
  int expected;
  std::vector<std::string> log;
};

TEST(SetupReading, EachLineSetsItsEntryAndLogsAsDocumented) {
  const std::vector<LineCase> cases = {
      // Full screen only for TRUE or ON, any case, any spacing.
      {"fullscreen=on",
       Table::kSettings,
       kFullscreen,
       1,
       {"\tSetting to Fullscreen"}},
      {"FULLSCREEN = True",
       Table::kSettings,
       kFullscreen,
       1,
       {"\tSetting to Fullscreen"}},
      {"Fullscreen=TRUE",
       Table::kSettings,
       kFullscreen,
       1,
       {"\tSetting to Fullscreen"}},
      {"Fullscreen = False", Table::kSettings, kFullscreen, 0, {}},
      {"Fullscreen = 1", Table::kSettings, kFullscreen, 0, {}},
      // Renderer: both spellings of the key; OpenGL by leaving the default.
      {"GFXEngine=dx7", Table::kSettings, kGfxEngine, 2, {"\tDirectX 7 Mode"}},
      {"GFX Engine = DX9",
       Table::kSettings,
       kGfxEngine,
       1,
       {"\tDirectX 9 Mode"}},
      {"GFX Engine = OpenGL", Table::kSettings, kGfxEngine, 0, {}},
      // The slow-system line switches the mode on whatever its value.
      {"ESS=0",
       Table::kSettings,
       kEss,
       1,
       {"\tAssuming Emergency Slow System values."}},
      // Numbers: absolute values, hex and binary, junk reads as 0.
      {"Width=-1024", Table::kSettings, kWidth, 1024, {}},
      {"  height =  768  ", Table::kSettings, kHeight, 768, {}},
      {"Width=wide", Table::kSettings, kWidth, 0, {}},
      {"Width=99999999999999999999", Table::kSettings, kWidth, INT_MAX, {}},
      {"Width=-99999999999999999999", Table::kSettings, kWidth, INT_MAX, {}},
      {"Master = 150", Table::kSettings, kMaster, 150, {}},
      {"Sound=$10", Table::kSettings, kSound, 16, {}},
      {"MUSIC=%101", Table::kSettings, kMusic, 5, {}},
      {"Music=-7 ; quiet", Table::kSettings, kMusic, 7, {}},
      // A UTF-8 byte-order mark before the first line (some editors write
      // one) is not part of its key; elsewhere it is.
      {"\xEF\xBB\xBFMusic=9", Table::kSettings, kMusic, 9, {}},
      {"\xEF\xBB\xBFWidth=1024", Table::kSettings, kWidth, 1024, {}},
      {" \xEF\xBB\xBFMusic=9", Table::kSettings, kMusic, 50, {}},
      // Bindings: "Key=entry,code", both absolute, entries 0-99 only.
      {"Key=0,87", Table::kBindings, 0, 87, {}},
      {"key = 3 , 65", Table::kBindings, 3, 65, {}},
      {"Key=-21,-384", Table::kBindings, 21, 384, {}},
      {"Key=99,300", Table::kBindings, 99, 300, {}},
      {"Key=100,5", Table::kBindings, 100, 0, {}},
      {"Key=5", Table::kBindings, 5, 39, {}},
      {"Key=0,87,12", Table::kBindings, 0, 87, {}},
      // Lines without "=" carry nothing, not even a bare key.
      {"ESS", Table::kSettings, kEss, 0, {}},
      {"Width", Table::kSettings, kWidth, 800, {}},
      {"[Graphics]", Table::kSettings, kFullscreen, 0, {}},
      // Unknown keys and comments are skipped.
      {"Depth=32", Table::kSettings, kWidth, 800, {}},
      {"; Width = 640", Table::kSettings, kWidth, 800, {}},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.line);
    const Read read = ReadText(c.line);
    // index is read from whichever table the case names; for the bindings table it can reach 100,
    // the spare entry that "Key=100,5" must leave at 0.
    const int actual = c.table == Table::kSettings ? read.settings[c.index]
                                                   : read.bindings[c.index];
    EXPECT_EQ(actual, c.expected);
    EXPECT_EQ(read.result.logLines, c.log);
  }
}

TEST(SetupReading, KeysWorkInAnySectionAndTheLastLineWins) {
  // Sections do not scope keys: Width under [Controls] is still read, and the later Width=640
  // overwrites 1024.
  const Read read = ReadText(
      "[Controls]\r\nWidth=1024\r\n[Graphics]\r\nKey=8,83\r\nWidth=640\r\n");
  EXPECT_EQ(read.settings[kWidth], 640);
  EXPECT_EQ(read.bindings[8], 83);
  EXPECT_EQ(read.settings[kHeight], 600);  // untouched entries keep defaults
  EXPECT_EQ(read.bindings[0], 38);
}

TEST(SetupReading, LineEndsAreLfCrLfOrNulAndCrIsDropped) {
  struct Case {
    std::string text;
    int width, height;
  };
  // In "Wid\rth=640\rHeight=480" both CRs are dropped inside one line, giving
  // "Width=640Height=480". The number stops at the first non-digit, so Width is 640 and Height
  // keeps 600. The length-20 string keeps its embedded NUL as a line end.
  const std::vector<Case> cases = {
      {"Width=640\r\nHeight=480\r\n", 640, 480},
      {"Width=640\nHeight=480", 640, 480},
      {std::string("Width=640\0Height=480", 20), 640, 480},
      {"Wid\rth=640\rHeight=480", 640, 600},  // CR alone ends no line
      {"Width=640\n\n\n", 640, 600},
      {"", 800, 600},
      {"Width=6", 6, 600},  // a file cut off in mid-line
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.text));
    const Read read = ReadText(c.text);
    EXPECT_EQ(read.settings[kWidth], c.width);
    EXPECT_EQ(read.settings[kHeight], c.height);
  }
}

TEST(SetupReading, OversizedFilesAreReadOnlyUpToTheirCaps) {
  // Lines past the line cap are not read.
  std::string manyLines;
  // kSetupMaxLines - 1 filler lines make Width=640 the last line inside the cap and Height=480 the
  // first line past it.
  for (int i = 0; i < kSetupMaxLines - 1; ++i) manyLines += "; filler\n";
  EXPECT_EQ(ReadText(manyLines + "Width=640\nHeight=480\n").settings[kWidth],
            640);
  EXPECT_EQ(ReadText(manyLines + "Width=640\nHeight=480\n").settings[kHeight],
            600);

  // Bytes past the size cap are not read, even inside one huge line.
  std::string huge(kSetupMaxBytes - 3, ' ');
  huge += "\nWidth=640\n";
  EXPECT_EQ(ReadText(huge).settings[kWidth], 800);
}

TEST(SetupReading, BinaryJunkLeavesTheDefaults) {
  std::string junk;
  // 131 is odd, so each run of 256 bytes holds every byte value once, and 4096 bytes repeat that
  // run 16 times.
  for (int i = 0; i < 4096; ++i) {
    junk.push_back(static_cast<char>((i * 131 + 7) % 256));
  }
  const Read read = ReadText(junk);
  // Whatever the junk spelled, the bindings table's spare entry is never
  // written and the bytes yield no Key line of their own.
  EXPECT_EQ(read.bindings[100], 0);
  // The whole table must match the defaults, not just the spare entry.
  EXPECT_EQ(read.bindings, DefaultBindings());
}

TEST(SetupReading, AudioDriverLinesMatchExactNamesOnly) {
  struct Case {
    const char* text;
    int driver;
    bool named;
  };
  // namedDriver is true for any uncommented AudioDriver line, even one whose name matches no
  // driver. An unmatched name leaves index 0, and the last such line sets the index.
  const std::vector<Case> cases = {
      {"AudioDriver = Silent", 1, true},
      {"AUDIODRIVER=OpenAL Default", 2, true},
      {"AudioDriver = silent", 0, true},   // names compare case-sensitively
      {"AudioDriver = Nothing", 0, true},  // still no automatic preference
      {"; AudioDriver = Silent", 0, false},
      {"AudioDriver = Silent\nAudioDriver = FreeMixer", 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const Read read = ReadText(c.text);
    EXPECT_EQ(read.settings[kAudioDriver], c.driver);
    EXPECT_EQ(read.result.namedDriver, c.named);
  }
}

TEST(SetupWriting, DefaultsWriteTheDocumentedBytes) {
  // The selected driver's name (index 0, so "A") is written, then one commented line per driver.
  // ESS 0 writes no ESS line, engine 0 writes OpenGL, and only non-zero bindings get Key lines.
  EXPECT_EQ(BuildSetupText(DefaultSettings(), DefaultBindings(), {"A"}),
            "[Graphics]\r\n"
            "Fullscreen = False\r\n"
            "GFX Engine = OpenGL\r\n"
            "Width=800\r\n"
            "Height=600\r\n"
            "\r\n"
            "[Audio]\r\n"
            "Master = 50\r\n"
            "Sound = 50\r\n"
            "Music = 50\r\n"
            "AudioDriver = A\r\n"
            "; AudioDriver = A\r\n"
            "\r\n"
            "[Controls]\r\n"
            "Key=0,38\r\n"
            "Key=3,37\r\n"
            "Key=5,39\r\n"
            "Key=8,40\r\n"
            "Key=10,90\r\n"
            "Key=11,88\r\n"
            "Key=12,67\r\n"
            "Key=13,86\r\n");
}

TEST(SetupWriting, ChangedSettingsWriteTheirLines) {
  SettingsTable settings = DefaultSettings();
  settings[kFullscreen] = 1;
  settings[kGfxEngine] = 2;
  settings[kWidth] = 1024;
  settings[kHeight] = 768;
  settings[kEss] = 1;
  settings[kMaster] = 0;
  settings[kAudioDriver] = 1;
  BindingsTable bindings{};
  bindings[0] = 87;
  bindings[99] = 549;
  // Only entries 0 and 99 are non-zero, so only two Key lines are written. ESS 1 adds its line
  // with the trailing remark, which reading skips as a comment.
  EXPECT_EQ(BuildSetupText(settings, bindings, {"FreeMixer", "Silent"}),
            "[Graphics]\r\n"
            "Fullscreen = True\r\n"
            "GFX Engine = DX7\r\n"
            "Width=1024\r\n"
            "Height=768\r\n"
            "ESS=1 ; This is a slow system, and things must run a wee bit "
            "slower for it.  Awww..\r\n"
            "\r\n"
            "[Audio]\r\n"
            "Master = 0\r\n"
            "Sound = 50\r\n"
            "Music = 50\r\n"
            "AudioDriver = Silent\r\n"
            "; AudioDriver = FreeMixer\r\n"
            "; AudioDriver = Silent\r\n"
            "\r\n"
            "[Controls]\r\n"
            "Key=0,87\r\n"
            "Key=99,549\r\n");
  settings[kGfxEngine] = 1;
  // With an empty driver list only the engine line is checked: engine 1 writes DX9, next to 2 for
  // DX7 above.
  EXPECT_NE(BuildSetupText(settings, bindings, {}).find("GFX Engine = DX9\r\n"),
            std::string::npos);
}

TEST(SetupWriting, ASavedFileReadsBackToTheSameSettings) {
  SettingsTable settings = DefaultSettings();
  settings[kFullscreen] = 1;
  settings[kGfxEngine] = 1;
  settings[kWidth] = 1920;
  settings[kHeight] = 1080;
  settings[kEss] = 1;
  settings[kMaster] = 100;
  settings[kSound] = 3;
  settings[kMusic] = 0;
  settings[kAudioDriver] = 2;
  BindingsTable bindings{};
  // Entries 0, 7, …, 98 (15 of them) get 300 + i, and every other entry is zero.
  for (int i = 0; i <= 99; i += 7) bindings[i] = 300 + i;

  Read read;
  read.settings = DefaultSettings();
  // The bindings start all zero, so a match on the whole table proves every written Key line was
  // read and nothing else was set.
  read.bindings = {};
  read.result = ApplySetupText(BuildSetupText(settings, bindings, kDrivers),
                               kDrivers, read.settings, read.bindings);
  for (int index : {kFullscreen, kGfxEngine, kWidth, kHeight, kEss, kMaster,
                    kSound, kMusic, kAudioDriver}) {
    EXPECT_EQ(read.settings[index], settings[index]) << "Settings " << index;
  }
  EXPECT_EQ(read.bindings, bindings);
}

TEST(AudioDriverPreference, DirectBeatsOpenAlBeatsFreeBeatsTheFirst) {
  struct Case {
    std::vector<std::string> names;
    int expected;
  };
  // The expected indices show a Direct name winning when one is present, and the last such name
  // chosen. Without one, the earlier of an OpenAL name and a FreeMixer name wins, matched in any
  // case. With neither, 0 is expected, including for an empty list.
  const std::vector<Case> cases = {
      {{"FreeMixer", "FreeMixer DirectSound", "DirectSound", "OpenAL Default"},
       2},
      {{"Silent", "DirectSound", "Direct Other"}, 2},  // the last Direct
      {{"OpenAL Default", "FreeMixer"}, 0},
      {{"Silent", "FreeMixer", "OpenAL Default"}, 1},  // the first of the two
      {{"Silent", "openal soft"}, 1},                  // compared upper-cased
      {{"Silent"}, 0},
      {{}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.names));
    // Each case passes only its list of names, so the expected index depends on nothing but that
    // list.
    EXPECT_EQ(PreferredAudioDriver(c.names), c.expected);
  }
}

}  // namespace
