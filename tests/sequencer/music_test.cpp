// music_test.cpp - the sequencer: sample sets, song start, picks and bar
// filling, the step clock, the voices' triggers and the fill states at the
// end of a sequence. Sounds go to the headless (silent) driver, whose start
// log shows what each voice played.
#include <set>
#include <string>
#include <vector>

#include "sequencer_fixture.h"

namespace {

class MusicTest : public seqtest::SequencerTest {
 protected:
  // The voice whose sample set holds `sound`, or -1.
  static int VoiceOfSound(int sound) {
    if (sound == 0) return -1;
    for (int slot = 0; slot < kMusicSampleSlots; ++slot) {
      if (music.samples[slot] != sound) continue;
      if (slot < 10) return kVoiceDrumA;
      if (slot < 20) return kVoiceDrumB;
      if (slot < 30) return kVoiceBass;
      if (slot < 40) return kVoiceMelody;
      return kVoiceAccompany;
    }
    return -1;
  }

  // Moves the clock just past the next step and ticks once.
  static std::vector<ChannelEvent> NextStep() {
    const int wait = music.nextTick + 1 - Millisecs();
    if (wait > 0) AdvanceClock(wait);
    UpdateMusic();
    return TakeChannelLog();
  }

  // Starts `text` as song "s" with every voice playing this sequence and
  // the next, so tests see all five voices.
  void StartUnmuted(const std::string& text, int seed = 1) {
    WriteSong("s", text);
    LoadMusicSamples();
    PlaySong("s", seed, 250);
    ASSERT_TRUE(music.playing);
    music.mute.fill(0);
    music.nextMute.fill(0);
    TakeChannelLog();
  }

  static std::vector<float> Row(int voice, int count) {
    return std::vector<float>(music.notes[voice].begin(),
                              music.notes[voice].begin() + count);
  }
};

TEST_F(MusicTest, SampleSetsFillTheirSlotsAndCountTheHighestFile) {
  for (int n = 1; n <= 8; ++n) {
    if (n != 3) WriteSample("d1-" + std::to_string(n) + ".wav");
    WriteSample("d2-" + std::to_string(n) + ".wav");
  }
  WriteSample("bass1.wav");
  WriteSample("bass2.wav");
  WriteSample("bass4.wav");  // bass3 missing: the count is still 4
  WriteSample("accompany1.wav");
  LoadMusicSamples();

  EXPECT_EQ(music.samples[3], 0);
  for (const int slot : {1, 2, 4, 8, 11, 18, 21, 22, 24, 41}) {
    EXPECT_NE(music.samples[slot], 0) << "slot " << slot;
  }
  for (const int slot : {0, 9, 10, 19, 20, 23, 25, 31, 42, 49}) {
    EXPECT_EQ(music.samples[slot], 0) << "slot " << slot;
  }
  EXPECT_EQ(music.bassCount, 4);
  EXPECT_EQ(music.leadCount, 0);
  EXPECT_EQ(music.accompanyCount, 1);
}

TEST_F(MusicTest, PlaySongStartsAfterAQuarterSecondLeadIn) {
  WriteSong("s", "[DRUMS]\n\"1\"\n[CHORDS]\n\"qqqq\"\n");
  LoadMusicSamples();
  AdvanceClock(1000);
  const int start = Millisecs();
  PlaySong("s", 7, 251);
  EXPECT_TRUE(music.playing);
  EXPECT_EQ(music.songSeed, 7);
  EXPECT_EQ(music.stepMs, 125);
  EXPECT_EQ(music.step, -1);
  EXPECT_EQ(music.barNo, 1);
  EXPECT_EQ(music.barsBuilt, 0);
  EXPECT_EQ(music.nextTick, start + 250);
  EXPECT_EQ(music.chordSeq, "qqqq");
  EXPECT_FLOAT_EQ(music.panSpread, 0.3f);

  // Nothing sounds during the lead-in, the first step right after it.
  UpdateMusic();
  AdvanceClock(250);
  UpdateMusic();
  EXPECT_EQ(music.step, -1);
  AdvanceClock(1);
  UpdateMusic();
  EXPECT_EQ(music.step, 0);
}

TEST_F(MusicTest, MissingSongChangesNothingButTheTables) {
  LoadMusicSamples();
  PlaySong("nowhere", 5, 250);
  EXPECT_FALSE(music.playing);

  WriteSong("s", "[DRUMS]\n\"1\"\n");
  PlaySong("s", 5, 250);
  ASSERT_TRUE(music.playing);
  PlaySong("nowhere", 9, 100);
  EXPECT_TRUE(music.playing);
  EXPECT_EQ(music.songSeed, 5);
  EXPECT_EQ(Song.track[kTrackDrums].lineCount, 0);
}

TEST_F(MusicTest, StopMusicStopsTheClockButNotTheNotes) {
  WriteAllSamples();
  StartUnmuted("[DRUMS]\nSTRETCH=FALSE\n\"1\"\n[CHORDS]\n\"qqqq\"\n");
  ASSERT_FALSE(NextStep().empty());
  StopMusic();
  const int step = music.step;
  AdvanceClock(1000);
  UpdateMusic();
  EXPECT_EQ(music.step, step);
  EXPECT_TRUE(TakeChannelLog().empty());
  EXPECT_NE(fw.ChannelTable[kVoiceDrumA], 0);
}

// After a stall the steps follow one per call, none skipped; once caught
// up the clock waits again.
TEST_F(MusicTest, StepClockPlaysOneStepPerCallAndSkipsNone) {
  WriteSong("s", "[DRUMS]\n\"1\"\n[CHORDS]\n\"qq\"\n");
  LoadMusicSamples();
  PlaySong("s", 3, 250);
  NextStep();
  ASSERT_EQ(music.step, 0);
  UpdateMusic();
  EXPECT_EQ(music.step, 0) << "a second call in the same millisecond";

  AdvanceClock(10 * 125);
  std::vector<int> steps;
  for (int call = 0; call < 20; ++call) {
    UpdateMusic();
    steps.push_back(music.step);
  }
  // 1251 ms after the first step ten more were due.
  const std::vector<int> expected = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10,
                                     10, 10, 10, 10, 10, 10, 10, 10, 10, 10};
  EXPECT_EQ(steps, expected);

