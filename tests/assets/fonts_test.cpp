// fonts_test.cpp - the three common fonts.
//
// Checks that each font the program asks for is there, loads through the
// program's font loader at the sizes it uses, is a scalable face FreeType
// reads, covers Latin-1 (player names and key names use it), and has its
// licence and an entry in the README beside it.
#include <ft2build.h>
#include FT_FREETYPE_H
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "asset_paths.h"
#include "tests/support/test_files.h"

using namespace asset_test;

namespace {

const char* const kFonts[] = {"SVBasicManual.ttf", "Blue Highway.ttf",
                              "Acknowledge TT ORV.ttf"};

TEST(AssetFonts, LoadThroughTheProgramsLoaderAtGameSizes) {
  for (const char* name : kFonts) {
    SCOPED_TRACE(name);
    for (int size : {14, 24, 96, 112})
      EXPECT_NE(LoadImageFont((CommonDir() / name).string(), size, 4), 0)
          << "size " << size;
  }
}

TEST(AssetFonts, ScalableFacesCoveringLatin1) {
  FT_Library library = nullptr;
  ASSERT_EQ(FT_Init_FreeType(&library), 0);
  for (const char* name : kFonts) {
    SCOPED_TRACE(name);
    FT_Face face = nullptr;
    ASSERT_EQ(FT_New_Face(library, (CommonDir() / name).c_str(), 0, &face), 0);
    EXPECT_TRUE(FT_IS_SCALABLE(face));
    std::string missing;
    for (unsigned code = 0x20; code <= 0xFF; ++code) {
      if (code >= 0x7F && code < 0xA0) continue;  // control codes
      if (FT_Get_Char_Index(face, code) == 0)
        missing += std::to_string(code) + " ";
    }
    EXPECT_EQ(missing, "");
    FT_Done_Face(face);
  }
  FT_Done_FreeType(library);
}

TEST(AssetFonts, LicencesAndReadmeSitBesideTheFonts) {
  const std::string readme = ReadFileText(CommonDir() / "README");
  ASSERT_FALSE(readme.empty());
  for (const char* name : kFonts)
    EXPECT_NE(readme.find(name), std::string::npos) << name;
  int licences = 0;
  for (const auto& entry : std::filesystem::directory_iterator(CommonDir())) {
    const std::string file = entry.path().filename().string();
    if (file.rfind("LICENSE-", 0) != 0) continue;
    ++licences;
    EXPECT_GT(std::filesystem::file_size(entry.path()), 200u) << file;
    EXPECT_NE(readme.find(file), std::string::npos)
        << file << " is not named in the README";
  }
  EXPECT_EQ(licences, 3);
}

}  // namespace
