// The name entry after a game, driven through the input script.
#include "scores/name_entry.h"

#include "test_support.h"

namespace {

class NameEntryTest : public scores_test::ScratchFolderTest {};

TEST_F(NameEntryTest, BackspacesThenEscapeConfirms) {
  StartHeadless(
      "t50 tap Backspace\n"
      "t250 tap Backspace\n"
      "t450 tap Backspace\n"
      "t700 tap Escape\n");
  scores.PlayerName = "Player";
  EnterName();
  EXPECT_EQ(scores.PlayerName, "Pla");
  // It returned only once Escape was released again.
  EXPECT_FALSE(KeyDown(27));
}

TEST_F(NameEntryTest, RefusesTheSeparatorAndControlsButKeepsAccents) {
  // Typed characters arrive as Latin-1 codes: the accented letter is kept as
  // its one byte; "|", DEL, a C1 control and Tab are refused.
  StartHeadless(
      "t50 type Zo\xeb|b\x7f\x85\tc d~\n"
      "t800 tap Return\n");
  scores.PlayerName = "";
  EnterName();
  EXPECT_EQ(scores.PlayerName,
            "Zo\xeb"
            "bc d~");
}

TEST_F(NameEntryTest, BackspaceOnAnEmptyNameKeepsItEmpty) {
  StartHeadless(
      "t50 tap Backspace\n"
      "t250 tap Backspace\n"
      "t450 type X\n"
      "t600 tap Return\n");
  scores.PlayerName = "";
  EnterName();
  EXPECT_EQ(scores.PlayerName, "X");
}

TEST_F(NameEntryTest, AKeyStillHeldFromTheGameDoesNotConfirm) {
  StartHeadless(
      "t0 down Return\n"
      "t300 up Return\n"
      "t400 type Q\n"
      "t600 tap Return\n");
  Delay(1);  // the game's Enter is down when the entry opens
  ASSERT_TRUE(KeyDown(13));
  scores.PlayerName = "Player";
  EnterName();
  EXPECT_EQ(scores.PlayerName, "PlayerQ");
}

TEST(NameCharacters, PrintableLatin1ExceptTheSeparator) {
  struct Case {
    int code;
    bool allowed;
  };
  const Case cases[] = {{'A', true},   {' ', true},  {'~', true},  {'0', true},
                        {'|', false},  {31, false},  {9, false},   {127, false},
                        {0x85, false}, {159, false}, {160, true},  {0xe9, true},
                        {255, true},   {256, false}, {300, false}, {-5, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(NameCharAllowed(c.code), c.allowed) << c.code;
  }
  std::string name(kMaxNameLength - 1, 'x');
  AppendNameChar(name, 'y');
  AppendNameChar(name, 'z');
  EXPECT_EQ(name.size(), kMaxNameLength);
  EXPECT_EQ(name.back(), 'y');
}

}  // namespace
