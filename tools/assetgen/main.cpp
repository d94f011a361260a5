// main.cpp - zoz_assetgen: writes the run-time data tree.
//
// Owns: the command line and the list of files the tree holds.
//   zoz_assetgen --out DIR [--readme FILE] [--icons DIR]
//                [--font NAME SOURCE LICENCE_SOURCE LICENCE_NAME]...
// writes DIR/Common and DIR/240: every image and sound, plus each font
// copied under the name the game asks for with its licence beside it.
// Files whose bytes would not change are left alone.
// Needs: the art generators, the sound recipes, png_io, output.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "assetgen/art/art.h"
#include "assetgen/output.h"
#include "assetgen/png_io.h"
#include "assetgen/sound/effects.h"

namespace fs = std::filesystem;

namespace {

// Forms the file name of every themed icon, as <id>.png under each size folder.
const std::string kAppId = "example.zozdashmite.ZozDashmite";

// One --font request: the font at source is copied to Common/name, and its licence at
// licenceSource to Common/licenceName.
struct FontCopy {
  std::string name, source, licenceSource, licenceName;
};

// Filled by ParseOptions; an empty icons path or readme skips that output, while an empty out path
// is rejected.
struct Options {
  fs::path out;
  fs::path icons;  // --icons DIR: DIR/<size>x<size>/apps/<id>.png
  std::string readme;
  std::vector<FontCopy> fonts;
};

// Walks argv once, and each flag is taken only when all its values follow it, so a trailing --out
// with nothing after it is reported as unexpected. A repeated --out, --icons or --readme keeps the
// last value, while each --font adds one more copy.
bool ParseOptions(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--out" && i + 1 < argc) {
      options.out = argv[++i];
    } else if (arg == "--icons" && i + 1 < argc) {
      options.icons = argv[++i];
    } else if (arg == "--readme" && i + 1 < argc) {
      options.readme = argv[++i];
    } else if (arg == "--font" && i + 4 < argc) {
      options.fonts.push_back(
          {argv[i + 1], argv[i + 2], argv[i + 3], argv[i + 4]});
      // Skips the four values; the loop's own increment then moves past the last of them.
      i += 4;
    } else {
      std::fprintf(stderr, "zoz_assetgen: unexpected argument '%s'\n",
                   arg.c_str());
      return false;
    }
  }
  // Only --out is required; false here makes main exit with status 2 before anything is written.
  if (options.out.empty()) {
    std::fprintf(stderr,
                 "usage: zoz_assetgen --out DIR [--readme FILE] "
                 "[--font NAME SOURCE LICENCE_SOURCE LICENCE_NAME]...\n");
    return false;
  }
  return true;
}

// Counts each output as written, unchanged or failed; failed() decides main's exit status, so each
// error path here adds one to failed_.
class Writer {
 public:
  bool Put(const fs::path& path, const std::vector<uint8_t>& bytes) {
    // An empty encoding, which EncodePng returns when libpng fails, is counted as a failure rather
    // than written as an empty file.
    if (bytes.empty()) {
      std::fprintf(stderr, "zoz_assetgen: nothing to write for %s\n",
                   path.c_str());
      ++failed_;
      return false;
    }
    switch (art::WriteIfChanged(path, bytes)) {
      case art::WriteResult::kWritten:
        ++written_;
        return true;
      case art::WriteResult::kUnchanged:
        ++unchanged_;
        return true;
      case art::WriteResult::kFailed:
        std::fprintf(stderr, "zoz_assetgen: cannot write %s\n", path.c_str());
        ++failed_;
        return false;
    }
    // Reached only if the result holds a value outside the three enumerators.
    return false;
  }
  bool Copy(const fs::path& from, const fs::path& to) {
    std::vector<uint8_t> bytes;
    // An empty source file is treated like an unreadable one.
    if (!art::ReadWholeFile(from, bytes) || bytes.empty()) {
      std::fprintf(stderr, "zoz_assetgen: cannot read %s\n", from.c_str());
      ++failed_;
      return false;
    }
    return Put(to, bytes);
  }
  // Lets main count an exception that ended generation.
  void Fail() { ++failed_; }
  int failed() const { return failed_; }
  void Report() const {
    std::printf("zoz_assetgen: %d written, %d unchanged, %d failed\n", written_,
                unchanged_, failed_);
  }

 private:
  int written_ = 0, unchanged_ = 0, failed_ = 0;
};

// One generated image, written to out/folder/name from the bytes of make().
struct ImageFile {
  const char* folder;
  const char* name;
  art::Image (*make)();
};

// Built once on first call; the capture-less lambda for the 64-pixel app icon converts to the
// plain function pointer that make needs.
const std::vector<ImageFile>& Images() {
  static const std::vector<ImageFile> images = {
      {"Common", "icons.png", art::IconSheet},
      {"Common", "logo.png", art::StudioLogo},
      {"Common", "Kelvane.png", art::CommunityLogo},
      {"Common", "icon.png", [] { return art::AppIcon(64); }},
      {"240", "badges.png", art::BadgeSheet},
      {"240", "InAVantorZorarod.png", art::TitleSubtitle},
      {"240", "ZozDashmite.png", art::PlayerSheet},
      {"240", "zedazu.png", art::TileSheet},
      {"240", "Balls.png", art::BallSheet},
      {"240", "flame.png", art::FlameSheet},
      {"240", "splash.png", art::SplashSheet},
      {"240", "water.png", art::WaterPickupSheet},
      {"240", "watera.png", art::WaterGaugeBack},
      {"240", "waterb.png", art::WaterGaugeFill},
      {"240", "health.png", art::HealthGaugeFill},
      {"240", "healthb.png", art::HealthGaugeBack},
  };
  return images;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  // Exit status 2 means bad arguments, 1 means some file failed, and 0 means every file succeeded.
  if (!ParseOptions(argc, argv, options)) return 2;
  const fs::path common = options.out / "Common";
  const fs::path game = options.out / "240";
  Writer writer;
  // An exception from a generator stops the remaining images, sounds and icons, but the font and
  // readme copies below still run and Report still prints.
  try {
    for (const auto& image : Images())
      writer.Put(options.out / image.folder / image.name,
                 art::EncodePng(image.make()));
    for (const auto& effect : sfx::GameEffects())
      writer.Put(game / effect.file, sfx::Synth::EncodeWav(effect.make()));
    writer.Put(common / "badgeget.wav", sfx::Synth::EncodeWav(sfx::Fanfare()));
    // The desktop's icon theme layout, ready to install.
    if (!options.icons.empty()) {
      // For size 48 this gives ICONS/48x48/apps/<id>.png.
      for (const int size : {48, 64, 128, 256}) {
        const std::string folder =
            std::to_string(size) + "x" + std::to_string(size);
        writer.Put(options.icons / folder / "apps" / (kAppId + ".png"),
                   art::EncodePng(art::AppIcon(size)));
      }
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "zoz_assetgen: %s\n", error.what());
    writer.Fail();
  }
  for (const auto& font : options.fonts) {
    writer.Copy(font.source, common / font.name);
    writer.Copy(font.licenceSource, common / font.licenceName);
  }
  if (!options.readme.empty()) writer.Copy(options.readme, common / "README");
  writer.Report();
  return writer.failed() == 0 ? 0 : 1;
}
