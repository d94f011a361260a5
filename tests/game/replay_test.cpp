// Recording games and playing them back through the real rules: a recorded
// game replays to the same state at every frame, whatever the program's own
// generator does meanwhile; a change shows up as a divergence at the frame
// it shows; damaged files are refused; the golden replays in tests/data
// still play to their recorded end.
#include "game/replay.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "bot.h"
#include "game/game.h"
#include "game_fixture.h"

namespace {

namespace fs = std::filesystem;

// What a frame hook may do between the frames of a recorded game, as the
// frame routine would: the pause menu closing (reseeding the game), the
// settings panel's Apply (the layout changing, the engine test drawing from
// the program's generator).
struct Between {
  int pauseAt = -1, pauseSeed = 0;
  int applyAt = -1;
  bool programDraws = false;
};

// The game's section of the dump (the recording's own figures, in the
// "replay" section, differ between recording and watching by design).
std::string GameDump() {
  const std::string dump = BuildDump();
  const size_t start = dump.find("[game]");
  const size_t end = dump.find("\n[", start);
  return dump.substr(start, end == std::string::npos ? end : end - start);
}

class ReplayTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    RegisterGameDump();
  }

  // Plays the bot's game the way PlayGame does, recording it. The clock
  // steps unevenly, like a real display's. With `dumps`, keeps the game's
  // dump after every frame.
  Recording RecordBotGame(int difficulty, int seed, const Between& between,
                          std::vector<std::string>* dumps = nullptr) {
    fw.Difficulty = difficulty;
    fw.Settings[kWidescreen] = 0;
    fw.ScreenWidth = 1280, fw.ScreenHeight = 960;
    StartGame(seed);
    BeginRecording(seed);
    Bot bot;
    int clock = 123456;
    while (game.endReason == 0 && game.frame < 20000) {
      if (game.frame == between.applyAt) {
        fw.Settings[kWidescreen] = 1;
        fw.ScreenWidth = 1600, fw.ScreenHeight = 900;
        SeedRnd(77);  // the engine test after an Apply
      }
      ControlInput in = bot.Controls();
      clock += 15 + game.frame % 3;
      in.nowMs = clock;
      RecordFrameInput(in);
      StepWith(in);
      RecordFrameDone();
      bot.AfterFrame();
      if (dumps) dumps->push_back(GameDump());
      if (between.programDraws) {
        for (int i = 0; i < 50; ++i) Rand(0, 1000);
      }
      if (game.frame == between.pauseAt) {
        SeedRnd(37171650);  // the pause menu's scatter
        for (int i = 0; i < 720; ++i) Rand(0, 5);
        clock += 4000;
        game.random.Seed(between.pauseSeed);
        RecordSeed(between.pauseSeed);
      }
    }
    FinishRecording();
    return CurrentRecording();
  }

  // Plays a recording back; with `dumps`, compares the game's dump after
  // every frame with the recorded run's.
  static ReplayRun Replay(const Recording& rec,
                          const std::vector<std::string>* dumps = nullptr) {
    ReplayRun run(rec);
    run.Start();
    FrameOutput out;
    while (run.Step(out)) {
      out.Clear();
      if (dumps) {
        const size_t k = run.Frame() - 1;
        const std::string now = GameDump();
        EXPECT_EQ(now, (*dumps)[k]) << "frame " << run.Frame();
        if (now != (*dumps)[k]) break;
      }
    }
    return run;
  }
};

TEST_F(ReplayTest, RecordedGameReplaysToTheSameDumpAtEveryFrame) {
  // Across a pause (the game reseeded, the program's generator drawn from)
  // and an Apply that switches to the 16:9 layout.
  Between between;
  between.pauseAt = 700, between.pauseSeed = 98765;
  between.applyAt = 1100;
  between.programDraws = true;
  std::vector<std::string> dumps;
  const Recording rec = RecordBotGame(0, 5150, between, &dumps);
  ASSERT_GT(rec.frames(), 1100u);
  ASSERT_EQ(rec.events.size(), 2u);
  EXPECT_EQ(rec.events[0].kind, ReplayEventKind::kSeed);
  EXPECT_EQ(rec.events[0].frame, 700u);
  EXPECT_EQ(rec.events[1].kind, ReplayEventKind::kLayout);
  EXPECT_EQ(rec.events[1].layout, (ReplayLayout{1, 1600, 900}));

  // Through the file format, with the settings back as before the game.
  Recording read;
  std::string error;
  ASSERT_TRUE(DecodeReplay(EncodeReplay(rec), read, error)) << error;
  ASSERT_EQ(read, rec);
  fw.Settings[kWidescreen] = 0;
  fw.ScreenWidth = 1280, fw.ScreenHeight = 960;
  fw.Difficulty = 2;
  ResetGameState();
  const ReplayRun run = Replay(read, &dumps);
  EXPECT_FALSE(run.Diverged()) << run.Verdict();
  EXPECT_EQ(run.Frame(), rec.frames());
  // Watching changed no setting.
  EXPECT_EQ(fw.Settings[kWidescreen], 0);
  EXPECT_EQ(fw.ScreenWidth, 1280);
  EXPECT_EQ(fw.Difficulty, 2);
}

