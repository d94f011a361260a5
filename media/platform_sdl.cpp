// platform_sdl.cpp - the windowed platform on SDL2.
//
// Owns: the SDL window, the event pump (keys by physical position, mouse,
// typed text, close requests, joysticks) and the display-mode list.
// Keys are mapped by scancode, so the bindings follow the key's place on
// the board whatever the keyboard layout, and come out as the virtual-key
// numbers of keycodes.h.
// Needs: SDL2, runtime.h, input_state.h.
#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "media/input_state.h"
#include "media/runtime.h"

namespace media {
namespace {

int VirtualKeyFromScancode(SDL_Scancode code) {
  if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z)
    return kKeyA + (code - SDL_SCANCODE_A);
  if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9)
    return kKey0 + 1 + (code - SDL_SCANCODE_1);
  if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12)
    return kKeyF1 + (code - SDL_SCANCODE_F1);
  if (code >= SDL_SCANCODE_KP_1 && code <= SDL_SCANCODE_KP_9)
    return kKeyNumpad0 + 1 + (code - SDL_SCANCODE_KP_1);
  switch (code) {
    case SDL_SCANCODE_0:
      return kKey0;
    case SDL_SCANCODE_KP_0:
      return kKeyNumpad0;
    case SDL_SCANCODE_BACKSPACE:
      return kKeyBackspace;
    case SDL_SCANCODE_TAB:
      return kKeyTab;
    case SDL_SCANCODE_CLEAR:
      return kKeyClear;
    case SDL_SCANCODE_RETURN:
      return kKeyReturn;
    case SDL_SCANCODE_KP_ENTER:
      return kKeyReturn;
    case SDL_SCANCODE_PAUSE:
      return kKeyPause;
    case SDL_SCANCODE_CAPSLOCK:
      return kKeyCapsLock;
    case SDL_SCANCODE_ESCAPE:
      return kKeyEscape;
    case SDL_SCANCODE_SPACE:
      return kKeySpace;
    case SDL_SCANCODE_PAGEUP:
      return kKeyPageUp;
    case SDL_SCANCODE_PAGEDOWN:
      return kKeyPageDown;
    case SDL_SCANCODE_END:
      return kKeyEnd;
    case SDL_SCANCODE_HOME:
      return kKeyHome;
    case SDL_SCANCODE_LEFT:
      return kKeyLeft;
    case SDL_SCANCODE_UP:
      return kKeyUp;
    case SDL_SCANCODE_RIGHT:
      return kKeyRight;
    case SDL_SCANCODE_DOWN:
      return kKeyDown;
    case SDL_SCANCODE_SELECT:
      return 41;
    case SDL_SCANCODE_PRINTSCREEN:
      return 44;  // the snapshot key
    case SDL_SCANCODE_EXECUTE:
      return 43;
    case SDL_SCANCODE_INSERT:
      return kKeyInsert;
    case SDL_SCANCODE_DELETE:
      return kKeyDelete;
    case SDL_SCANCODE_LGUI:
      return kKeySysLeft;
    case SDL_SCANCODE_RGUI:
      return kKeySysRight;
    case SDL_SCANCODE_APPLICATION:
      return 93;
    case SDL_SCANCODE_KP_MULTIPLY:
      return kKeyMultiply;
    case SDL_SCANCODE_KP_PLUS:
      return kKeyAdd;
    case SDL_SCANCODE_KP_MINUS:
      return kKeySubtract;
    case SDL_SCANCODE_KP_PERIOD:
      return kKeyDecimal;
    case SDL_SCANCODE_KP_DIVIDE:
      return kKeyDivide;
    case SDL_SCANCODE_NUMLOCKCLEAR:
      return kKeyNumLock;
    case SDL_SCANCODE_SCROLLLOCK:
      return kKeyScrollLock;
    case SDL_SCANCODE_LSHIFT:
      return kKeyLShift;
    case SDL_SCANCODE_RSHIFT:
      return kKeyRShift;
    case SDL_SCANCODE_LCTRL:
      return kKeyLControl;
    case SDL_SCANCODE_RCTRL:
      return kKeyRControl;
    case SDL_SCANCODE_LALT:
      return kKeyLAlt;
    case SDL_SCANCODE_RALT:
      return kKeyRAlt;
    case SDL_SCANCODE_MUTE:
      return kKeyMute;
    case SDL_SCANCODE_VOLUMEDOWN:
      return kKeyVolumeDown;
    case SDL_SCANCODE_VOLUMEUP:
      return kKeyVolumeUp;
    case SDL_SCANCODE_SEMICOLON:
      return kKeySemicolon;
    case SDL_SCANCODE_EQUALS:
      return kKeyEquals;
    case SDL_SCANCODE_COMMA:
      return kKeyComma;
    case SDL_SCANCODE_MINUS:
      return kKeyMinus;
    case SDL_SCANCODE_PERIOD:
      return kKeyPeriod;
    case SDL_SCANCODE_SLASH:
      return kKeySlash;
    case SDL_SCANCODE_GRAVE:
      return kKeyGrave;
    case SDL_SCANCODE_LEFTBRACKET:
      return kKeyLeftBracket;
    case SDL_SCANCODE_BACKSLASH:
      return kKeyBackslash;
    case SDL_SCANCODE_NONUSHASH:
      return kKeyBackslash;
    case SDL_SCANCODE_RIGHTBRACKET:
      return kKeyRightBracket;
    case SDL_SCANCODE_APOSTROPHE:
      return kKeyApostrophe;
    case SDL_SCANCODE_NONUSBACKSLASH:
      return kKeyOem102;
    default:
      return 0;
  }
}

