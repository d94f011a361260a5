// Start-up clears the temporary files of saves that were cut off, in the
// data tree and, when the data tree is read-only, in the player's folder
// where the saves went; files that only look like them stay.
#include "app/leftovers.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "media/folders.h"
#include "media/media.h"

namespace {

namespace fs = std::filesystem;

class Leftovers : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern =
        (fs::temp_directory_path() / "zoz_leftovers_XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    data_ = root_ / "share" / "Files";
    user_ = root_ / "home" / "zozdashmite";
    fs::create_directories(data_ / "240");
    fs::create_directories(user_ / "240");
    start_ = fs::current_path();
    fs::current_path(data_);
  }
  void TearDown() override {
    media::ResetFileFolders();
    fs::current_path(start_);
    fs::remove_all(root_);
  }
  static void Touch(const fs::path& path) { std::ofstream(path) << "x"; }

  fs::path root_, data_, user_, start_;
};

TEST_F(Leftovers, CutOffSavesGoFromTheDataTreeAndThePlayersFolder) {
  media::SetFileFolders(data_.string(), user_.string());
  const fs::path gone[] = {
      data_ / "Setup.ini.a1B2c3",
      user_ / "Setup.ini.Zz9999",
      data_ / "240" / "scores.dat.q0q0q0",
      user_ / "240" / "scores.dat.AbCdEf",
      user_ / "240" / "scores.dat.bak.123456",
  };
  const fs::path kept[] = {
      user_ / "Setup.ini",
      user_ / "240" / "scores.dat",
      user_ / "Setup.ini.1234567",  // seven letters: not a save's name
      user_ / "240" / "notes.dat.abcdef",
  };
  for (const fs::path& path : gone) Touch(path);
  for (const fs::path& path : kept) Touch(path);

  RemoveInterruptedSaves("", "240/");

  for (const fs::path& path : gone) EXPECT_FALSE(fs::exists(path)) << path;
  for (const fs::path& path : kept) EXPECT_TRUE(fs::exists(path)) << path;
}

TEST_F(Leftovers, WithoutAPlayersFolderOnlyTheDataTreeIsLookedAt) {
  media::SetFileFolders(data_.string(), "");
  Touch(data_ / "240" / "scores.dat.q0q0q0");
  Touch(user_ / "240" / "scores.dat.AbCdEf");

  RemoveInterruptedSaves("", "240/");

  EXPECT_FALSE(fs::exists(data_ / "240" / "scores.dat.q0q0q0"));
  EXPECT_TRUE(fs::exists(user_ / "240" / "scores.dat.AbCdEf"));
}

}  // namespace