TEST_F(ReplayTest, ProgramGeneratorCannotChangeTheGamesCourse) {
  const Recording quiet = RecordBotGame(1, 42, Between{});
  Between noisy;
  noisy.programDraws = true;
  const Recording drawn = RecordBotGame(1, 42, noisy);
  EXPECT_EQ(drawn.finalHash, quiet.finalHash);
  EXPECT_EQ(drawn.frames(), quiet.frames());

  // The game draws the same numbers from a seed as the program's
  // generator always did.
  for (const int seed : {0, 1, -3, 37171650, INT32_MAX}) {
    SeedRnd(seed);
    RandomStream stream;
    stream.Seed(seed);
    for (int i = 0; i < 20; ++i) {
      ASSERT_EQ(stream.Rand(-50, 50), Rand(-50, 50)) << seed;
      ASSERT_EQ(stream.Rnd(0, 1), Rnd(0, 1)) << seed;
    }
  }
}

TEST_F(ReplayTest, ChangedGameDivergesAtTheFrameItShows) {
  const Recording rec = RecordBotGame(2, 777, Between{});
  ASSERT_GT(rec.frames(), 700u);
  const uint32_t right = 1u << 2;  // player 1, Right
  struct Case {
    const char* what;
    std::function<void(Recording&)> change;
    uint32_t earliest, latest;  // where the divergence must be reported
  };
  const uint32_t end = rec.frames();
  const Case cases[] = {
      {"controls from frame 400",
       [&](Recording& r) {
         for (uint32_t f = 400; f < end; ++f) r.held[f] ^= right;
       },
       401, 400 + kReplayCheckEvery},
      {"another start seed", [](Recording& r) { r.seed += 1; }, 1,
       kReplayCheckEvery},
      {"a pause reseed at frame 300",
       [](Recording& r) {
         r.events.insert(r.events.begin(),
                         ReplayEvent{300, ReplayEventKind::kSeed, 5, {}});
       },
       301, 300 + kReplayCheckEvery},
      {"the recorded score", [](Recording& r) { r.score += 250; }, end, end},
      {"the recorded health", [](Recording& r) { r.health -= 1; }, end, end},
      {"the final state", [](Recording& r) { r.finalHash ^= 1; }, end, end},
  };
  for (const Case& c : cases) {
    Recording changed = rec;
    c.change(changed);
    const ReplayRun run = Replay(changed);
    ASSERT_TRUE(run.Diverged()) << c.what;
    EXPECT_GE(run.DivergedAt(), c.earliest) << c.what << ": " << run.Verdict();
    EXPECT_LE(run.DivergedAt(), c.latest) << c.what << ": " << run.Verdict();
    EXPECT_NE(run.Verdict().find("diverged at frame " +
                                 std::to_string(run.DivergedAt())),
              std::string::npos);
  }
  EXPECT_EQ(RunReplayRules(rec), 0);
}

// Not a check: records a long late game for tests/data/replays. The bot
// fetches water once, then climbs down below the bottom floor (row 13),
// where no ball rolls, and waits there while the launches speed up; the
// game is quit after five minutes if health lasts that long.
//   ZOZ_LONG_GAME=<out.zdr> test_game --gtest_also_run_disabled_tests
//   --gtest_filter='*WriteLongGame*'
TEST_F(ReplayTest, DISABLED_WriteLongGame) {
  const char* path = std::getenv("ZOZ_LONG_GAME");
  ASSERT_NE(path, nullptr);
  fw.Difficulty = 2;
  const int seed = 424242;
  StartGame(seed);
  BeginRecording(seed);
  int clock = 9000;
  while (game.endReason == 0 && game.frame < 5 * 60 * 60) {
    ControlInput in;
    const bool moving = game.stepX != 0 || game.stepY != 0;
    if (game.introX >= game.startX && !moving && game.playerRow != 13) {
      // Down the nearest ladder top of each floor in turn.
      int best = -1;
      for (int c = 1; c <= game.FieldColumns; ++c) {
        if (game.tile(game.playerRow - 1, c) != kTileLadderTop) continue;
        if (best < 0 ||
            std::abs(c - game.playerCol) < std::abs(best - game.playerCol))
          best = c;
      }
      if (best == game.playerCol)
        in.Set(kCtlDown, 1, true);
      else if (best > 0)
        in.Set(best < game.playerCol ? kCtlLeft : kCtlRight, 1, true);
    }
    clock += 16 + (game.frame % 3 == 0);
    in.nowMs = clock;
    RecordFrameInput(in);
    StepWith(in);
    RecordFrameDone();
  }
  if (game.endReason == 0) game.endReason = 99;  // quit from the pause menu
  FinishRecording();
  ASSERT_TRUE(WriteFileAtomic(path, EncodeReplay(CurrentRecording())));
  std::printf("long game: %u frames, score %lld, health %d, balls %zu\n",
              CurrentRecording().frames(), fw.GameScore, game.playerHealth,
              game.BallList.size());
}

