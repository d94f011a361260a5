// display.cpp - display set-up, the common assets, sound effects, messages.
//
// Owns: ApplyGraphicsSettings (mode list, renderer, window or full screen,
// logical size), LoadCommonObjects (fonts, icons, logos, badge art and sound,
// the numbered sound effects, the splash on the first opening).
// Needs: the media layer, LogLine, ShowMessage, EffectVolume, the drawing
// helpers, `fw`, and the score and game loaders through `hooks`.
#include "app/display.h"

#include <cmath>
#include <set>
#include <utility>

#include "framework/draw.h"
#include "framework/frame.h"
#include "framework/hooks.h"
#include "framework/log.h"
#include "framework/sound_effects.h"
#include "framework/state.h"

namespace {

const std::string kRule = "-=-=-=-=-=-=-=-=-=-=-=-=-=-";
constexpr int kSmoothFontStyle = 4;
constexpr int kMaskedFiltered = kImageMasked | kImageFiltered;

struct FontEntry {
  const char* file;
  float size;
  bool smallFactor;  // scaled by the small factor, else the large one
  bool fixedSize;    // the title font ignores the factors
};

// Common fonts 1-13.
const FontEntry kCommonFonts[] = {
    {"SVBasicManual.ttf", 24, false, false},
    {"SVBasicManual.ttf", 16, true, false},
    {"SVBasicManual.ttf", 16, true, false},
    {"SVBasicManual.ttf", 20, false, false},
    {"Blue Highway.ttf", 96, false, false},
    {"Blue Highway.ttf", 72, false, false},
    {"Blue Highway.ttf", 32, false, false},
    {"SVBasicManual.ttf", 32, false, false},
    {"SVBasicManual.ttf", 14, false, false},
    {"Acknowledge TT ORV.ttf", 112, false, true},
    {"Acknowledge TT ORV.ttf", 96, false, true},
    {"Acknowledge TT ORV.ttf", 32, false, true},
    {"Acknowledge TT ORV.ttf", 20, false, true},
};

// Names each file of a step that failed to load, once, under the step.
class LoadFailures {
 public:
  void Check(int handle, const std::string& file) {
    if (handle == 0 && reported_.insert(file).second) {
      LogLine("\tFailed to load " + file);
    }
  }