  // The bar wraps to a new one after step 63.
  while (music.step != 63) NextStep();
  const int built = music.barsBuilt;
  NextStep();
  EXPECT_EQ(music.step, 0);
  EXPECT_EQ(music.barsBuilt, built + 1);
}

TEST_F(MusicTest, SameSeedGivesTheSameMusic) {
  std::string text = "[CHORDS]\n";
  for (const char* line : {"qqww", "qrtq", "wwee", "tttt", "qnvb"}) {
    text += "\"" + std::string(line) + "\"\n";
  }
  text += "[DRUMS]\nSTRETCH=RANDOM+\n";
  for (int k = 1; k <= 9; ++k) text += "\"1.2." + std::to_string(k) + "\"\n";
  text += "[BASS]\n\"q w e\"\n\"qq\"\n\"e r\"\n[MELODY]\n\"qwe\"\n\"i\"\n";
  text += "[ACCOMPANY]\nSTRETCH=RANDOM\n\"q\"\n\"w\"\n";
  WriteSong("s", text);
  WriteAllSamples();
  LoadMusicSamples();

  struct Take {
    std::string chords;
    std::array<std::string, kMusicVoices> patterns;
    std::vector<std::string> events;
  };
  const auto play = [&](int seed) {
    PlaySong("s", seed, 250);
    Take take{music.chordSeq, music.pattern, {}};
    for (int i = 0; i < 3 * kStepsPerBar; ++i) {
      for (const ChannelEvent& e : NextStep()) {
        take.events.push_back(std::to_string(VoiceOfSound(e.sound)) + "@" +
                              std::to_string(music.barsBuilt) + "." +
                              std::to_string(music.step) + " rate " +
                              std::to_string(e.rate));
      }
    }
    return take;
  };
  std::set<std::string> distinct;
  for (const int seed : {1, 2, 3, 1000000, -5}) {
    const Take first = play(seed);
    const Take again = play(seed);
    EXPECT_EQ(first.chords, again.chords) << "seed " << seed;
    EXPECT_EQ(first.patterns, again.patterns) << "seed " << seed;
    EXPECT_EQ(first.events, again.events) << "seed " << seed;
    EXPECT_FALSE(first.events.empty());
    std::string key = first.chords;
    for (const std::string& p : first.patterns) key += "|" + p;
    distinct.insert(key);
  }
  EXPECT_GE(distinct.size(), 3u) << "seeds should give different picks";

  // Seed -1 takes the clock.
  AdvanceClock(4321);
  const int now = Millisecs();
  PlaySong("s", -1, 250);
  EXPECT_EQ(music.songSeed, now);
}

