// screenshot.cpp - F11: the current frame saved as a PNG file.
//
// Owns: SaveScreenshot, the file name rules and the write through a
// temporary file, so an interrupted save never leaves half a picture under
// the real name.
// Needs: the media layer (grab, PNG writer, clock text, folders), LogLine,
// ShowMessage, the drawing helpers and `fw` (names, sizes, fonts).
#include "framework/screenshot.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "framework/draw.h"
#include "framework/frame.h"
#include "framework/log.h"
#include "framework/state.h"
#include "media/media.h"

namespace {

constexpr std::string_view kForbiddenCharacters = "#',`.\\/:|*?\"";
constexpr int kHighestCompression = 9;

// Writes the PNG under a temporary name in the same folder and renames it
// into place; the temporary file is removed when anything fails, and
// `why` says what went wrong. `path` is where the file really goes.
bool SavePngAtomic(const Pixmap& pixels, const std::string& path,
                   std::string& why) {
  if (pixels.empty()) {
    why = "nothing on screen to save";
    return false;
  }
  const std::string temporary = path + ".tmp";
  std::error_code error;
  errno = 0;
  if (!SavePixmapPNG(pixels, temporary, kHighestCompression)) {
    why =
        errno != 0 ? std::strerror(errno) : "the picture could not be written";
    std::filesystem::remove(temporary, error);
    return false;
  }
  std::filesystem::rename(temporary, path, error);
  if (error) {
    why = error.message();
    std::filesystem::remove(temporary, error);
    return false;
  }
  return true;
}

// Two shots in the same second would share a name; the later one gets a
// number instead of replacing the earlier picture.
std::string UnusedName(const std::string& fileName) {
  if (FileType(fileName) == 0) return fileName;
  const std::string stem = fileName.substr(0, fileName.size() - 4);
  for (int n = 2;; ++n) {
    const std::string candidate = stem + "_" + Str(n) + ".png";
    if (FileType(candidate) == 0) return candidate;
  }
}

void DrawSavingNotice() {
  ResetDrawState();
  const int cx = fw.ScreenWidth / 2;
  const int cy = fw.ScreenHeight / 2;
  SetImageFont(fw.CommonFonts[5]);
  DrawTextAligned(cx, cy - 30, "Saving Screenshot", 1, 1);
  SetImageFont(fw.CommonFonts[6]);
  DrawTextAligned(cx, cy + 30, "Sometimes, this takes a while!", 1, 1);
  Flip(-1);
}

}  // namespace

std::string SanitiseFileName(const std::string& text) {
  std::string clean;
  clean.reserve(text.size());
  for (const char ch : text) {
    if (kForbiddenCharacters.find(ch) == std::string_view::npos) {
      clean += ch;
    }
  }
  return clean;
}

std::string ScreenshotFileName(const std::string& date,
                               const std::string& time) {
  return SanitiseFileName(fw.GameName + " " + fw.GameSubtitle +
                          " (Screenshot_" + date + "_" + time + ")") +
         ".png";
}

void SaveScreenshot() {
  LogLine("");
  LogLine("\tScreenshot");
  // The pictures go beside the game folder; coming back to the folder we
  // left keeps later relative loads working even if ".." was missing.
  const std::string gameFolder = CurrentDir();
  ChangeDir("..");

  LogLine("\tGrabbing Screenshot");
  const Pixmap pixels = GrabPixmap(0, 0, fw.DisplayWidth, fw.DisplayHeight);
  DrawSavingNotice();

  const std::string fileName =
      UnusedName(ScreenshotFileName(CurrentDate(), CurrentTime()));
  LogLine("\tSaving Screenshot : " + fileName);
  const std::string target = WritablePath(fileName);
  std::string why;
  const bool saved = SavePngAtomic(pixels, target, why);
  LogLine("\tSaved Screenshot " + Str(saved ? 1 : 0));
  if (!saved) LogLine("\tCould not write " + target + " : " + why);
  LogLine("");

  ChangeDir(gameFolder);
  ShowMessage(
      saved ? "Saved Screenshot" : "Screenshot could not be saved: " + why, 1);
}
