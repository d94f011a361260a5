// media.h - the media layer's public face.
//
// Owns: the window, drawing (three renderers behind one batch), images,
// fonts, sounds and channels, input polling, the clock, randomness, text
// files and folders, and the small string helpers the rest of the program
// uses. Everything else in the program touches SDL, OpenGL, OpenAL,
// FreeType and libpng only through these functions.
//
// Conventions:
//   - Objects are held by the program as int handles, 0 = none. A handle of
//     the wrong kind resolves to "no object"; every call tolerates 0.
//   - Positions are logical pixels (SetVirtualResolution), y grows down,
//     rotation is in degrees clockwise on screen.
//   - Strings are 8-bit std::string; string positions are 1-based.
//   - Time and randomness for game rules come only from Millisecs, Delay,
//     Rand, Rnd and SeedRnd, so a headless run with its virtual clock is
//     reproducible frame for frame.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// ---------------------------------------------------------------------------
// Start-up and run-time options
// ---------------------------------------------------------------------------

struct MediaOptions {
  bool headless = false;
  std::string rootDir;     // --root: the start directory ("" = cwd)
  std::string scriptPath;  // --script: headless/windowed input script
  std::string fixedNow;    // --now "DD Mon YYYY HH:MM:SS" ("" = real time)
  int64_t maxMs = -1;      // --max-ms: stop with exit code 3 past this
  bool noSound = false;    // --nosound: every sound driver plays silent
  // Without --root: look for the folder holding "Files/" (the current
  // folder, then beside, above and in the installed data folder of the
  // executable) and stop with exit code 1 when there is none. Set by
  // ParseMediaOptions; tests that build options themselves stay put.
  bool findStartDir = false;
};

// Parses the media layer's own command-line options out of argv (leaving the
// rest for the caller in `rest`). Returns false and fills `error` on a bad
// option value.
bool ParseMediaOptions(int argc, char** argv, MediaOptions& out,
                       std::vector<std::string>& rest, std::string& error);

// Initialises the platform (SDL or headless), the clock, the script and the
// audio driver list. Call once, first.
bool MediaInit(const MediaOptions& options);
void MediaShutdown();
bool MediaIsHeadless();
// Ends the process after MediaShutdown (flushes the script's pending shots).
[[noreturn]] void MediaExit(int code);
// True once SIGTERM, SIGINT or SIGHUP has asked the program to end. Such a
// signal also arrives as the window's close request (AppTerminate); screens
// that would wait for a key read this to end at once instead.
bool QuitFromSignal();

// ---------------------------------------------------------------------------
// Display and presentation
// ---------------------------------------------------------------------------

// Renderer names as the settings use them.
inline constexpr const char* kDriverOpenGL = "OpenGL";
inline constexpr const char* kDriverDirectX9 = "DirectX 9";  // SDL renderer
inline constexpr const char* kDriverDirectX7 = "DirectX 7";  // software

void SetGraphicsDriver(const std::string& driver);
std::string GraphicsDriver();  // the name selected
struct GraphicsMode {
  int width = 0, height = 0, depth = 0, hertz = 0;
};
int CountGraphicsModes();
GraphicsMode GetGraphicsMode(int index);  // 0-based, in the driver's order
bool GraphicsModeExists(int width, int height, int depth, int hertz);
// depth 0 = window, else full screen. hertz != 0 paces Flip(-1).
bool OpenGraphics(int width, int height, int depth, int hertz, int flags);
void CloseGraphics();
bool GraphicsIsOpen();
void SetVirtualResolution(float width, float height);
void Cls();
void Flip(int sync);
// Hands the drawing queued so far to the renderer and lets it start, so the
// work overlaps whatever the program does next (the frame routine calls it
// before it waits out the frame). Flip and the grabs flush on their own.
void FlushGraphics();
void SetAppTitle(const std::string& title);
// The window around the frame. The frame keeps the size OpenGraphics gave
// it and is shown scaled into the window, aspect kept, with black bars.
// Full screen is the desktop's own mode (the monitor's mode never changes);
// SetFullscreen switches the open window in place, renderer and all.
void SetFullscreen(bool on);
bool IsFullscreen();
void ResizeWindow(int width, int height);  // as the player dragging it
int WindowWidth();                         // pixels of the window
int WindowHeight();
// The window as last presented (frame and bars), for tests and the harness.
struct Pixmap;
Pixmap GrabWindowPixmap();

// ---------------------------------------------------------------------------
// Drawing state and primitives
// ---------------------------------------------------------------------------

enum BlendMode : int {
  kBlendMask = 1,   // no blending; alpha < 0.5 not drawn
  kBlendSolid = 2,  // replace
  kBlendAlpha = 3,  // src*a + dst*(1-a)
  kBlendLight = 4,  // additive: src*a + dst
  kBlendShade = 5,  // dst * src colour
};