// Huge seeds wrap in 32 bits instead of overflowing.
TEST_F(MusicTest, LargeSeedsWrap) {
  WriteSong("s", "[DRUMS]\n\"1\"\n\"2\"\n\"3\"\n[CHORDS]\n\"qqqq\"\n");
  LoadMusicSamples();
  for (const int seed : {2147483647, -2147483647 - 1, 4194304}) {
    PlaySong("s", seed, 250);
    EXPECT_TRUE(music.playing);
    for (int i = 0; i < 70; ++i) NextStep();
    EXPECT_EQ(music.barsBuilt, 1);
  }
}

TEST_F(MusicTest, BarsFillFromThePickedPatterns) {
  WriteAllSamples();
  StartUnmuted(
      "[DRUMS]\nSTRETCH=FALSE\n\"1.2 9x0\"\n[CHORDS]\n\"qqqqwwww\"\n"
      "[BASS]\nSTRETCH=FALSE\n\"q w\"\n[MELODY]\nSTRETCH=FALSE\n\"zeE\"\n"
      "[ACCOMPANY]\n\"\"\n");
  const std::vector<float> drums = {1, 0, 2, 0, 9, 0, 0, 1, 0, 2};
  EXPECT_EQ(Row(kVoiceDrumA, 10), drums);
  EXPECT_EQ(Row(kVoiceDrumB, 10), drums);
  const float q = 1.0f, w = 1.122f, e = 1.26f;
  EXPECT_EQ(Row(kVoiceBass, 7), (std::vector<float>{q, 0, w, q, 0, w, q}));
  // "z" is a rest; letters match without regard to case.
  EXPECT_EQ(Row(kVoiceMelody, 4), (std::vector<float>{0, e, e, 0}));
  EXPECT_EQ(Row(kVoiceAccompany, 64), std::vector<float>(64, 0.0f));

  // Bar 2 of the sequence: drums restart, melodic lines run on (64 mod 3).
  BuildBar();
  ASSERT_EQ(music.barNo, 2);
  EXPECT_EQ(Row(kVoiceDrumA, 10), drums);
  EXPECT_EQ(Row(kVoiceBass, 4), (std::vector<float>{0, w, q, 0}));
  EXPECT_EQ(Row(kVoiceMelody, 3), (std::vector<float>{e, e, 0}));
}

TEST_F(MusicTest, PicksStretchByTheTrackModeButNeverChords) {
  WriteSong("s",
            "[DRUMS]\nSTRETCH=DOUBLE\n\"12\"\n[CHORDS]\nSTRETCH=DOUBLE\n"
            "\"qrtq\"\n[BASS]\n\"qw\"\n[MELODY]\nSTRETCH=FALSE\n\"e\"\n"
            "[ACCOMPANY]\nSTRETCH=RANDOM\n\"t\"\n");
  LoadMusicSamples();
  std::set<std::string> accompaniments;
  for (int seed = 0; seed < 30; ++seed) {
    PlaySong("s", seed, 250);
    EXPECT_EQ(music.chordSeq, "qrtq");
    EXPECT_EQ(music.pattern[kVoiceDrumA], "1   2   ");
    EXPECT_EQ(music.pattern[kVoiceDrumB], "1   2   ");
    EXPECT_EQ(music.pattern[kVoiceBass], "q w ");
    EXPECT_EQ(music.pattern[kVoiceMelody], "e");
    accompaniments.insert(music.pattern[kVoiceAccompany]);
  }
  // RANDOM plays the line as written or stretched, by the pick's roll.
  EXPECT_EQ(accompaniments, (std::set<std::string>{"t", "t "}));
}

