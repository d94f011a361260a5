// command_line_test.cpp - the program's own options after the media layer
// has taken its share.
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each argument list must parse. Without a seed or note length they default to -1 and 250, a
// negative seed such as -7 is kept, and "name:seed:noteMs" may also follow "--play-song=" in the
// same argument.
TEST(CommandLine, PlaySongTakesANameAndOptionalSeedAndNoteLength) {
  struct Case {
    std::vector<std::string> arguments;
    std::string name;
    int seed, noteMs;
  };
  const std::vector<Case> cases = {
      {{"--play-song", "tune"}, "tune", -1, 250},
      {{"--play-song", "tune:42"}, "tune", 42, 250},
      {{"--play-song", "tune:-7:120"}, "tune", -7, 120},
      {{"--play-song=march:3"}, "march", 3, 250},
  };
  for (const Case& c : cases) {
    // Prints the case's arguments with any failure inside the loop, so the failing case can be
    // told apart.
    SCOPED_TRACE(testing::PrintToString(c.arguments));
    ShellState state;
    std::string error;
    ASSERT_TRUE(ParseShellArguments(c.arguments, state, error)) << error;
    EXPECT_TRUE(state.PlaySongRequested);
    EXPECT_EQ(state.PlaySongName, c.name);
    EXPECT_EQ(state.PlaySongSeed, c.seed);
    EXPECT_EQ(state.PlaySongNoteMs, c.noteMs);
  }
  // An empty argument list still succeeds and sets no song request.
  ShellState untouched;
  std::string error;
  EXPECT_TRUE(ParseShellArguments({}, untouched, error));
  EXPECT_FALSE(untouched.PlaySongRequested);
}

// Each list must fail, leave a non-empty reason and set no request. The cases are an unknown
// option, a stray word, a missing or empty name, an empty or non-numeric seed, a note length of
// zero or below, a fourth field, a name that climbs out of its folder, and an oversized seed.
TEST(CommandLine, AnythingElseIsRefusedWithAReason) {
  const std::vector<std::vector<std::string>> cases = {
      {"--bogus"},
      {"stray"},
      {"--play-song"},
      {"--play-song", ""},
      {"--play-song", ":1"},
      {"--play-song", "tune:"},
      {"--play-song", "tune:1x"},
      {"--play-song", "tune:1:0"},
      {"--play-song", "tune:1:-5"},
      {"--play-song", "tune:1:2:3"},
      {"--play-song", "../tune"},
      {"--play-song", "tune:99999999999"},
  };
  for (const auto& arguments : cases) {
    SCOPED_TRACE(testing::PrintToString(arguments));
    ShellState state;
    std::string error;
    EXPECT_FALSE(ParseShellArguments(arguments, state, error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(state.PlaySongRequested);
  }
}

}  // namespace