void SetColor(int r, int g, int b);
void GetColor(int& r, int& g, int& b);
void SetAlpha(float alpha);
float GetAlpha();
void SetBlend(int mode);
int GetBlend();
void SetScale(float sx, float sy);
void GetScale(float& sx, float& sy);
void SetRotation(float degrees);
float GetRotation();

void DrawRect(float x, float y, float w, float h);
void DrawLine(float x1, float y1, float x2, float y2);
void DrawImage(int image, float x, float y, int frame);
void DrawImageRect(int image, float x, float y, float w, float h, float sx,
                   float sy, float sw, float sh, float hx, float hy, int frame);
void DrawText(const std::string& text, float x, float y);

// ---------------------------------------------------------------------------
// Images
// ---------------------------------------------------------------------------

enum ImageFlags : int {
  kImageMasked = 1,
  kImageFiltered = 2,
  kImageMipmapped = 4,
  kImageDynamic = 8,
};

// A block of RGBA8 pixels (row-major, 4 bytes a pixel, r g b a).
struct Pixmap {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
  bool empty() const { return width <= 0 || height <= 0; }
};

int LoadImage(const std::string& path, int flags = -1);  // -1 = default (3)
int LoadCellImage(const std::string& path, int cellWidth, int cellHeight,
                  int firstCell, int cellCount, int flags = -1);
void AutoMidHandle(int on);
void SetImageHandle(int image, float x, float y);
int ImageWidth(int image);
int ImageHeight(int image);
int ImageFrames(int image);
int CreateImage(int width, int height, int frames, int flags);
void GrabImage(int image, int x, int y, int frame);
Pixmap GrabPixmap(int x, int y, int w, int h);  // real display pixels
bool SavePixmapPNG(const Pixmap& pixmap, const std::string& path,
                   int compression);
bool LoadPixmapPNG(const std::string& path, Pixmap& out);  // for tests, tools
void FreeImage(int image);

// ---------------------------------------------------------------------------
// Fonts
// ---------------------------------------------------------------------------

int LoadImageFont(const std::string& path, int sizePixels, int style);
// Why the last LoadImageFont returned 0 (unreadable, or a face whose letters
// would cost too much time or memory); "" after a font loaded.
std::string FontLoadProblem();
void SetImageFont(int font);
// Drops a font (its handle then resolves to none).
void FreeImageFont(int font);
int GetImageFont();
int TextWidth(const std::string& text);
int TextHeight();

// ---------------------------------------------------------------------------
// Sound
// ---------------------------------------------------------------------------

std::vector<std::string> AudioDrivers();
bool AudioDriverExists(const std::string& name);
bool SetAudioDriver(const std::string& name);
std::string AudioDriverName();  // the driver in use ("" before any)
bool EnableOpenAL();

int LoadSound(const std::string& path, int flags);
int SoundLengthMs(int sound);
// Drops a sound; channels already playing it play on to the end.
void FreeSound(int sound);
int AllocChannel();
int CueSound(int sound, int channel = 0);
void ResumeChannel(int channel);
void StopChannel(int channel);
// Stops a channel if it still sounds and drops it (the handle then resolves
// to none). Channels are otherwise kept until freed.
void FreeChannel(int channel);
bool ChannelPlaying(int channel);
void SetChannelVolume(int channel, float volume);
void SetChannelPan(int channel, float pan);
void SetChannelRate(int channel, float rate);

// What a channel was last told, for tests and the silent driver's log.
struct ChannelEvent {
  int64_t ms = 0;  // Millisecs at the event
  int channel = 0;
  int sound = 0;
  float volume = 1, pan = 0, rate = 1;
};
// Every ResumeChannel that started a cued sound since the last call.
std::vector<ChannelEvent> TakeChannelLog();

// ---------------------------------------------------------------------------
// Input
// ---------------------------------------------------------------------------

// Key codes are Windows virtual-key numbers (see keycodes.h), 256 tracked.
bool KeyDown(int key);
int KeyHit(int key);
bool MouseDown(int button);  // 1 left, 2 right, 3 middle
int MouseHit(int button);
float MouseX();
float MouseY();
void MoveMouse(float x, float y);
void HideMouse();
void ShowMouse();
int GetChar();
void FlushKeys();
bool AppTerminate();
void PollInput();  // pumps the window's queue; the calls above also do