// The chord pick and the bass pick share their salt and bar counters, so
// with pools of equal size the bass line always has the chord line's number:
// songs rely on this to pair a bass figure with its progression.
TEST_F(MusicTest, BassLineFollowsTheChordLineOfTheSameNumber) {
  const char* const kChords[] = {"qqqq", "wwww", "eeee", "rrrr", "tttt"};
  const char* const kBass[] = {"q", "w", "e", "r", "t"};
  std::string text = "[CHORDS]\n";
  for (const char* line : kChords) text += "\"" + std::string(line) + "\"\n";
  text += "[BASS]\nSTRETCH=FALSE\n";
  for (const char* line : kBass) text += "\"" + std::string(line) + "\"\n";
  text += "[DRUMS]\n\"1\"\n\"2\"\n\"3\"\n";
  WriteSong("s", text);
  LoadMusicSamples();
  std::set<std::string> pairs;
  for (const int seed : {0, 1, 77, -3, 123456}) {
    PlaySong("s", seed, 250);
    for (int bar = 0; bar < 12; ++bar) {
      const std::string pair = music.chordSeq + "/" + music.pattern[kVoiceBass];
      ASSERT_EQ(music.chordSeq.size(), 4u);
      EXPECT_EQ(music.pattern[kVoiceBass], music.chordSeq.substr(0, 1))
          << "seed " << seed << ", bar " << bar;
      pairs.insert(pair);
      BuildBar();  // one-bar progressions: every bar is a new sequence
    }
  }
  EXPECT_GE(pairs.size(), 3u) << "the picks should vary from bar to bar";
}

TEST_F(MusicTest, ShortOrEmptyChordLinesStartASequenceEveryBar) {
  for (const char* chords : {"\"qwe\"\n", ""}) {
    WriteSong("s", std::string("[DRUMS]\n\"1\"\n\"2\"\n[CHORDS]\n") + chords);
    LoadMusicSamples();
    PlaySong("s", 11, 250);
    for (int bar = 1; bar <= 3; ++bar) {
      BuildBar();
      EXPECT_EQ(music.barNo, 1) << chords;
      EXPECT_EQ(music.barsBuilt, bar) << chords;
    }
  }
}

TEST_F(MusicTest, VoicesSetPanRateAndVolume) {
  WriteAllSamples();
  fw.Settings[kMusic] = 80;
  fw.Settings[kMaster] = 50;
  StartUnmuted(
      "[DRUMS]\nSTRETCH=FALSE\n\"1\"\n[CHORDS]\n\"2222\"\n[BASS]\n"
      "STRETCH=FALSE\n\"w\"\n[MELODY]\nSTRETCH=FALSE\n\"e\"\n[ACCOMPANY]\n"
      "STRETCH=FALSE\n\"t\"\n");
  SetMusicPanSpread(0.5f);
  const std::vector<ChannelEvent> events = NextStep();
  ASSERT_EQ(events.size(), 5u);
  const float chord = 1.059f;
  const struct {
    int slot;
    float pan, rate, volume;
  } expected[] = {
      {1, 0.5f, 1.0f, 0.4f},
      {11, -0.5f, 1.0f, 0.4f},
      {20 + music.bassNo, -0.5f, 1.122f * chord, 0.4f},
      {30 + music.leadNo, 0.0f, 1.26f * chord, 0.4f},
      {40 + music.accompanyNo, 0.5f, 1.498f * chord, 0.2f},
  };
  for (int v = 0; v < kMusicVoices; ++v) {
    const ChannelEvent& e = events[v];
    EXPECT_EQ(e.sound, music.samples[expected[v].slot]) << "voice " << v;
    EXPECT_NE(e.sound, 0) << "voice " << v;
    EXPECT_FLOAT_EQ(e.pan, expected[v].pan) << "voice " << v;
    EXPECT_FLOAT_EQ(e.rate, expected[v].rate) << "voice " << v;
    EXPECT_FLOAT_EQ(e.volume, expected[v].volume) << "voice " << v;
    EXPECT_EQ(fw.ChannelTable[v], e.channel) << "voice " << v;
    // The frame routine's per-frame volume refresh keeps the same level.
    EXPECT_FLOAT_EQ(fw.ChannelGain[v], expected[v].volume / 0.4f)
        << "voice " << v;
  }

  // Volume 0 still triggers the notes, silently.
  fw.Settings[kMusic] = 0;
  const std::vector<ChannelEvent> quiet = NextStep();
  ASSERT_EQ(quiet.size(), 5u);
  for (const ChannelEvent& e : quiet) EXPECT_EQ(e.volume, 0.0f);
}

