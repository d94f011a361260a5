// folders_test.cpp - where the program finds its data, where its writes go
// when the data tree is read-only, failed writes, and the locked update
// two copies of the program share.
#include "media/folders.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "runtime_fixture.h"

namespace {
namespace fs = std::filesystem;

// The bytes exactly where the path points (ReadFileText reads through the
// media layer, so it would see the user folder's copy).
std::string RawRead(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(StartDir, TheFirstFolderHoldingFilesWinsInTheDocumentedOrder) {
  struct Case {
    const char* what;
    std::vector<std::string>
        filesIn;  // folders (under the scratch) given a Files/
    const char* cwd;
    const char* exeDir;
    const char* expected;  // "" = nothing found
    bool installed;
  };
  const Case cases[] = {
      {"current folder first",
       {"play", "prefix/bin"},
       "play",
       "prefix/bin",
       "play",
       false},
      {"beside the executable",
       {"portable"},
       "elsewhere",
       "portable",
       "portable",
       false},
      {"one level above (build/ in a source tree)",
       {"src"},
       "elsewhere",
       "src/build",
       "src",
       false},
      {"the installed data folder",
       {"usr/share/zozdashmite"},
       "elsewhere",
       "usr/bin",
       "usr/share/zozdashmite",
       true},
      {"beside wins over installed",
       {"usr/bin", "usr/share/zozdashmite"},
       "elsewhere",
       "usr/bin",
       "usr/bin",
       false},
      {"nothing anywhere", {}, "elsewhere", "usr/bin", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir dir;
    const fs::path root(dir.path());
    fs::create_directories(root / c.cwd);
    fs::create_directories(root / c.exeDir);
    for (const std::string& folder : c.filesIn)
      fs::create_directories(root / folder / "Files");

    const std::vector<media::StartCandidate> candidates =
        media::StartCandidates((root / c.cwd).string(),
                               (root / c.exeDir).string());
    const int chosen = media::ChooseStartCandidate(candidates);
    if (std::string(c.expected).empty()) {
      EXPECT_EQ(chosen, -1);
      // Every place tried is there to be named in the message.
      EXPECT_EQ(candidates.size(), 4u);
      continue;
    }
    ASSERT_GE(chosen, 0);
    EXPECT_EQ(candidates[chosen].folder, (root / c.expected).string());
    EXPECT_EQ(candidates[chosen].installed, c.installed);
  }
}

TEST(StartDir, UserFolderFollowsXdgDataHomeThenHome) {
  const std::string savedXdg =
      std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
  const std::string savedHome = std::getenv("HOME") ? std::getenv("HOME") : "";
  setenv("HOME", "/home/player", 1);
  setenv("XDG_DATA_HOME", "/data/xdg", 1);
  EXPECT_EQ(media::UserFolderFromEnvironment(), "/data/xdg/zozdashmite");
  // A relative XDG_DATA_HOME is to be ignored, as is an empty one.
  setenv("XDG_DATA_HOME", "relative", 1);
  EXPECT_EQ(media::UserFolderFromEnvironment(),
            "/home/player/.local/share/zozdashmite");
  unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(media::UserFolderFromEnvironment(),
            "/home/player/.local/share/zozdashmite");
  unsetenv("HOME");
  EXPECT_EQ(media::UserFolderFromEnvironment(), "");
  if (!savedXdg.empty()) setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
  if (!savedHome.empty()) setenv("HOME", savedHome.c_str(), 1);
}

// A data tree with a user folder beside it; the current folder is the game
// folder inside the tree, as it is while the program runs.
class Overlay : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = fs::current_path();
    data_ = fs::path(dir_.path()) / "share" / "Files";
    user_ = fs::path(dir_.path()) / "home" / "zozdashmite";
    fs::create_directories(data_ / "240");
    fs::create_directories(data_ / "Common");
    WriteText((data_ / "Setup.ini").string(), "data setup");
    WriteText((data_ / "240" / "only_in_data.txt").string(), "data only");
    media::SetFileFolders(data_.string(), user_.string());
    fs::current_path(data_ / "240");
  }
  void TearDown() override {
    fs::current_path(previous_);
    media::ResetFileFolders();
  }
  std::string Read(const std::string& path) {
    std::string bytes;
    ReadFileBytes(path, bytes);
    return bytes;
  }

  ScratchDir dir_;
  fs::path previous_, data_, user_;
};

TEST_F(Overlay, WritesIntoTheDataTreeLandInTheUserFolderAndAreReadBack) {
  // The ways the program names its files: relative to the game folder, up
  // through "..", and absolute (the setup file's remembered folder).
  struct Case {
    std::string path;
    fs::path lands;  // under the user folder
  };
  const Case cases[] = {
      {"scores.dat", fs::path("240") / "scores.dat"},
      {"../Debug.txt", "Debug.txt"},
      {(data_ / "Setup.ini").string(), "Setup.ini"},
      {"../240/../Common/../shot.png", "shot.png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    ASSERT_TRUE(WriteFileAtomic(c.path, "user " + c.path));
    EXPECT_EQ(RawRead(user_ / c.lands), "user " + c.path);
    EXPECT_EQ(FileType(c.path), 1);
    // The user folder's copy is read before the data tree's.
    EXPECT_EQ(Read(c.path), "user " + c.path);
  }
  EXPECT_EQ(RawRead(data_ / "Setup.ini"), "data setup");
  EXPECT_FALSE(fs::exists(data_ / "240" / "scores.dat"));
  EXPECT_FALSE(fs::exists(data_ / "Debug.txt"));

  // Streams too.
  const int out = WriteFile("lines.txt");
  ASSERT_NE(out, 0);
  WriteLine(out, "one");
  CloseStream(out);
  EXPECT_EQ(RawRead(user_ / "240" / "lines.txt"), "one\r\n");
  const int in = ReadFile("lines.txt");
  EXPECT_EQ(ReadLine(in), "one");
  CloseStream(in);
}

TEST_F(Overlay, FilesOnlyInTheDataTreeAndPathsOutsideItReadAsBefore) {
  EXPECT_EQ(Read("only_in_data.txt"), "data only");
  EXPECT_EQ(FileType("only_in_data.txt"), 1);
  EXPECT_EQ(FileType("../Common"), 2);
  EXPECT_EQ(FileType("missing.txt"), 0);

  const std::string outside = dir_ / "elsewhere.txt";
  ASSERT_TRUE(WriteFileAtomic(outside, "outside"));
  EXPECT_EQ(ReadFileText(outside), "outside");
  EXPECT_EQ(WritablePath(outside), outside);
  // A sibling whose name only starts like the data tree is outside it.
  const std::string sibling = (data_.parent_path() / "Files2" / "x").string();
  EXPECT_EQ(WritablePath(sibling), sibling);
}

TEST(FailedWrite, TheOldFileStaysAndTheReasonIsGiven) {
  struct Case {
    const char* what;
    std::string target;  // relative to the scratch folder
    std::string (*prepare)(const std::string& dir);  // returns the old bytes
    const char* reason;
  };
  const Case cases[] = {
      {"the file replaced by a folder", "scores.dat",
       [](const std::string& dir) {
         fs::create_directory(dir + "/scores.dat");
         fs::create_directory(dir + "/scores.dat/inside");
         return std::string();
       },
       "Is a directory"},
      {"its folder replaced by a file", "240/scores.dat",
       [](const std::string& dir) {
         WriteText(dir + "/240", "a file where the folder was");
         return std::string();
       },
       "Not a directory"},
      {"a read-only folder", "ro/scores.dat",
       [](const std::string& dir) {
         fs::create_directory(dir + "/ro");
         WriteText(dir + "/ro/scores.dat", "old scores");
         fs::permissions(dir + "/ro",
                         fs::perms::owner_read | fs::perms::owner_exec);
         return std::string("old scores");
       },
       "Permission denied"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir dir;
    const std::string old = c.prepare(dir.path());
    const std::string target = dir / c.target;
    if (std::string(c.what) == "a read-only folder" && geteuid() == 0) {
      // Permissions do not hold back root; the end-to-end test runs this
      // case as an ordinary user.
      fs::permissions(dir / "ro", fs::perms::owner_all);
      continue;
    }
    EXPECT_FALSE(WriteFileAtomic(target, "new"));
    EXPECT_EQ(LastFileError(), c.reason);
    EXPECT_FALSE(UpdateFileAtomic(
        target, 1 << 20, [](const std::string&, bool, std::string& out) {
          out = "new";
          return true;
        }));
    if (!old.empty()) {
      EXPECT_EQ(ReadFileText(target), old);
    }
    // No temporary file is left behind.
    const fs::path folder = fs::path(target).parent_path();
    if (fs::is_directory(folder)) {
      for (const auto& entry : fs::directory_iterator(folder)) {
        EXPECT_EQ(entry.path().filename().string().find("scores.dat."),
                  std::string::npos)
            << entry.path();
      }
    }
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add);
  }
}

// Two processes append to one file many times through UpdateFileAtomic;
// with the folder lock, no append is lost.
TEST(LockedUpdate, TwoProcessesUpdatingOneFileLoseNothing) {
  ScratchDir dir;
  const std::string path = dir / "shared.txt";
  constexpr int kRounds = 200;
  const auto appendLines = [&](char tag) {
    for (int i = 0; i < kRounds; ++i) {
      const bool ok = UpdateFileAtomic(
          path, 1 << 20,
          [&](const std::string& current, bool, std::string& out) {
            out = current + tag + std::to_string(i) + "\n";
            return true;
          });
      if (!ok) return false;
    }
    return true;
  };
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) _exit(appendLines('b') ? 0 : 1);
  EXPECT_TRUE(appendLines('a'));
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);

  const std::string text = ReadFileText(path);
  int lines = 0;
  for (const char ch : text) lines += ch == '\n';
  EXPECT_EQ(lines, 2 * kRounds);
  EXPECT_NE(text.find("a199\n"), std::string::npos);
  EXPECT_NE(text.find("b199\n"), std::string::npos);

  // An update that declines leaves the file as it was.
  EXPECT_FALSE(UpdateFileAtomic(
      path, 1 << 20,
      [](const std::string&, bool, std::string&) { return false; }));
  EXPECT_EQ(ReadFileText(path), text);
}

}  // namespace