inline constexpr int kMaxJoyPorts = 4;
enum JoyAxis : int {  // JoystickAxis index
  kJoyX = 0,
  kJoyY,
  kJoyZ,
  kJoyU,
  kJoyV,
  kJoyR,
  kJoyHat,
};
// Pads the game-controller mappings know (SDL's own list, a
// gamecontrollerdb.txt added with AddPadMappings, SDL_GAMECONTROLLERCONFIG)
// are also read by their standard layout. Ports are shared with the raw
// joystick functions: a pad plugged in later takes the next free port, and
// one unplugged leaves its port empty with nothing held.
enum PadButton : int {
  kPadSouth = 0,
  kPadEast,
  kPadWest,
  kPadNorth,
  kPadBack,
  kPadGuide,
  kPadStart,
  kPadLeftStick,
  kPadRightStick,
  kPadLeftShoulder,
  kPadRightShoulder,
  kPadDpadUp,
  kPadDpadDown,
  kPadDpadLeft,
  kPadDpadRight,
  kPadButtonCount
};
enum PadAxis : int {
  kPadLeftX = 0,
  kPadLeftY,
  kPadRightX,
  kPadRightY,
  kPadLeftTrigger,
  kPadRightTrigger,
  kPadAxisCount
};
bool PadPresent(int port);
bool PadButtonDown(int button, int port);
float PadAxisValue(int axis, int port);  // sticks -1..1, triggers 0..1
// Adds the mappings of a gamecontrollerdb.txt; the number added, or -1.
int AddPadMappings(const std::string& path);
// "Joystick 2 plugged in: NAME" and the like, since the last call.
std::vector<std::string> TakeDeviceNotices();
// Alt+Enter presses since the last call (the Return of one is not a key
// press).
int TakeFullscreenToggles();
// True once after the window lost the focus.
bool TakeFocusLost();
bool WindowHasFocus();
// The name of the key at the place of `key` (a keycodes.h code, which
// names places on a US board) on the player's keyboard layout, or "" when
// the layout names it as the code does.
std::string LayoutKeyName(int key);

int CountJoysticks();  // ports 0..count-1 may hold a device
bool JoystickPresent(int port);
std::string JoystickName(int port);       // port 0-based
int JoystickButtons(int port);            // bit mask of buttons present
bool JoystickDown(int button, int port);  // button 0-based
// Axes -1..1; kJoyHat gives -1 centred, else 0..1 as a fraction of a turn
// clockwise from up.
float JoystickAxis(int axis, int port);

// ---------------------------------------------------------------------------
// Time and randomness
// ---------------------------------------------------------------------------

int Millisecs();  // wraps at 32 bits; the headless clock starts at 0
void Delay(int ms);
// Whether frame rates measured since the previous call reflect the machine.
// Always on the desktop; false in a web page whose timer is coarser than a
// millisecond or that was hidden meanwhile (browsers slow a hidden page's
// timers to a crawl).
bool FrameTimingReliable();
// Sleeps until Millisecs() reaches `ms` (on the wrapping clock; returns at
// once when it already has): one sleep that ends on that very tick, where
// Delay(1) steps would wake up to a millisecond after it. Polls input and
// runs the script's due events as Delay does.
void DelayUntil(int ms);
std::string CurrentDate();  // "%d %b %Y"
std::string CurrentTime();  // "%H:%M:%S"
// A seeded generator of its own. The program's generator (SeedRnd, Rand,
// Rnd) is one; the game rules hold another, so that nothing outside a game
// (pause menu, music, engine test) can change that game's course. The same
// seed gives the same numbers from either.
class RandomStream {
 public:
  RandomStream();
  void Seed(int seed);
  int SeedValue() const { return seed_; }
  // Where the stream stands: equal only when the same numbers come next.
  uint64_t Position() const { return counter_; }
  int Rand(int a, int b);          // integer in [a, b], either order
  double Rnd(double a, double b);  // a + (b - a) * [0, 1)

 private:
  uint64_t Next64();
  uint64_t Below(uint64_t span);
  int seed_ = 0;
  uint64_t counter_ = 0;
};

// The program's generator.
void SeedRnd(int seed);
int RndSeed();
int Rand(int a, int b);
double Rnd(double a, double b);
double Sin(double degrees);
double Cos(double degrees);

// ---------------------------------------------------------------------------
// Files and folders
// ---------------------------------------------------------------------------

int ReadFile(const std::string& path);   // stream handle, 0 on failure
int WriteFile(const std::string& path);  // truncates
std::string ReadLine(int stream);        // strips CR LF / LF
void WriteLine(int stream, const std::string& line);  // appends CR LF
bool Eof(int stream);
void CloseStream(int stream);
int FileType(const std::string& path);  // 0 none, 1 file, 2 folder
bool ChangeDir(const std::string& path);
std::string CurrentDir();
bool MakeDir(const std::string& path);     // one level; false if it failed
bool DeleteFile(const std::string& path);  // a file, not a folder
// Writes `bytes` to a temporary file beside `path`, flushes it and renames it
// over `path`. The old file stays whole when anything fails.
bool WriteFileAtomic(const std::string& path, const std::string& bytes);
// The file's bytes exactly as stored, at most `maxBytes` of them; false
// (and `bytes` empty) when it cannot be opened or a read fails.
bool ReadFileBytes(const std::string& path, std::string& bytes,
                   size_t maxBytes = static_cast<size_t>(-1));
