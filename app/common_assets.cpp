// common_assets.cpp - loading the assets every screen shares.
//
// Owns: LoadCommonObjects and its steps: icons, logos and badge sound from
// the common folder, badge art and the numbered sound effects from the game
// folder.
// Needs: the media layer, LogLine, the common fonts, the splash, `fw`, and
// the score loader through `hooks`.
#include "app/common_assets.h"

#include <string>

#include "app/common_fonts.h"
#include "app/load_failures.h"
#include "app/splash.h"
#include "framework/hooks.h"
#include "framework/log.h"
#include "framework/state.h"
#include "media/media.h"

namespace {

constexpr int kMaskedFiltered = kImageMasked | kImageFiltered;

std::string ThreeDigits(int number) { return Right("000" + Str(number), 3); }

// Drops an image that a reload is about to replace, so re-applying the
// display does not keep every earlier copy alive.
void ReleaseImage(int& image) {
  if (image != 0) FreeImage(image);
  image = 0;
}

void LoadIconsLogosAndBadgeSound() {
  LogLine("\tDefault Icons");
  LoadFailures iconFailures;
  ReleaseImage(fw.GlowIcons);
  ReleaseImage(fw.Icons);
  fw.GlowIcons = LoadCellImage("icons.png", 16, 16, 0, 64, kMaskedFiltered);
  fw.Icons = LoadCellImage("icons.png", 16, 16, 0, 64, kImageMasked);
  iconFailures.Check(fw.GlowIcons, "icons.png");
  iconFailures.Check(fw.Icons, "icons.png");

  LogLine("\tLogos");
  LoadFailures logoFailures;
  ReleaseImage(fw.LogoImage);
  ReleaseImage(fw.CommunityLogoImage);
  fw.LogoImage = LoadImage("logo.png", kMaskedFiltered);
  fw.CommunityLogoImage = LoadImage("Kelvane.png", kMaskedFiltered);
  logoFailures.Check(fw.LogoImage, "logo.png");
  logoFailures.Check(fw.CommunityLogoImage, "Kelvane.png");

  LogLine("\tBadgeGet");
  LoadFailures soundFailures;
  if (fw.BadgeGetSound != 0) FreeSound(fw.BadgeGetSound);
  fw.BadgeGetSound = LoadSound("badgeget.wav", 0);
  soundFailures.Check(fw.BadgeGetSound, "badgeget.wav");
}

void LoadSoundEffects() {
  LogLine("");
  LogLine("Loading Sound effects");
  for (int i = 1; i <= 200; ++i) {
    const std::string file = ThreeDigits(i) + ".wav";
    if (FileType(file) == 0) continue;  // unused numbers keep their handle
    LogLine("\tSFX(" + Str(i) + ")");
    if (fw.Sounds[i] != 0) FreeSound(fw.Sounds[i]);
    fw.Sounds[i] = LoadSound(file, 0);
    if (fw.Sounds[i] == 0) LogLine("\tFailed to load " + file);
  }
  LogLine("Sounds loaded");
  LogLine("");
}

}  // namespace

void LoadCommonObjects() {
  AutoMidHandle(1);
  LogLine("");
  LogLine("Loading : Common Objects");
  LogLine("");
  LogLine("Switching to Default Folder");
  LogLine("");
  // Coming back to the folder we started in keeps the game folder current
  // even when the common folder is missing.
  const std::string gameFolder = CurrentDir();
  ChangeDir("../");
  ChangeDir("Common/");

  LoadCommonFonts();
  LoadIconsLogosAndBadgeSound();
  if (fw.GraphicsOpen == 0) ShowSplash();

  LogLine("");
  LogLine("Switching to Game Folder");
  ChangeDir(gameFolder);

  ReleaseImage(fw.BadgesImage);
  fw.BadgesImage = LoadCellImage("badges.png", 64, 64, 0, 16, kMaskedFiltered);
  if (fw.BadgesImage == 0) LogLine("\tFailed to load badges.png");

  LoadSoundEffects();
  if (hooks.LoadScores) hooks.LoadScores();
}
