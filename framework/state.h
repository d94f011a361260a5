// state.h - the framework's process-wide state, in one place.
//
// Owns: the settings, bindings, draw counters and budgets, the channel and
// asset handle tables, the message list, the screen sizes, the panel flags
// and the shell globals that every screen reads. One instance, `fw`;
// ResetFrameworkState() puts it back to the values the program starts with
// (tests call it between cases).
// Needs: nothing but the standard library.
#pragma once

#include <array>
#include <list>
#include <string>
#include <vector>

// Named entries of Settings (indexed from 0).
enum SettingIndex : int {
  kFullscreen = 1,
  kWidescreen = 2,
  kGfxEngine = 3,
  kResolutionIndex = 4,
  kWidth = 5,
  kHeight = 6,
  kEss = 7,
  kMaster = 11,
  kSound = 12,
  kMusic = 13,
  kAudioDriver = 14,
};

// Draw counter / budget kinds.
enum DrawKind : int { kMainSprites = 1, kGlowPasses = 2, kParticles = 3 };

// Sentinels for omitted optional float arguments; compared exactly.
inline constexpr float kOmittedScaleY = -37171648.0f;
inline constexpr float kOmittedAlpha = 37171648.0f;

// An on-screen message.
struct ment {
  int tick = 0;
  std::string txt;
  int c = 0;
};

inline constexpr int kChannelSlots = 260;  // slots 0-256 used
inline constexpr int kSplashSlot = 256;
inline constexpr int kFirstEffectSlot = 20;
inline constexpr int kLastEffectSlot = 255;

struct FrameworkState {
  // --- identity (Part of the shell, read everywhere) ---
  int WeekNumber = 240;
  std::string GameName = "Zoz Dashmite";
  std::string GameSubtitle = "in a Vantor Zorarod";
  std::string GameTitle;                 // built at start
  std::vector<std::string> CreditLines;  // [0] unused, 1..21

  // --- configuration ---
  std::array<int, 100> Settings{};
  std::array<int, 101> Bindings{};
  std::vector<std::string> AudioDriverNames;  // [0] unused, 1-based

  // --- drawing budgets (per frame) ---
  std::array<int, 20> DrawCounters{};
  std::array<int, 20> SpriteBudgets{};
  int FrameParity = 0;
  int OverlayVisible = 0;
  int DisplayedFps = 0;
  int LastFrameTime = 0;
  long long CollectionFigure = 0;
  int TargetFps = 60;

  // --- pointer state refreshed by EndFrame ---
  int PointerX = 0, PointerY = 0;
  int PrevPointerX = 0, PrevPointerY = 0;
  int LeftClicks = 0, RightClicks = 0;

  // --- display ---
  int ScreenWidth = 1280, ScreenHeight = 960;
  int DisplayWidth = 800, DisplayHeight = 600;
  int GraphicsOpen = 0;
  int ModeCount = 0;
  std::array<int, 1000> ModeWidths{};   // 1-based
  std::array<int, 1000> ModeHeights{};  // 1-based

  // --- panels ---
  int SettingsOpen = 0;
  int PanelOffset = -300;

  // --- common assets (handles, 0 = none) ---
  std::array<int, 14> CommonFonts{};  // 1..13
  int Icons = 0;
  int GlowIcons = 0;
  int LogoImage = 0;
  int CommunityLogoImage = 0;
  int BadgeGetSound = 0;
  int BadgesImage = 0;
  int TitleLogo = 0;
  std::array<int, 201> Sounds{};  // 1..200
  std::array<int, kChannelSlots> ChannelTable{};
  // Gain of the effect last started in each slot (1 for music and the
  // splash). EndFrame multiplies the settings volume by it, so an effect
  // played quietly stays quiet when the volumes are refreshed.
  std::array<float, kChannelSlots> ChannelGain = [] {
    std::array<float, kChannelSlots> gains{};
    gains.fill(1.0f);
    return gains;
  }();
  int EffectSlot = kFirstEffectSlot;
  // "sound,rate,volume,pan" of every PlaySound since the last dump.
  std::vector<std::string> PlaySoundLog;

  // --- messages ---
  std::list<ment> MessageList;

  // Runs once when the window is closed (close button, Alt+F4, a signal)
  // before the closing screens: a screen holding something not yet saved
  // (the name entry's result) puts its saver here while it is up.
  void (*BeforeQuit)() = nullptr;

  // --- shell globals ---
  int Difficulty = 0;  // 0 Easy, 1 Medium, 2 Hard
  int GameLevel = 0;
  int CurrentGameFlags = 0;
  int ControlScheme = 0;  // 0 keys and joypads, 1 mouse
  int ControlPlayers = 4;
  int InGameState = 0;  // 0 outside, 1 playing, 2 paused
  // The window lost the focus during play: the pause menu opens at the
  // next drawn frame, as for Escape.
  int FocusPausePending = 0;
  long long GameScore = 0;
  // The clock reading the pause menu seeded the generator with as it
  // closed; the game seeds its own generator with it when play resumes.
  int PauseExitSeed = 0;
};

extern FrameworkState fw;

// Puts `fw` back to the program's starting values (Settings and Bindings
// defaults included).
void ResetFrameworkState();
// The settings and key bindings a first start gets (no setup file yet).
void SetDefaultSettingsAndBindings();

// A volume setting (kMaster, kSound, kMusic) held to 0..100 for use: the
// setup file may hold any number, which is kept as it is in fw.Settings
// (and written back so), but never plays louder than full scale nor feeds
// arithmetic that could overflow.
int VolumeSetting(int index);

// True when the frame in progress will be shown (frameskip aware).
bool DrawnFrame();