// Decodes UTF-8 text input; keeps the characters an 8-bit string can hold.
void QueueTypedText(const char* text) {
  const auto* p = reinterpret_cast<const unsigned char*>(text);
  while (*p) {
    uint32_t codepoint = 0;
    int extra = 0;
    if (*p < 0x80) {
      codepoint = *p;
    } else if ((*p & 0xE0) == 0xC0) {
      codepoint = *p & 0x1F;
      extra = 1;
    } else if ((*p & 0xF0) == 0xE0) {
      codepoint = *p & 0x0F;
      extra = 2;
    } else if ((*p & 0xF8) == 0xF0) {
      codepoint = *p & 0x07;
      extra = 3;
    } else {
      ++p;  // a stray continuation byte
      continue;
    }
    ++p;
    bool valid = true;
    for (int i = 0; i < extra; ++i, ++p) {
      if ((*p & 0xC0) != 0x80) {
        valid = false;
        break;
      }
      codepoint = (codepoint << 6) | (*p & 0x3F);
    }
    if (valid && codepoint < 256) QueueChar(static_cast<int>(codepoint));
  }
}

float AxisValue(Sint16 raw) {
  return std::max(-1.0f, static_cast<float>(raw) / 32767.0f);
}

// SDL hat bits -> fraction of a turn clockwise from up, -1 when centred.
float HatValue(Uint8 hat) {
  switch (hat) {
    case SDL_HAT_UP:
      return 0.0f;
    case SDL_HAT_RIGHTUP:
      return 0.125f;
    case SDL_HAT_RIGHT:
      return 0.25f;
    case SDL_HAT_RIGHTDOWN:
      return 0.375f;
    case SDL_HAT_DOWN:
      return 0.5f;
    case SDL_HAT_LEFTDOWN:
      return 0.625f;
    case SDL_HAT_LEFT:
      return 0.75f;
    case SDL_HAT_LEFTUP:
      return 0.875f;
    default:
      return -1.0f;
  }
}

int MouseButtonNumber(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT:
      return 1;
    case SDL_BUTTON_RIGHT:
      return 2;
    case SDL_BUTTON_MIDDLE:
      return 3;
    default:
      return 0;
  }
}