// --- the file format ---------------------------------------------------------

// Length and checksum made right again after a change inside the file.
std::string Refit(std::string bytes) {
  const uint32_t length = static_cast<uint32_t>(bytes.size());
  for (int i = 0; i < 4; ++i)
    bytes[10 + i] = static_cast<char>(length >> (8 * i));
  const uint32_t crc = Crc32(bytes.data(), bytes.size() - 4);
  for (int i = 0; i < 4; ++i)
    bytes[bytes.size() - 4 + i] = static_cast<char>(crc >> (8 * i));
  return bytes;
}

Recording SmallRecording() {
  Recording rec;
  rec.difficulty = 1;
  rec.seed = -12345;
  for (uint32_t f = 0; f < 130; ++f) {
    rec.held.push_back(f / 7 % 3 == 0 ? 0 : 1u << (f % 24));
    rec.clock.push_back(1000 + static_cast<int32_t>(f) * 16);
  }
  rec.events.push_back(ReplayEvent{5, ReplayEventKind::kSeed, 99, {}});
  rec.checks = {0xDEADBEEF, 0x12345678};
  rec.score = 250, rec.health = -2, rec.endReason = 1;
  rec.finalHash = 0x0123456789ABCDEFull;
  rec.name = "Ann", rec.timestamp = 65149981532;
  return rec;
}

TEST(ReplayFile, DamagedTruncatedForeignAndNewerFilesAreRefused) {
  const std::string good = EncodeReplay(SmallRecording());
  Recording out;
  std::string error;
  ASSERT_TRUE(DecodeReplay(good, out, error)) << error;
  ASSERT_EQ(out, SmallRecording());

  auto with = [&](size_t at, char byte) {
    std::string b = good;
    b[at] = byte;
    return b;
  };
  // The body starts at byte 14 with the difficulty.
  struct Case {
    const char* what;
    std::string bytes;
    const char* message;
  };
  const Case cases[] = {
      {"empty", "", "not a replay file"},
      {"a score file", "0|Ann|0|65149981532|0|0|0|1\r\n", "not a replay file"},
      {"a PNG", std::string("\x89PNG\r\n\x1a\n", 8) + good.substr(8),
       "not a replay file"},
      {"the magic alone", good.substr(0, 8), "truncated"},
      {"cut in the header", good.substr(0, 20), "truncated"},
      {"cut by one byte", good.substr(0, good.size() - 1), "truncated"},
      {"a byte more", good + "x", "wrong length"},
      {"one bit flipped", with(30, static_cast<char>(good[30] ^ 0x10)),
       "checksum"},
      {"checksum flipped",
       with(good.size() - 1, static_cast<char>(~good.back())), "checksum"},
      {"version 2", with(8, 2), "newer version (2)"},
      {"version 0", with(8, 0), "damaged"},
      {"difficulty 3", Refit(with(14, 3)), "difficulty"},
      {"a state check missing",
       Refit(good.substr(0, good.size() - 8) + good.substr(good.size() - 4)),
       "state checks"},
      {"trailing junk before the checksum",
       Refit(good.substr(0, good.size() - 4) + "junk" +
             good.substr(good.size() - 4)),
       "state checks"},
  };
  for (const Case& c : cases) {
    error.clear();
    EXPECT_FALSE(DecodeReplay(c.bytes, out, error)) << c.what;
    EXPECT_NE(error.find(c.message), std::string::npos)
        << c.what << ": " << error;
  }

  // Whatever single byte of the body is changed, with the checksum made
  // right again: refused with a reason, or read as a recording that writes
  // back the same. Never a crash.
  for (size_t at = 14; at + 4 < good.size(); ++at) {
    for (const int delta : {1, 0x40, 0x80, 0xFF}) {
      const std::string bytes =
          Refit(with(at, static_cast<char>(good[at] + delta)));
      error.clear();
      if (DecodeReplay(bytes, out, error)) {
        Recording again;
        ASSERT_TRUE(DecodeReplay(EncodeReplay(out), again, error));
        ASSERT_EQ(again, out) << "byte " << at;
      } else {
        ASSERT_FALSE(error.empty()) << "byte " << at;
      }
    }
  }
}

