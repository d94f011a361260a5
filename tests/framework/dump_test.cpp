// dump_test.cpp - the framework's section of the harness dump.
#include "framework/dump.h"

#include "framework/frame.h"
#include "framework/sound_effects.h"
#include "framework_fixture.h"

namespace fwtest {
namespace {

bool HasLine(const std::string& dump, const std::string& line) {
  // The newline on both sides makes a match a whole line: "Settings[1]=0" cannot match inside
  // "Settings[11]=50". A line at the very start or end of the dump can never match.
  return dump.find("\n" + line + "\n") != std::string::npos;
}

TEST_F(FrameworkTest, DumpNamesTheFrameworkFiguresAndEachPlaySoundOnce) {
  RegisterFrameworkDump();
  RegisterFrameworkDump();  // a second registration adds nothing
  WriteSquareWav(Scratch() / "beep.wav", 2000);
  fw.Sounds[7] = LoadSound((Scratch() / "beep.wav").string(), 0);
  ASSERT_NE(fw.Sounds[7], 0);
  fw.InGameState = 2;
  fw.Settings[kResolutionIndex] = 3;
  fw.ModeCount = 1;
  fw.ModeWidths[1] = 1024;
  fw.ModeHeights[1] = 768;
  // Entry 0 is empty; the dump checks entries 1 and 2 by index.
  fw.AudioDriverNames = {"", "FreeMixer", "OpenAL Default"};
  ShowMessage("Saved Screenshot", 1);
  ShowMessage("second\nline", 0);
  PlaySound(7, 1, 0.5f, 0);
  // Out-of-range arguments are dumped after clamping: 0.1 becomes 0.25, 3 becomes 1 and -2 becomes
  // -1, as the expected PlaySound[2] line shows.
  PlaySound(7, 0.1f, 3, -2);

  const std::string dump = BuildDump();
  // The first and last positions agree only when the section header appears once, despite the
  // double registration.
  ASSERT_EQ(dump.find("\n[framework]\n"), dump.rfind("\n[framework]\n"));
  for (const char* line : {
           "[framework]",
           "InGameState=2",
           "ScreenWidth=800",
           "DisplayWidth=800",
           "DisplayHeight=600",
           "FrameParity=0",
           "OverlayVisible=0",
           "SettingsOpen=0",
           "PanelOffset=-300",
           "Settings[0]=0",
           "Settings[5]=800",
           "Settings[11]=50",
           "Settings[99]=0",
           "Bindings[0]=38",
           "Bindings[13]=86",
           "Bindings[100]=0",
           "DrawCounters[1]=0",
           "DrawCounters[10]=0",
           "SpriteBudgets[1]=50000",
           "SpriteBudgets[3]=0",
           "MessageList[1].txt=Saved Screenshot",
           "MessageList[1].tick=0",
           "MessageList.count=2",
           "GraphicsOpen=0",
           "ModeCount=1",
           "ModeWidths[1]=1024",
           "ModeHeights[1]=768",
           "ResolutionIndex=3",
           "AudioDriverNames[1]=FreeMixer",
           "AudioDriverNames[2]=OpenAL Default",
           "EffectSlot=22",
           "TargetFps=60",
           "Difficulty=0",
           "GameLevel=0",
           "CurrentGameFlags=0",
           "ControlScheme=0",
           "ControlPlayers=4",
           "PlaySound[1]=7,1,0.5,0",
           "PlaySound[2]=7,0.25,1,-1",
       }) {
    EXPECT_TRUE(HasLine(dump, line)) << line;
  }
  // A message containing a line break must not appear as a raw dump line.
  EXPECT_FALSE(HasLine(dump, "MessageList[2].txt=second"))
      << "a line break would split the dump line";
  // With ModeCount 1, only mode index 1 is dumped.
  EXPECT_FALSE(HasLine(dump, "ModeWidths[2]=0"));

  // Building a dump drains the recorded sounds, so the next dump lists none and a later play is
  // numbered from 1 again.
  const std::string next = BuildDump();
  EXPECT_EQ(next.find("PlaySound["), std::string::npos)
      << "each dump lists only the effects since the previous one";
  PlaySound(7, 1, 1, 0);
  EXPECT_TRUE(HasLine(BuildDump(), "PlaySound[1]=7,1,1,0"));
}

}  // namespace
}  // namespace fwtest