// Each voice stops its previous note before starting the next, so the
// music never holds more than five channels.
TEST_F(MusicTest, AVoiceCutsItsPreviousNote) {
  for (int n = 1; n <= 8; ++n) {
    WriteSample("d1-" + std::to_string(n) + ".wav", 44100);
    WriteSample("d2-" + std::to_string(n) + ".wav", 44100);
  }
  StartUnmuted("[DRUMS]\nSTRETCH=FALSE\n\"1\"\n[CHORDS]\n\"qqqq\"\n");
  NextStep();
  const int first = fw.ChannelTable[kVoiceDrumA];
  ASSERT_NE(first, 0);
  ASSERT_TRUE(ChannelPlaying(first));
  NextStep();
  EXPECT_FALSE(ChannelPlaying(first));
  EXPECT_NE(fw.ChannelTable[kVoiceDrumA], first);
  EXPECT_TRUE(ChannelPlaying(fw.ChannelTable[kVoiceDrumA]));
}

// Rests, missing samples, empty patterns and empty tracks sound nothing,
// and a rest does not cut the note before it.
TEST_F(MusicTest, NothingSoundsWithoutANoteOrASample) {
  for (int n = 1; n <= 8; ++n) {
    if (n != 2) WriteSample("d1-" + std::to_string(n) + ".wav", 44100);
  }
  // No kit 2 (DrumB), no bass set, an empty melody line, no ACCOMPANY.
  WriteSample("lead1.wav");
  StartUnmuted(
      "[DRUMS]\nSTRETCH=FALSE\n\"12.0\"\n[CHORDS]\n\"qqqq\"\n[BASS]\n"
      "\"q\"\n[MELODY]\n\"\"\n");
  std::vector<std::vector<ChannelEvent>> steps;
  for (int i = 0; i < 8; ++i) steps.push_back(NextStep());
  for (int i = 0; i < 8; ++i) {
    // Only DrumA's digit 1 (steps 0 and 4) has a sample and a note.
    ASSERT_EQ(steps[i].size(), i % 4 == 0 ? 1u : 0u) << "step " << i;
    if (i % 4 == 0) {
      EXPECT_EQ(steps[i][0].sound, music.samples[1]);
    }
  }
  // The kick from step 4 still rings through the rests after it.
  EXPECT_TRUE(ChannelPlaying(fw.ChannelTable[kVoiceDrumA]));
}

// A voice that returns next sequence comes in early: for the last chord
// (entry roll 1) or only its last 8 steps (roll 2).
TEST_F(MusicTest, MutedVoicesEnterEarlyAtTheEndOfASequence) {
  WriteAllSamples();
  StartUnmuted(
      "[DRUMS]\nSTRETCH=FALSE\n\"1\"\n[CHORDS]\n\"qqqqqqqq\"\n[BASS]\n"
      "STRETCH=FALSE\n\"q\"\n[MELODY]\nSTRETCH=FALSE\n\"q\"\n[ACCOMPANY]\n"
      "STRETCH=FALSE\n\"q\"\n");
  // Drums and bass stay silent; melody roll 1, accompaniment roll 2.
  for (const int v : {kVoiceDrumA, kVoiceDrumB, kVoiceBass}) {
    music.mute[v] = 1;
    music.nextMute[v] = 1;
  }
  music.mute[kVoiceMelody] = 1;
  music.entryRoll[kVoiceMelody] = 1;
  music.mute[kVoiceAccompany] = 1;
  music.entryRoll[kVoiceAccompany] = 2;

  std::array<std::vector<int>, kMusicVoices> heard;  // steps of the sequence
  for (int i = 0; i < 2 * kStepsPerBar; ++i) {
    for (const ChannelEvent& e : NextStep()) {
      const int v = VoiceOfSound(e.sound);
      ASSERT_GE(v, 0);
      heard[v].push_back((music.barNo - 1) * kStepsPerBar + music.step);
    }
  }
  std::vector<int> lastChord, lastEight;
  for (int s = 112; s < 128; ++s) lastChord.push_back(s);
  for (int s = 120; s < 128; ++s) lastEight.push_back(s);
  EXPECT_TRUE(heard[kVoiceDrumA].empty());
  EXPECT_TRUE(heard[kVoiceDrumB].empty());
  EXPECT_TRUE(heard[kVoiceBass].empty());
  EXPECT_EQ(heard[kVoiceMelody], lastChord);
  EXPECT_EQ(heard[kVoiceAccompany], lastEight);
}

