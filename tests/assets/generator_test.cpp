// generator_test.cpp - the asset generator and its kit.
//
// Checks that generating twice gives the same bytes (and the same bytes as
// the tree in Files/), that a second run rewrites nothing, that a typo in a
// sprite grid stops the build with its position, that PNGs survive a round
// trip, and that a failed write leaves neither a half file nor a stray
// temporary.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <stdexcept>
#include <string>

#include "asset_paths.h"
#include "assetgen/image.h"
#include "assetgen/output.h"
#include "assetgen/png_io.h"

using namespace asset_test;
namespace fs = std::filesystem;

namespace {

class TempDir {
 public:
  TempDir() {
    std::string pattern =
        (fs::temp_directory_path() / "zoz_assets_XXXXXX").string();
    path_ = mkdtemp(pattern.data());
  }
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// Runs the generator into out; returns its exit status and its output.
int Generate(const fs::path& out, std::string& output) {
  const std::string command = std::string("\"") + ZOZ_ASSETGEN + "\" --out \"" +
                              out.string() + "\" 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return -1;
  char buffer[256];
  output.clear();
  while (fgets(buffer, sizeof buffer, pipe)) output += buffer;
  return pclose(pipe);
}

std::map<std::string, std::vector<uint8_t>> Tree(const fs::path& root) {
  std::map<std::string, std::vector<uint8_t>> files;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file()) continue;
    std::vector<uint8_t> bytes;
    art::ReadWholeFile(entry.path(), bytes);
    files[fs::relative(entry.path(), root).string()] = bytes;
  }
  return files;
}

TEST(AssetGenerator, SameSourcesGiveTheSameBytesAsTheBuiltTree) {
  TempDir first, second;
  std::string output;
  ASSERT_EQ(Generate(first.path(), output), 0) << output;
  ASSERT_EQ(Generate(second.path(), output), 0) << output;
  const auto a = Tree(first.path());
  const auto b = Tree(second.path());
  ASSERT_FALSE(a.empty());
  EXPECT_EQ(a, b);
  // and the tree the build wrote holds the same generated files
  for (const auto& [name, bytes] : a) {
    std::vector<uint8_t> built;
    ASSERT_TRUE(art::ReadWholeFile(FilesDir() / name, built)) << name;
    EXPECT_TRUE(built == bytes) << name << " differs from a fresh run";
  }
}

TEST(AssetGenerator, ASecondRunRewritesNothing) {
  TempDir dir;
  std::string output;
  ASSERT_EQ(Generate(dir.path(), output), 0) << output;
  const fs::path probe = dir.path() / "240" / "Balls.png";
  struct stat before {};
  ASSERT_EQ(stat(probe.c_str(), &before), 0);
  ASSERT_EQ(Generate(dir.path(), output), 0) << output;
  EXPECT_NE(output.find(" 0 written"), std::string::npos) << output;
  struct stat after {};
  ASSERT_EQ(stat(probe.c_str(), &after), 0);
  EXPECT_EQ(before.st_ino, after.st_ino);  // not replaced by a rename
  EXPECT_EQ(before.st_mtim.tv_nsec, after.st_mtim.tv_nsec);
}

TEST(AssetGenerator, UnknownGridLetterNamesItsPosition) {
  const art::Palette palette = {{'a', art::Rgb(1, 2, 3)}};
  try {
    art::FromGrid({"a.a", "aaZ"}, palette);
    FAIL() << "a letter outside the palette was accepted";
  } catch (const std::runtime_error& error) {
    const std::string message = error.what();
    EXPECT_NE(message.find("row 1"), std::string::npos) << message;
    EXPECT_NE(message.find("column 2"), std::string::npos) << message;
    EXPECT_NE(message.find("'Z'"), std::string::npos) << message;
  }
  const art::Image ok = art::FromGrid({"a.", "", ".a"}, palette);
  EXPECT_EQ(ok.width(), 2);
  EXPECT_EQ(ok.height(), 3);
  EXPECT_TRUE(ok.Opaque(0, 0));
  EXPECT_FALSE(ok.Opaque(1, 0));
  EXPECT_FALSE(ok.Opaque(0, 1));
}

TEST(AssetGenerator, SealKeepsOpaqueBlackVisibleAndClearsTheRest) {
  art::Image image(3, 1);
  image.Set(0, 0, art::Rgba{0, 0, 0, 255});   // opaque black: would vanish
  image.Set(1, 0, art::Rgba{40, 50, 60, 0});  // clear but coloured
  image.Set(2, 0, art::Rgba{40, 50, 60, 128});
  image.Seal();
  EXPECT_EQ(image.Get(0, 0), art::kNearBlack);
  EXPECT_EQ(image.Get(1, 0), art::kClear);
  EXPECT_EQ(image.Get(2, 0), (art::Rgba{40, 50, 60, 255}));
}

TEST(AssetGenerator, PngRoundTripAndRejectsDamagedData) {
  art::Image image(5, 3);
  image.Set(0, 0, art::Rgb(255, 0, 0));
  image.Set(4, 2, art::Rgb(1, 2, 3));
  const std::vector<uint8_t> bytes = art::EncodePng(image);
  ASSERT_FALSE(bytes.empty());
  art::Image back;
  ASSERT_TRUE(art::DecodePng(bytes, back));
  EXPECT_EQ(back.pixels(), image.pixels());
  EXPECT_EQ(art::EncodePng(back), bytes);

  std::vector<uint8_t> truncated(bytes.begin(),
                                 bytes.begin() + bytes.size() / 2);
  EXPECT_FALSE(art::DecodePng(truncated, back));
  EXPECT_EQ(back.width(), 0);
  EXPECT_FALSE(art::DecodePng({1, 2, 3}, back));
}

TEST(AssetGenerator, WriteIfChangedReplacesAtomicallyAndFailsCleanly) {
  TempDir dir;
  const fs::path file = dir.path() / "sub" / "a.bin";
  EXPECT_EQ(art::WriteIfChanged(file, {1, 2, 3}), art::WriteResult::kWritten);
  EXPECT_EQ(art::WriteIfChanged(file, {1, 2, 3}), art::WriteResult::kUnchanged);
  EXPECT_EQ(art::WriteIfChanged(file, {4}), art::WriteResult::kWritten);
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(art::ReadWholeFile(file, bytes));
  EXPECT_EQ(bytes, (std::vector<uint8_t>{4}));

  // a path whose folder is a file cannot be written
  const fs::path blocked = file / "inside.bin";
  EXPECT_EQ(art::WriteIfChanged(blocked, {9}), art::WriteResult::kFailed);
  int entries = 0;
  for (const auto& entry : fs::directory_iterator(dir.path() / "sub")) {
    (void)entry;
    ++entries;
  }
  EXPECT_EQ(entries, 1) << "a temporary file was left behind";
}

}  // namespace