class SdlPlatform final : public RuntimePlatform {
 public:
  ~SdlPlatform() override {
    CloseWindow();
    for (SDL_Joystick* j : joysticks_)
      if (j) SDL_JoystickClose(j);
    if (joystickStarted_) SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    if (started_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  }

  bool Start(std::string& error) {
    // The runtime catches SIGTERM, SIGINT and SIGHUP itself (signals.cpp);
    // SDL's own handlers would be put back to the defaults whenever the
    // window system is shut down and started again.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
      error = SDL_GetError();
      return false;
    }
    started_ = true;
    // With no window system SDL falls back to drawing nowhere; the program
    // would then run unseen and could never be told to stop. Only a driver
    // asked for by name may do that.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* wanted = SDL_getenv("SDL_VIDEODRIVER");
    const std::string name = driver ? driver : "";
    if ((name == "offscreen" || name == "dummy") &&
        !(wanted && name == wanted)) {
      const char* display = SDL_getenv("DISPLAY");
      if (display && *display)
        error = std::string("could not connect to the display \"") + display +
                "\"; --headless runs without one";
      else
        error =
            "no display to open a window on (is DISPLAY set?); "
            "--headless runs without one";
      return false;
    }
    // Joysticks are optional: a machine without the subsystem has none.
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0) {
      joystickStarted_ = true;
      OpenJoysticks();
    }
    return true;
  }

  bool headless() const override { return false; }

  void* OpenWindow(const WindowRequest& request) override {
    CloseWindow();
    Uint32 flags = SDL_WINDOW_SHOWN;
    if (request.opengl) flags |= SDL_WINDOW_OPENGL;
    if (request.fullscreen) flags |= SDL_WINDOW_FULLSCREEN;
    window_ = SDL_CreateWindow(request.title.c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, request.width,
                               request.height, flags);
    if (!window_) return nullptr;
    SetIcon();
    if (request.fullscreen) {
      // Full screen at exactly the requested mode, not the desktop's.
      SDL_DisplayMode want{}, closest{};
      want.w = request.width;
      want.h = request.height;
      const int display = SDL_GetWindowDisplayIndex(window_);
      if (SDL_GetClosestDisplayMode(display < 0 ? 0 : display, &want, &closest))
        SDL_SetWindowDisplayMode(window_, &closest);
    }
    SDL_ShowCursor(Input().cursorVisible ? SDL_ENABLE : SDL_DISABLE);
    SDL_StartTextInput();
    return window_;
  }

  // The game's icon (drawn by the asset generator into the data tree) for
  // the task bar and window switcher; a missing file leaves SDL's default.
  void SetIcon() {
    const std::string dataTree = CurrentFileFolders().dataTree;
    if (dataTree.empty()) return;
    Pixmap icon;
    if (!LoadPixmapPNG(dataTree + "/Common/icon.png", icon) || icon.empty())
      return;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        icon.rgba.data(), icon.width, icon.height, 32, icon.width * 4,
        SDL_PIXELFORMAT_RGBA32);
    if (!surface) return;
    SDL_SetWindowIcon(window_, surface);
    SDL_FreeSurface(surface);
  }

  void CloseWindow() override {
    if (!window_) return;
    SDL_StopTextInput();
    SDL_DestroyWindow(window_);
    window_ = nullptr;
  }

  void* window() const override { return window_; }

  std::vector<GraphicsMode> Modes() override {
    if (!modes_.empty()) return modes_;
    std::vector<GraphicsMode> modes;
    const int count = SDL_GetNumDisplayModes(0);
    for (int i = 0; i < count; ++i) {
      SDL_DisplayMode m{};
      if (SDL_GetDisplayMode(0, i, &m) != 0) continue;
      modes.push_back({m.w, m.h,
                       static_cast<int>(SDL_BYTESPERPIXEL(m.format)) * 8,
                       m.refresh_rate > 0 ? m.refresh_rate : 60});
    }
    // The common window sizes that fit the desktop, so a window can be
    // opened at them even when the screen lists few modes (as virtual
    // displays do).
    SDL_DisplayMode desktop{};
    if (SDL_GetDesktopDisplayMode(0, &desktop) == 0) {
      const int depth = static_cast<int>(SDL_BYTESPERPIXEL(desktop.format)) * 8;
      const int hertz = desktop.refresh_rate > 0 ? desktop.refresh_rate : 60;
      for (const GraphicsMode& common : HeadlessModes()) {
        if (common.width > desktop.w || common.height > desktop.h) continue;
        modes.push_back({common.width, common.height, depth, hertz});
      }
    }
    const auto order = [](const GraphicsMode& a, const GraphicsMode& b) {
      return std::tie(a.width, a.height, a.depth, a.hertz) <
             std::tie(b.width, b.height, b.depth, b.hertz);
    };
    const auto same = [](const GraphicsMode& a, const GraphicsMode& b) {
      return a.width == b.width && a.height == b.height && a.depth == b.depth &&
             a.hertz == b.hertz;
    };
    std::sort(modes.begin(), modes.end(), order);
    modes.erase(std::unique(modes.begin(), modes.end(), same), modes.end());
    modes_ = modes;
    return modes_;
  }

  void PumpEvents() override {
    SDL_Event e;
    while (SDL_PollEvent(&e)) Handle(e);
    if (!Input().scriptedJoysticks) ReadJoysticks();
  }

  void WarpMouse(float realX, float realY) override {
    if (window_)
      SDL_WarpMouseInWindow(window_, static_cast<int>(std::lround(realX)),
                            static_cast<int>(std::lround(realY)));
  }

  void SetCursorVisible(bool visible) override {
    SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
  }

 private:
  void Handle(const SDL_Event& e) {
    InputState& in = Input();
    switch (e.type) {
      case SDL_QUIT:
        RequestTerminate();
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) RequestTerminate();
        break;
      case SDL_KEYDOWN:
        if (!e.key.repeat)
          PressKey(VirtualKeyFromScancode(e.key.keysym.scancode));
        break;
      case SDL_KEYUP:
        ReleaseKey(VirtualKeyFromScancode(e.key.keysym.scancode));
        break;
      case SDL_TEXTINPUT:
        QueueTypedText(e.text.text);
        break;
      case SDL_MOUSEMOTION:
        in.pointerRealX = static_cast<float>(e.motion.x);
        in.pointerRealY = static_cast<float>(e.motion.y);
        break;
      case SDL_MOUSEBUTTONDOWN:
        in.pointerRealX = static_cast<float>(e.button.x);
        in.pointerRealY = static_cast<float>(e.button.y);
        PressMouseButton(MouseButtonNumber(e.button.button));
        break;
      case SDL_MOUSEBUTTONUP:
        ReleaseMouseButton(MouseButtonNumber(e.button.button));
        break;
      default:
        break;
    }
  }

  // The devices present at start; later ones are not seen (the program
  // surveys its joysticks once).
  void OpenJoysticks() {
    InputState& in = Input();
    const int available = SDL_NumJoysticks();
    for (int i = 0; i < available && in.joystickCount < kMaxJoyPorts; ++i) {
      SDL_Joystick* j = SDL_JoystickOpen(i);
      if (!j) continue;
      joysticks_[static_cast<size_t>(in.joystickCount)] = j;
      JoystickState& state =
          in.joysticks[static_cast<size_t>(in.joystickCount)];
      state = JoystickState{};
      const char* name = SDL_JoystickName(j);
      state.name = name ? name : "Joystick";
      state.buttonCount = std::clamp(SDL_JoystickNumButtons(j), 0, 32);
      ++in.joystickCount;
    }
    ReadJoysticks();
  }

  void ReadJoysticks() {
    InputState& in = Input();
    if (in.joystickCount == 0) return;
    SDL_JoystickUpdate();
    for (int port = 0; port < in.joystickCount; ++port) {
      SDL_Joystick* j = joysticks_[static_cast<size_t>(port)];
      if (!j) continue;
      JoystickState& state = in.joysticks[static_cast<size_t>(port)];
      const int axes = std::min(SDL_JoystickNumAxes(j), 6);
      for (int a = 0; a < axes; ++a)
        state.axes[static_cast<size_t>(a)] =
            AxisValue(SDL_JoystickGetAxis(j, a));
      state.hat = SDL_JoystickNumHats(j) > 0
                      ? HatValue(SDL_JoystickGetHat(j, 0))
                      : -1.0f;
      uint32_t down = 0;
      for (int b = 0; b < state.buttonCount; ++b)
        if (SDL_JoystickGetButton(j, b)) down |= 1u << b;
      state.buttonsDown = down;
    }
  }

  bool started_ = false;
  bool joystickStarted_ = false;
  SDL_Window* window_ = nullptr;
  std::array<SDL_Joystick*, kMaxJoyPorts> joysticks_{};
  std::vector<GraphicsMode> modes_;
};
}  // namespace

std::unique_ptr<RuntimePlatform> CreateSdlPlatform(std::string& error) {
  auto platform = std::make_unique<SdlPlatform>();
  if (!platform->Start(error)) return nullptr;
  return platform;
}

}  // namespace media