TEST_F(MusicTest, EverySequenceKeepsADrumAndAMelodicVoice) {
  std::string text = "[DRUMS]\n\"1\"\n[CHORDS]\n\"qqqq\"\n";
  WriteSong("s", text);
  LoadMusicSamples();
  for (int seed = 0; seed < 40; ++seed) {
    PlaySong("s", seed, 250);
    for (int bar = 0; bar < 4; ++bar) {
      EXPECT_FALSE(music.mute[kVoiceDrumA] == 1 && music.mute[kVoiceDrumB] == 1)
          << "seed " << seed;
      EXPECT_FALSE(music.mute[kVoiceBass] == 1 &&
                   music.mute[kVoiceMelody] == 1 &&
                   music.mute[kVoiceAccompany] == 1)
          << "seed " << seed;
      for (int i = 0; i < kMusicFlags; ++i) {
        EXPECT_TRUE(music.entryRoll[i] == 1 || music.entryRoll[i] == 2);
        EXPECT_TRUE(music.nextMute[i] == 0 || music.nextMute[i] == 1);
      }
      BuildBar();
    }
  }
}

// The option's text is checked by the command line; here what StartSong
// makes of a name, a seed (-1: the clock) and a note length.
TEST_F(MusicTest, StartSongTakesNameSeedAndNoteLength) {
  WriteAllSamples();
  WriteSong("demo", "[DRUMS]\n\"1\"\n[CHORDS]\n\"qqqq\"\n");
  constexpr int kClock = -2;  // expect the seed taken from the clock
  const struct {
    const char* name;
    int seed, noteMs;
    bool ok;
    int songSeed, stepMs;
  } kCases[] = {
      {"demo", 42, 250, true, 42, 125},    {"demo", -7, 300, true, -7, 150},
      {"demo", -1, 100, true, kClock, 50}, {"demo", -1, 250, true, kClock, 125},
      {"missing", 1, 250, false, 0, 0},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.name) + ":" + std::to_string(c.seed) + ":" +
                 std::to_string(c.noteMs));
    ResetMusicState();
    AdvanceClock(17);
    const int now = Millisecs();
    EXPECT_EQ(StartSong(c.name, c.seed, c.noteMs), c.ok);
    EXPECT_EQ(music.playing, c.ok);
    if (!c.ok) continue;
    EXPECT_EQ(music.songSeed, c.songSeed == kClock ? now : c.songSeed);
    EXPECT_EQ(music.stepMs, c.stepMs);
    EXPECT_NE(music.samples[1], 0);
  }
}

TEST_F(MusicTest, DumpNamesTheSongAndPlayerState) {
  WriteAllSamples();
  StartUnmuted("[DRUMS]\nSTRETCH=FALSE\n\"12\"\n[CHORDS]\n\"qwer\"\n");
  RegisterMusicDump();
  RegisterMusicDump();  // once only
  const std::string dump = BuildDump();
  for (const char* line :
       {"Song.lineCount[0]=1", "Song.stretch[0]=0", "Song.line[0][1]=12",
        "Song.line[1][1]=qwer", "Song.stretch[4]=-1", "music.playing=1",
        "music.songSeed=1", "music.step=-1", "music.barNo=1",
        "music.barsBuilt=0", "music.stepMs=125", "music.chordSeq=qwer",
        "music.pattern[0]=12", "music.mute[4]=0", "music.nextMute[0]=0"}) {
    EXPECT_NE(dump.find(std::string(line) + "\n"), std::string::npos) << line;
  }
  std::string drums = "music.notes[0]=1,2";
  for (int i = 2; i < 64; i += 2) drums += ",1,2";
  EXPECT_NE(dump.find(drums + "\n"), std::string::npos);
  EXPECT_EQ(dump.find("music.playing=", dump.find("music.playing=") + 1),
            std::string::npos);
}

}  // namespace