TEST(ReplayFile, ClockAndControlsRoundTripCompactly) {
  struct Case {
    const char* what;
    std::function<int32_t(uint32_t frame, int32_t previous)> next;
  };
  uint32_t lcg = 1;
  auto jitter = [&lcg] {
    lcg = lcg * 1103515245u + 12345u;
    return static_cast<int32_t>((lcg >> 16) % 3);
  };
  // The program's clock wraps at 32 bits, and every case starts close
  // enough to 2^31 to pass it: steps are added as the clock adds them.
  auto later = [](int32_t p, int32_t ms) {
    return static_cast<int32_t>(static_cast<uint32_t>(p) +
                                static_cast<uint32_t>(ms));
  };
  const Case cases[] = {
      {"headless, even steps",
       [&](uint32_t, int32_t p) { return later(p, 15); }},
      {"a window, uneven steps",
       [&](uint32_t, int32_t p) { return later(p, 15 + jitter()); }},
      {"a pause of 40 s now and then",
       [&](uint32_t f, int32_t p) {
         return later(p, f % 5000 == 0 ? 40000 : 16);
       }},
      {"the clock wrapping past 2^31",
       [&](uint32_t, int32_t p) { return later(p, 17); }},
  };
  for (const Case& c : cases) {
    Recording rec = SmallRecording();
    rec.held.clear(), rec.clock.clear(), rec.checks.clear();
    // Five minutes at 60 frames a second, the controls changing about
    // three times a second.
    const uint32_t frames = 5 * 60 * 60;
    int32_t now = INT32_MAX - 100000;
    uint32_t mask = 0;
    for (uint32_t f = 0; f < frames; ++f) {
      if (f % 20 == 0) mask = (mask * 7 + f) & kReplayMaskBits;
      rec.held.push_back(mask);
      now = c.next(f, now);
      rec.clock.push_back(now);
    }
    rec.checks.assign(frames / kReplayCheckEvery, 7);
    const std::string bytes = EncodeReplay(rec);
    EXPECT_LT(bytes.size(), 32u * 1024u) << c.what;
    Recording out;
    std::string error;
    ASSERT_TRUE(DecodeReplay(bytes, out, error)) << c.what << ": " << error;
    EXPECT_EQ(out, rec) << c.what;
  }
}

// --- golden replays ----------------------------------------------------------

// Real games kept in tests/data/replays (see the README there). Their
// recorded ends are repeated here so a file that is replaced by accident
// shows up too.
TEST(GoldenReplays, PlayToTheirRecordedEnd) {
  struct Golden {
    const char* file;
    int difficulty;
    uint32_t frames;
    int64_t score;
    int health;
    int endReason;
  };
  const Golden goldens[] = {
      {"bot_easy.zdr", 0, 1591, 425, 0, 1},
      {"bot_medium.zdr", 1, 1297, 220, -2, 1},
      {"bot_hard.zdr", 2, 1024, 165, -2, 1},
      {"window_medium_pause.zdr", 1, 1549, 0, 100, 99},
      {"long_hard.zdr", 2, 6511, 0, -2, 1},
  };
  for (const Golden& g : goldens) {
    SCOPED_TRACE(g.file);
    ResetFrameworkState();
    ResetGameState();
    Recording rec;
    std::string error;
    const fs::path path =
        fs::path(ZOZ_SOURCE_DIR) / "tests/data/replays" / g.file;
    ASSERT_TRUE(LoadReplayFile(path.string(), rec, error)) << error;
    EXPECT_EQ(rec.difficulty, g.difficulty);
    EXPECT_EQ(rec.frames(), g.frames);
    EXPECT_EQ(rec.score, g.score);
    EXPECT_EQ(rec.health, g.health);
    EXPECT_EQ(rec.endReason, g.endReason);
    ReplayRun run(rec);
    run.Start();
    FrameOutput out;
    out.recordDraws = false;
    while (run.Step(out)) out.Clear();
    EXPECT_FALSE(run.Diverged()) << run.Verdict();
    EXPECT_EQ(fw.GameScore, g.score);
    EXPECT_EQ(game.playerHealth, g.health);
    EXPECT_EQ(GameStateHash(), rec.finalHash);
  }
}

}  // namespace
