// setup_file_test.cpp - where Setup.ini is read and written, what reading
// it adds to the log, and the start-up's audio driver choice.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/setup.h"
#include "app/setup_text.h"
#include "app/shell_state.h"
#include "framework/log.h"
#include "framework/state.h"
#include "media/media.h"
#include "tests/support/test_files.h"

namespace fs = std::filesystem;

namespace {

void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// A fresh "Files/" folder with its game folder, entered as the program
// does at start, with the log open in it.
class SetupFiles : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern =
        (fs::temp_directory_path() / "zoz_setup_XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    files_ = pattern;
    fs::create_directory(files_ / "240");
    previous_ = fs::current_path();
    ASSERT_TRUE(ChangeDir(files_.string()));
    ResetFrameworkState();
    ResetShellState();
    SetDefaultSettings();
    fw.AudioDriverNames = {"", "FreeMixer", "Silent"};
    OpenLog("Debug.txt");
  }
  void TearDown() override {
    CloseLog();
    ChangeDir(previous_.string());
    fs::remove_all(files_);
    ResetShellState();
  }
  std::string Log() {
    CloseLog();
    return ReadFileText(files_ / "Debug.txt");
  }

  fs::path files_;
  fs::path previous_;
};

TEST_F(SetupFiles, NoFileMeansDefaultsAndNoReadingLine) {
  LoadSetup();
  EXPECT_EQ(fw.Settings[kWidth], 800);
  EXPECT_FALSE(shell.SetupNamedDriver);
  EXPECT_EQ(Log(), "");
}

TEST_F(SetupFiles, ReadingIsAnnouncedBeforeTheLinesItLogs) {
  WriteBytes(files_ / "Setup.ini",
             "[Graphics]\r\nFullscreen = True\r\nGFX Engine = DX9\r\n"
             "ESS=1\r\nWidth=1024\r\nAudioDriver = Silent\r\n");
  LoadSetup();
  EXPECT_EQ(fw.Settings[kFullscreen], 1);
  EXPECT_EQ(fw.Settings[kWidth], 1024);
  EXPECT_EQ(fw.Settings[kAudioDriver], 1);
  EXPECT_TRUE(shell.SetupNamedDriver);
  EXPECT_EQ(Log(),
            "\tReading Setup File\r\n"
            "\tSetting to Fullscreen\r\n"
            "\tDirectX 9 Mode\r\n"
            "\tAssuming Emergency Slow System values.\r\n");
}

TEST_F(SetupFiles, AFolderNamedLikeTheFileIsNotRead) {
  fs::create_directory(files_ / "Setup.ini");
  LoadSetup();
  EXPECT_EQ(fw.Settings[kWidth], 800);
  EXPECT_EQ(Log(), "");
}

TEST_F(SetupFiles, SavesGoBackToTheFolderTheSetupWasReadFrom) {
  LoadSetup();
  ASSERT_TRUE(ChangeDir("240/"));  // the program runs in the game folder
  fw.Settings[kWidth] = 1280;
  fw.Settings[kHeight] = 960;
  fw.Bindings[0] = 87;
  SaveSetup();

  EXPECT_FALSE(fs::exists(files_ / "240" / "Setup.ini"));
  EXPECT_EQ(ReadFileText(files_ / "Setup.ini"),
            BuildSetupText(fw.Settings, fw.Bindings, {"FreeMixer", "Silent"}));
  // The current folder is left as it was.
  EXPECT_EQ(fs::current_path(), fs::canonical(files_ / "240"));

  // Saving again replaces the file whole and leaves nothing beside it.
  fw.Settings[kEss] = 1;
  SaveSetup();
  EXPECT_NE(ReadFileText(files_ / "Setup.ini").find("ESS=1 ; "),
            std::string::npos);
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(files_)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"240", "Debug.txt", "Setup.ini"}));
}

TEST_F(SetupFiles, ASavedSetupReadsBackAtTheNextStart) {
  LoadSetup();
  fw.Settings[kFullscreen] = 1;
  fw.Settings[kMusic] = 7;
  fw.Settings[kAudioDriver] = 1;
  fw.Bindings[21] = 384;
  SaveSetup();

  SetDefaultSettings();
  LoadSetup();
  EXPECT_EQ(fw.Settings[kFullscreen], 1);
  EXPECT_EQ(fw.Settings[kMusic], 7);
  EXPECT_EQ(fw.Settings[kAudioDriver], 1);
  EXPECT_EQ(fw.Bindings[21], 384);
  EXPECT_EQ(fw.Bindings[10], 90);
}