// Replaces `path` under an exclusive lock on its folder: reads what is
// there now (`current`, empty when `exists` is false), asks `update` for the
// new contents and writes them as WriteFileAtomic does. Other copies of the
// program updating the same file wait for the lock, so none of their
// changes is lost. `update` returning false leaves the file as it is.
bool UpdateFileAtomic(
    const std::string& path, size_t maxBytes,
    const std::function<bool(const std::string& current, bool exists,
                             std::string& replacement)>& update);
// Why the last failed WriteFileAtomic / UpdateFileAtomic failed, as text
// ("Permission denied", "Is a directory", ...).
std::string LastFileError();

// Where the files live. Reads and writes of every function above, of the
// log and of screenshots go through WritablePath / the same lookup, so the
// rest of the program names files relative to its current folder only.
struct FileFolders {
  std::string dataTree;    // the "Files/" folder in use ("" = none)
  std::string userFolder;  // takes the writes when set (read-only data)
};
FileFolders CurrentFileFolders();
// The place a file about to be written really goes: with a user folder, a
// path inside the data tree moves to the same place under the user folder
// (whose folders are made on the way); any other path stays as it is.
std::string WritablePath(const std::string& path);
// As ReadFileBytes, from byte `offset` on (empty past the end).
bool ReadFileBytesAt(const std::string& path, uint64_t offset,
                     std::string& bytes, size_t maxBytes);
// The file's size in bytes, -1 when it is not a readable file.
int64_t FileSize(const std::string& path);
// Copies `from` to `to` through a temporary file, as WriteFileAtomic does.
bool CopyFileAtomic(const std::string& from, const std::string& to);
// Removes what an interrupted WriteFileAtomic left in `folder`: files named
// `<name>.XXXXXX` (six letters or digits) for a `name` the program writes
// there, i.e. one of `names`, or starting with one of `prefixes`. Returns the
// names removed.
std::vector<std::string> RemoveLeftoverTemporaries(
    const std::string& folder, const std::vector<std::string>& names,
    const std::vector<std::string>& prefixes = {});

// ---------------------------------------------------------------------------
// Strings (1-based positions)
// ---------------------------------------------------------------------------

std::string Mid(const std::string& text, int start, int length = -1);
int Instr(const std::string& text, const std::string& part, int start = 1);
std::string Left(const std::string& text, int n);
std::string Right(const std::string& text, int n);
std::string Replace(const std::string& text, const std::string& from,
                    const std::string& to);
std::string Trim(const std::string& text);
std::string Upper(const std::string& text);
std::string Lower(const std::string& text);
std::string Str(int64_t value);
// Float to text the way the program prints floats (shortest round trip).
std::string StrF(double value);
// The shortest text that reads back as the same float, in plain or
// scientific form, whichever is shorter ("0.5295", "-0", "1e+20", "inf").
std::string ShortestFloat(float value);
int64_t ToInt(const std::string& text);  // sign, digits, %binary, $hex
// The text without a UTF-8 byte-order mark at its very start (some editors
// write one); anything else is left as it is.
std::string_view SkipUtf8Bom(std::string_view text);
double ToFloat(const std::string& text);
// Reads [-]digits[.digits][e[+-]digits] from the start of [begin, end): no
// "+", spaces, "inf", "nan" or hexadecimal. Returns where the number ends
// (begin when there is none). A value too large or too small for a double
// leaves `value` unchanged and sets `outOfRange`.
const char* ParseDecimal(const char* begin, const char* end, double& value,
                         bool& outOfRange);

// ---------------------------------------------------------------------------
// Memory statistics (diagnostic figures only)
// ---------------------------------------------------------------------------

int64_t CollectGarbage();
int64_t MemoryInUse();

// ---------------------------------------------------------------------------
// Test harness hooks
// ---------------------------------------------------------------------------

// Writes `Name=value` lines for a dump. Subsystems register a source; the
// harness calls them in registration order.
class DumpWriter {
 public:
  void Value(const std::string& name, int64_t v);
  void Value(const std::string& name, double v);
  void Value(const std::string& name, const std::string& v);
  void Raw(const std::string& line);
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};
using DumpSource = std::function<void(DumpWriter&)>;
void RegisterDumpSource(const std::string& name, DumpSource source);
std::string BuildDump();  // all sources, in order

// Counts EndFrame calls for the script's f<n> events.
void NotifyFrameEnded();
int64_t FramesEnded();
