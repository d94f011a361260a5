// platform_sdl.cpp - the windowed platform on SDL2.
//
// Owns: the SDL window (resizable; full screen is the desktop's mode), the
// event pump (keys by physical position, mouse through the letterbox, typed
// text, close requests, focus, joysticks and pads as they come and go), the
// display-mode list and the key names of the layout in use.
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
    for (int port = 0; port < kMaxJoyPorts; ++port) CloseDevice(port);
    if (joystickStarted_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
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
    // Joysticks and pads are optional: a machine without the subsystem has
    // none. The game-controller subsystem brings the joystick one with it
    // and reads SDL_GAMECONTROLLERCONFIG itself.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
      joystickStarted_ = true;
      OpenJoysticks();
    }
    return true;
  }

  bool headless() const override { return false; }

  void* OpenWindow(const WindowRequest& request) override {
    CloseWindow();
    Uint32 flags = SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE;
    if (request.opengl) flags |= SDL_WINDOW_OPENGL;
    window_ = SDL_CreateWindow(request.title.c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, request.width,
                               request.height, flags);
    if (!window_) return nullptr;
    SetIcon();
    // Made smaller than this, the frame would be too small to read.
    SDL_SetWindowMinimumSize(window_, 160, 120);
    windowedWidth_ = request.width;
    windowedHeight_ = request.height;
    fullscreen_ = false;
    if (request.fullscreen) SetFullscreen(true);
    UpdateWindowSize();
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

  // Full screen is the desktop's own mode: a borderless window over the
  // whole display with the frame scaled into it. The monitor is never
  // switched, so no renderer can show a picture the monitor has no mode
  // for, and it works the same with or without a window manager (one that
  // is asked for full screen may ignore the request; none is needed here).
  void SetFullscreen(bool on) override {
    if (!window_ || on == fullscreen_) return;
    fullscreen_ = on;
    if (on) {
      int display = SDL_GetWindowDisplayIndex(window_);
      SDL_Rect bounds{};
      if (display < 0 || SDL_GetDisplayBounds(display, &bounds) != 0) {
        display = 0;
        SDL_GetDisplayBounds(0, &bounds);
      }
      SDL_SetWindowResizable(window_, SDL_FALSE);
      SDL_SetWindowBordered(window_, SDL_FALSE);
      SDL_SetWindowPosition(window_, bounds.x, bounds.y);
      SDL_SetWindowSize(window_, bounds.w, bounds.h);
      SDL_RaiseWindow(window_);
      Display().windowWidth = bounds.w;
      Display().windowHeight = bounds.h;
    } else {
      SDL_SetWindowBordered(window_, SDL_TRUE);
      SDL_SetWindowResizable(window_, SDL_TRUE);
      SDL_SetWindowSize(window_, windowedWidth_, windowedHeight_);
      SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED,
                            SDL_WINDOWPOS_CENTERED);
      Display().windowWidth = windowedWidth_;
      Display().windowHeight = windowedHeight_;
    }
  }

  void ResizeWindow(int width, int height) override {
    if (!window_) return;
    windowedWidth_ = width;
    windowedHeight_ = height;
    if (fullscreen_) return;  // the size to come back to
    SDL_SetWindowSize(window_, width, height);
    // The window system confirms the size later (SIZE_CHANGED); until then
    // the frame is laid out for the size asked for.
    Display().windowWidth = width;
    Display().windowHeight = height;
  }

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
    if (!window_) return;
    // Frame pixels to window pixels, through the letterbox.
    const DisplayState& d = Display();
    const DisplayState::Area area = d.Viewport();
    float x = realX, y = realY;
    if (area.w > 0 && area.h > 0 && d.realWidth > 0 && d.realHeight > 0) {
      x = area.x + realX * area.w / d.realWidth;
      y = area.y + realY * area.h / d.realHeight;
    }
    SDL_WarpMouseInWindow(window_, static_cast<int>(std::lround(x)),
                          static_cast<int>(std::lround(y)));
  }

  void SetCursorVisible(bool visible) override {
    SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
  }

  void PointAtWindow(float windowX, float windowY) override {
    // Placed now, so a click in the same moment lands there; the motion
    // event the warp brings maps to the same place.
    SetPointerWindow(windowX, windowY);
    if (window_)
      SDL_WarpMouseInWindow(window_, static_cast<int>(std::lround(windowX)),
                            static_cast<int>(std::lround(windowY)));
  }

  // Script pads are SDL virtual devices: they are found, mapped, read and
  // lost exactly as a pad on a cable is.
  void AttachScriptPad(const std::string& name) override {
    if (!joystickStarted_) return;
    SDL_VirtualJoystickDesc desc;
    SDL_zero(desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = kPadAxisCount;
    desc.nbuttons = kPadButtonCount;
    desc.axis_mask = (1u << kPadAxisCount) - 1;
    desc.button_mask = (1u << kPadButtonCount) - 1;
    desc.name = name.c_str();
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    if (index < 0) {
      PostDeviceNotice(std::string("Could not add a pad: ") + SDL_GetError());
      return;
    }
    OpenDevice(index, true);
  }

  void SetScriptPadButton(int port, int button, bool down) override {
    if (SDL_Joystick* j = VirtualAt(port))
      SDL_JoystickSetVirtualButton(j, button, down ? 1 : 0);
  }

  void SetScriptPadAxis(int port, int axis, float value) override {
    if (SDL_Joystick* j = VirtualAt(port))
      SDL_JoystickSetVirtualAxis(
          j, axis, static_cast<Sint16>(std::lround(value * 32767.0f)));
  }

  void DetachScriptPad(int port) override {
    SDL_Joystick* j = VirtualAt(port);
    if (!j) return;
    const SDL_JoystickID id = SDL_JoystickInstanceID(j);
    const int index = DeviceIndexOf(id);
    LoseDevice(port);
    if (index >= 0) SDL_JoystickDetachVirtual(index);
  }

  int AddPadMappings(const std::string& path) override {
    if (!joystickStarted_) return -1;
    const int added = SDL_GameControllerAddMappingsFromFile(path.c_str());
    if (added > 0) {
      // Devices opened before their mapping was known become pads now.
      for (int port = 0; port < kMaxJoyPorts; ++port) {
        Device& device = devices_[static_cast<size_t>(port)];
        if (!device.joystick || device.controller) continue;
        const int index = DeviceIndexOf(device.id);
        if (index < 0 || !SDL_IsGameController(index)) continue;
        device.controller = SDL_GameControllerOpen(index);
        if (device.controller)
          Input().joysticks[static_cast<size_t>(port)].isPad = true;
      }
    }
    return added;
  }

  // The layout's name of the key at that place: SDL knows the keyboard
  // map, so the name follows the layout the player has now.
  std::string LayoutKeyName(int key) override {
    if (key <= 0 || key >= kKeyCount) return "";
    const SDL_Scancode scancode = ScancodeOfVirtualKey(key);
    if (scancode == SDL_SCANCODE_UNKNOWN) return "";
    const SDL_Keycode code = SDL_GetKeyFromScancode(scancode);
    // Only keys that type a character have a layout name of their own.
    if ((code & SDLK_SCANCODE_MASK) != 0 || code < 33 || code == 127 ||
        code > 255)
      return "";
    int c = static_cast<int>(code);
    if (c >= 'a' && c <= 'z') c -= 'a' - 'A';
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) c -= 0x20;  // Latin-1 capitals
    const std::string name(1, static_cast<char>(c));
    const char* usual = VirtualKeyName(key);
    return usual && name == usual ? "" : name;
  }

 private:
  // A device on a port: always its joystick; its controller as well when the
  // game-controller mappings know it (the controller then owns the
  // joystick).
  struct Device {
    SDL_Joystick* joystick = nullptr;
    SDL_GameController* controller = nullptr;
    SDL_JoystickID id = -1;
    bool isVirtual = false;
  };

  void UpdateWindowSize() {
    if (!window_) return;
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(window_, &w, &h);
    if (w > 0 && h > 0) {
      Display().windowWidth = w;
      Display().windowHeight = h;
    }
  }

  void Handle(const SDL_Event& e) {
    InputState& in = Input();
    switch (e.type) {
      case SDL_QUIT:
        RequestTerminate();
        break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_CLOSE:
            RequestTerminate();
            break;
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            UpdateWindowSize();
            // A window the player resized keeps that size when full
            // screen is left again.
            if (!fullscreen_) {
              windowedWidth_ = Display().windowWidth;
              windowedHeight_ = Display().windowHeight;
            }
            break;
          case SDL_WINDOWEVENT_FOCUS_LOST:
            SetWindowFocus(false);
            break;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
            SetWindowFocus(true);
            break;
          case SDL_WINDOWEVENT_MINIMIZED:
          case SDL_WINDOWEVENT_HIDDEN:
            Display().minimised = true;
            break;
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_MAXIMIZED:
          case SDL_WINDOWEVENT_SHOWN:
          case SDL_WINDOWEVENT_EXPOSED:
            Display().minimised = false;
            break;
          default:
            break;
        }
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
        SetPointerWindow(static_cast<float>(e.motion.x),
                         static_cast<float>(e.motion.y));
        break;
      case SDL_MOUSEBUTTONDOWN:
        SetPointerWindow(static_cast<float>(e.button.x),
                         static_cast<float>(e.button.y));
        PressMouseButton(MouseButtonNumber(e.button.button));
        break;
      case SDL_MOUSEBUTTONUP:
        ReleaseMouseButton(MouseButtonNumber(e.button.button));
        break;
      case SDL_JOYDEVICEADDED:
        if (!in.scriptedJoysticks) OpenDevice(e.jdevice.which, true);
        break;
      case SDL_JOYDEVICEREMOVED:
        if (!in.scriptedJoysticks) {
          const int port = PortOf(e.jdevice.which);
          if (port >= 0) LoseDevice(port);
        }
        break;
      default:
        break;
    }
  }

  // The devices present at start take ports 1.. in SDL's order; the ones
  // plugged in later take the next free port.
  void OpenJoysticks() {
    const int available = SDL_NumJoysticks();
    for (int i = 0; i < available; ++i) OpenDevice(i, false);
    ReadJoysticks();
  }

  // Opens SDL's device `index` on the next free port; returns the port, or
  // -1 when it is open already or no port is free.
  int OpenDevice(int index, bool announce) {
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(index);
    if (id < 0 || PortOf(id) >= 0) return -1;
    const int port = FreeJoystickPort();
    if (port < 0) return -1;
    Device device;
    device.id = id;
    device.isVirtual = SDL_JoystickIsVirtual(index) == SDL_TRUE;
    if (SDL_IsGameController(index)) {
      device.controller = SDL_GameControllerOpen(index);
      if (device.controller)
        device.joystick = SDL_GameControllerGetJoystick(device.controller);
    }
    if (!device.joystick) device.joystick = SDL_JoystickOpen(index);
    if (!device.joystick) {
      if (device.controller) SDL_GameControllerClose(device.controller);
      return -1;
    }
    devices_[static_cast<size_t>(port)] = device;
    InputState& in = Input();
    JoystickState& state = in.joysticks[static_cast<size_t>(port)];
    state = JoystickState{};
    const char* name = SDL_JoystickName(device.joystick);
    state.name = name ? name : "Joystick";
    state.buttonCount =
        std::clamp(SDL_JoystickNumButtons(device.joystick), 0, 32);
    state.isPad = device.controller != nullptr;
    if (in.joystickCount < port + 1) in.joystickCount = port + 1;
    if (announce)
      PostDeviceNotice("Joystick " + std::to_string(port + 1) +
                       " plugged in: " + state.name);
    return port;
  }

  void CloseDevice(int port) {
    Device& device = devices_[static_cast<size_t>(port)];
    if (device.controller)
      SDL_GameControllerClose(device.controller);
    else if (device.joystick)
      SDL_JoystickClose(device.joystick);
    device = Device{};
  }

  // The device on `port` went away: its port is emptied and everything it
  // held let go, so no direction or button stays held.
  void LoseDevice(int port) {
    const std::string name = Input().joysticks[static_cast<size_t>(port)].name;
    CloseDevice(port);
    ReleaseJoystickPort(port);
    PostDeviceNotice("Joystick " + std::to_string(port + 1) +
                     " unplugged: " + name);
  }

  int PortOf(SDL_JoystickID id) const {
    for (int port = 0; port < kMaxJoyPorts; ++port)
      if (devices_[static_cast<size_t>(port)].joystick &&
          devices_[static_cast<size_t>(port)].id == id)
        return port;
    return -1;
  }

  static int DeviceIndexOf(SDL_JoystickID id) {
    const int count = SDL_NumJoysticks();
    for (int i = 0; i < count; ++i)
      if (SDL_JoystickGetDeviceInstanceID(i) == id) return i;
    return -1;
  }

  SDL_Joystick* VirtualAt(int port) const {
    if (port < 0 || port >= kMaxJoyPorts) return nullptr;
    const Device& device = devices_[static_cast<size_t>(port)];
    return device.isVirtual ? device.joystick : nullptr;
  }

  void ReadJoysticks() {
    InputState& in = Input();
    if (in.joystickCount == 0) return;
    SDL_JoystickUpdate();
    for (int port = 0; port < in.joystickCount; ++port) {
      const Device& device = devices_[static_cast<size_t>(port)];
      SDL_Joystick* j = device.joystick;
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
      if (!device.controller) continue;
      SDL_GameController* pad = device.controller;
      for (int b = 0; b < kPadButtonCount; ++b)
        SetPadButton(port, b,
                     SDL_GameControllerGetButton(
                         pad, static_cast<SDL_GameControllerButton>(b)) != 0);
      for (int a = 0; a < kPadAxisCount; ++a)
        state.padAxes[static_cast<size_t>(a)] =
            AxisValue(SDL_GameControllerGetAxis(
                pad, static_cast<SDL_GameControllerAxis>(a)));
    }
  }

  static SDL_Scancode ScancodeOfVirtualKey(int key) {
    static const std::array<SDL_Scancode, kKeyCount> table = [] {
      std::array<SDL_Scancode, kKeyCount> t{};
      for (int sc = SDL_NUM_SCANCODES - 1; sc > 0; --sc) {
        const int vk = VirtualKeyFromScancode(static_cast<SDL_Scancode>(sc));
        if (vk > 0 && vk < kKeyCount)
          t[static_cast<size_t>(vk)] = static_cast<SDL_Scancode>(sc);
      }
      return t;
    }();
    return table[static_cast<size_t>(key)];
  }

  bool started_ = false;
  bool joystickStarted_ = false;
  SDL_Window* window_ = nullptr;
  int windowedWidth_ = 0, windowedHeight_ = 0;  // to leave full screen at
  bool fullscreen_ = false;
  std::array<Device, kMaxJoyPorts> devices_{};
  std::vector<GraphicsMode> modes_;
};
}  // namespace

std::unique_ptr<RuntimePlatform> CreateSdlPlatform(std::string& error) {
  auto platform = std::make_unique<SdlPlatform>();
  if (!platform->Start(error)) return nullptr;
  return platform;
}

}  // namespace media