TEST_F(SetupFiles, DriverChoiceLogsAndPrefersOnlyWithoutANamedDriver) {
  fw.AudioDriverNames = {"", "FreeMixer", "FreeMixer DirectSound",
                         "DirectSound", "OpenAL Default"};
  ChooseAudioDriver();
  EXPECT_EQ(fw.Settings[kAudioDriver], 2);
  EXPECT_EQ(AudioDriverNameAt(2), "DirectSound");

  // A named driver, even one not offered, keeps its index.
  shell.SetupNamedDriver = true;
  fw.Settings[kAudioDriver] = 0;
  ChooseAudioDriver();
  EXPECT_EQ(fw.Settings[kAudioDriver], 0);
  EXPECT_EQ(Log(),
            "Setting Audio Driver\r\nSet Audio Driver\r\n\r\n"
            "Setting Audio Driver\r\nSet Audio Driver\r\n\r\n");
}

TEST(AudioDriverNames, SettingsCountFromZeroOverTheOneBasedList) {
  ResetFrameworkState();
  fw.AudioDriverNames = {"", "FreeMixer", "Silent"};
  EXPECT_EQ(AudioDriverCount(), 2);
  EXPECT_EQ(AudioDriverNameAt(0), "FreeMixer");
  EXPECT_EQ(AudioDriverNameAt(1), "Silent");
  EXPECT_EQ(AudioDriverNameAt(2), "");
  EXPECT_EQ(AudioDriverNameAt(-1), "");
  EXPECT_EQ(AudioDriverList(),
            (std::vector<std::string>{"FreeMixer", "Silent"}));
  fw.AudioDriverNames.clear();
  EXPECT_EQ(AudioDriverCount(), 0);
  EXPECT_EQ(AudioDriverNameAt(0), "");
}

}  // namespace

namespace {

// --fullscreen / --windowed hold for the run: saving the setup keeps the
// file's own mode until the player picks a mode in the settings panel.
TEST_F(SetupFiles,
       WindowModeFromTheCommandLineIsNotSavedUntilThePlayerChanges) {
  const auto savedMode = [&] {
    SaveSetup();
    const std::string text = ReadFileText(files_ / "Setup.ini");
    return text.find("Fullscreen = True") != std::string::npos ? 1 : 0;
  };
  struct Case {
    int fileMode;
    int commandLine;  // 1 --fullscreen, 0 --windowed, -1 neither
    int inForce;
  };
  for (const Case& c : {Case{1, 0, 0}, Case{0, 1, 1}, Case{1, -1, 1}}) {
    SCOPED_TRACE(std::to_string(c.fileMode) + " " +
                 std::to_string(c.commandLine));
    ResetShellState();
    WriteBytes(files_ / "Setup.ini",
               std::string("[Graphics]\r\nFullscreen = ") +
                   (c.fileMode ? "True" : "False") + "\r\n");
    LoadSetup();
    shell.WindowModeOverride = c.commandLine;
    ApplyWindowModeOverride();
    EXPECT_EQ(fw.Settings[kFullscreen], c.inForce);
    EXPECT_EQ(savedMode(), c.fileMode);
    EXPECT_EQ(savedMode(), c.fileMode);  // and again (Tab saves often)
  }
  // The player turns full screen on after a --windowed start: that sticks,
  // as does turning it off again later.
  ResetShellState();
  WriteBytes(files_ / "Setup.ini", "[Graphics]\r\nFullscreen = False\r\n");
  LoadSetup();
  shell.WindowModeOverride = 0;
  ApplyWindowModeOverride();
  fw.Settings[kFullscreen] = 1;
  EXPECT_EQ(savedMode(), 1);
  fw.Settings[kFullscreen] = 0;
  EXPECT_EQ(savedMode(), 0);
}

// A setup file that cannot be written says so on screen and in the log.
TEST_F(SetupFiles, AFailedSaveIsShownAndLogged) {
  LoadSetup();
  fs::create_directories(files_ / "Setup.ini" / "inside");
  SaveSetup();
  ASSERT_EQ(fw.MessageList.size(), 1u);
  EXPECT_EQ(fw.MessageList.front().txt,
            "Settings could not be saved: Is a directory");
  EXPECT_NE(Log().find("\tCould not write " + (files_ / "Setup.ini").string() +
                       " : Is a directory\r\n"),
            std::string::npos);
  EXPECT_TRUE(fs::is_directory(files_ / "Setup.ini" / "inside"));
}

}  // namespace