 private:
  std::set<std::string> reported_;
};

std::string ThreeDigits(int number) { return Right("000" + Str(number), 3); }

// Full screen needs a mode of the display size at 32, 24 or 16 bits; 0
// means a window.
int FullScreenDepth() {
  for (const int depth : {32, 24, 16}) {
    if (GraphicsModeExists(fw.DisplayWidth, fw.DisplayHeight, depth, 0)) {
      return depth;
    }
  }
  return 0;
}

// Opens the display; when that fails, falls back to a window of the same
// size and then to the 800 x 600 window every system can show, so the
// program never runs on without a screen it believes is open.
void OpenDisplay(int depth) {
  if (OpenGraphics(fw.DisplayWidth, fw.DisplayHeight, depth, 60, 0)) return;
  LogLine("\tCould not open " + Str(fw.DisplayWidth) + "x" +
          Str(fw.DisplayHeight) + "," + Str(depth));
  if (depth != 0 && OpenGraphics(fw.DisplayWidth, fw.DisplayHeight, 0, 60, 0)) {
    return;
  }
  if (fw.DisplayWidth != 800 || fw.DisplayHeight != 600) {
    fw.DisplayWidth = fw.Settings[kWidth] = 800;
    fw.DisplayHeight = fw.Settings[kHeight] = 600;
    if (OpenGraphics(800, 600, 0, 60, 0)) return;
  }
  LogLine("\tCould not open a window");
}

void SelectRenderer() {
  switch (fw.Settings[kGfxEngine]) {
    case 0:
      SetGraphicsDriver(kDriverOpenGL);
      LogLine("\tUsing OpenGL Driver");
      break;
    case 1:
      SetGraphicsDriver(kDriverDirectX9);
      LogLine("\tUsing DirectX 9 Driver");
      break;
    case 2:
      SetGraphicsDriver(kDriverDirectX7);
      LogLine("\tUsing DirectX 7 Driver");
      break;
    default:
      break;  // the current renderer stays
  }
}

void LoadCommonFonts() {
  LogLine("\tDefault Fonts");
  LoadFailures failures;
  for (int i = 1; i <= 13; ++i) {
    const char* file = kCommonFonts[i - 1].file;
    if (fw.CommonFonts[i] != 0) FreeImageFont(fw.CommonFonts[i]);
    fw.CommonFonts[i] = LoadImageFont(file, CommonFontSize(i, fw.DisplayWidth),
                                      kSmoothFontStyle);
    failures.Check(fw.CommonFonts[i], file);
  }
  SetImageFont(fw.CommonFonts[1]);
}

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

// Diagonal blue stripes, the two logos and the badge fanfare; stays on
// screen while the rest loads.
void ShowSplash() {
  BeginFrame(1);
  ResetDrawState();
  SetDrawRotation(-45);
  float c = 50.0f;
  for (int y = 0; y <= fw.ScreenHeight; y += 10) {
    c += 0.5f;
    SetDrawColor(0, 0, c);
    DrawRect(-100, static_cast<float>(3 * y),
             static_cast<float>(fw.ScreenWidth + 1800), 30);
  }
  ResetDrawState();
  SetDrawScale(1.5f);
  const float h = static_cast<float>(fw.ScreenHeight);
  DrawImage(fw.LogoImage, 0.4f * h, 0.3f * h, 0);
  DrawImage(fw.CommunityLogoImage, fw.ScreenWidth - 0.4f * h, 0.7f * h, 0);
  SetDrawScale(1);

  if (fw.BadgeGetSound != 0) {
    int& channel = fw.ChannelTable[kSplashSlot];
    if (channel == 0) channel = AllocChannel();
    const int cued = CueSound(fw.BadgeGetSound, channel);
    if (cued != 0) channel = cued;
    fw.ChannelGain[kSplashSlot] = 1.0f;
    SetChannelVolume(channel, EffectVolume());
    ResumeChannel(channel);
  }

  Flip(-1);
  fw.GraphicsOpen = 1;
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

FontSizeFactors FontSizeFactorsFor(int displayWidth) {
  if (displayWidth < 600) return {1.5f, 2.0f};
  if (displayWidth < 900) return {1.2f, 1.4f};
  return {1.0f, 1.0f};
}

int CommonFontSize(int index, int displayWidth) {
  if (index < 1 || index > 13) return 0;
  const FontEntry& entry = kCommonFonts[index - 1];
  if (entry.fixedSize) return static_cast<int>(entry.size);
  const FontSizeFactors factors = FontSizeFactorsFor(displayWidth);
  return static_cast<int>(entry.size *
                          (entry.smallFactor ? factors.small : factors.large));
}

void BuildModeList(const std::vector<GraphicsMode>& modes) {
  std::set<std::pair<int, int>> seen;
  fw.ModeCount = 0;
  for (const GraphicsMode& mode : modes) {
    const int w = mode.width;
    const int h = mode.height;
    const bool wide = h == (w * 9) / 16;
    const bool standard = h == (w * 3) / 4;
    if (w <= 0 || h <= 0 || !(wide || standard)) continue;
    if (!seen.insert({w, h}).second) continue;
    if (fw.ModeCount + 1 >= static_cast<int>(fw.ModeWidths.size())) break;
    ++fw.ModeCount;
    fw.ModeWidths[fw.ModeCount] = w;
    fw.ModeHeights[fw.ModeCount] = h;
    if (w == fw.Settings[kWidth] && h == fw.Settings[kHeight]) {
      fw.Settings[kResolutionIndex] = fw.ModeCount;
      fw.DisplayWidth = w;
      fw.DisplayHeight = h;
    }
  }
}

void ApplyGraphicsSettings() {
  std::vector<GraphicsMode> modes;
  const int modeCount = CountGraphicsModes();
  for (int i = 0; i < modeCount; ++i) modes.push_back(GetGraphicsMode(i));
  BuildModeList(modes);
  // A size that is not offered falls back to the size already open.
  fw.Settings[kWidth] = fw.DisplayWidth;
  fw.Settings[kHeight] = fw.DisplayHeight;

  LogLine("");
  LogLine(kRule);
  LogLine("Applying Graphical Settings");
  if (fw.GraphicsOpen == 1) {
    CloseGraphics();
    LogLine("\tChanged Graphics Mode ingame.");
  } else if (GraphicsIsOpen()) {
    CloseGraphics();
  }
  SelectRenderer();

  int depth = 0;
  if (fw.Settings[kFullscreen] == 1) {
    depth = FullScreenDepth();
    // The setting stays on, so the next Apply tries again.
    if (depth == 0)
      ShowMessage("Can't set to fullscreen in this resolution.", 1);
  }
  LogLine("\tResolution : " + Str(fw.DisplayWidth) + "x" +
          Str(fw.DisplayHeight) + "," + Str(depth));
  OpenDisplay(depth);

  fw.Settings[kWidescreen] = 0;
  fw.ScreenWidth = 1280;
  fw.ScreenHeight = 960;
  if (fw.DisplayHeight == (fw.DisplayWidth * 9) / 16) {
    fw.Settings[kWidescreen] = 1;
    fw.ScreenWidth = 1600;
    fw.ScreenHeight = 900;
    LogLine("\tWidescreen mode!");
  }
  SetVirtualResolution(static_cast<float>(fw.ScreenWidth),
                       static_cast<float>(fw.ScreenHeight));

  LoadCommonObjects();
  if (hooks.LoadGameGraphics) hooks.LoadGameGraphics();
  LogLine(kRule);
}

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
