// setup_text.cpp - reading and writing the text of "Setup.ini".
//
// Owns: the line rules of the setup file (see setup_text.h).
// Needs: media/strings.cpp (Trim, ToInt) and the setting indices of
// framework/state.h.
#include "app/setup_text.h"

#include <climits>
#include <cstdint>

#include "framework/state.h"
#include "media/media.h"

namespace {

std::string UpperAscii(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

// The first two fields of `text` around `separator`, each trimmed, after the
// whole text is trimmed; the second field ends at the next separator.
// False when the text holds no separator at all.
bool SplitTwo(std::string_view raw, char separator, std::string& first,
              std::string& second) {
  const std::string text = Trim(std::string(raw));
  const std::size_t at = text.find(separator);
  if (at == std::string::npos) return false;
  first = Trim(text.substr(0, at));
  std::string rest = text.substr(at + 1);
  const std::size_t next = rest.find(separator);
  if (next != std::string::npos) rest = rest.substr(0, next);
  second = Trim(rest);
  return true;
}

// Numbers in the file are taken as their absolute value; anything beyond
// the range of an int is held at its largest value.
int AbsoluteInt(std::string_view text) {
  const int64_t value = ToInt(std::string(text));
  if (value == INT64_MIN) return INT_MAX;
  const int64_t magnitude = value < 0 ? -value : value;
  return magnitude > INT_MAX ? INT_MAX : static_cast<int>(magnitude);
}

bool StartsWith(const std::string& upperName, std::string_view prefix) {
  return upperName.compare(0, prefix.size(), prefix) == 0;
}

void ApplySetupLine(std::string_view line,
                    const std::vector<std::string>& driverNames,
                    SettingsTable& settings, BindingsTable& bindings,
                    SetupReadResult& result) {
  std::string rawKey, value;
  // Section headers, blank lines and other lines without "=" carry nothing.
  if (!SplitTwo(line, '=', rawKey, value)) return;
  const std::string key = UpperAscii(rawKey);

  if (key == "AUDIODRIVER") {
    result.namedDriver = true;
    for (std::size_t i = 0; i < driverNames.size(); ++i) {
      if (driverNames[i] == value) settings[kAudioDriver] = static_cast<int>(i);
    }
  } else if (key == "FULLSCREEN") {
    const std::string upper = UpperAscii(value);
    if (upper == "TRUE" || upper == "ON") {
      settings[kFullscreen] = 1;
      result.logLines.push_back("\tSetting to Fullscreen");
    }
  } else if (key == "GFX ENGINE" || key == "GFXENGINE") {
    const std::string upper = UpperAscii(value);
    if (upper == "DX9") {
      settings[kGfxEngine] = 1;
      result.logLines.push_back("\tDirectX 9 Mode");
    } else if (upper == "DX7") {
      settings[kGfxEngine] = 2;
      result.logLines.push_back("\tDirectX 7 Mode");
    }
  } else if (key == "WIDTH") {
    settings[kWidth] = AbsoluteInt(value);
  } else if (key == "HEIGHT") {
    settings[kHeight] = AbsoluteInt(value);
  } else if (key == "ESS") {
    // The line's presence is the switch, whatever its value.
    settings[kEss] = 1;
    result.logLines.push_back("\tAssuming Emergency Slow System values.");
  } else if (key == "KEY") {
    std::string entryText, codeText;
    // "Key=entry,code"; without the comma the line is malformed.
    if (!SplitTwo(value, ',', entryText, codeText)) return;
    const int entry = AbsoluteInt(entryText);
    if (entry <= 99) bindings[entry] = AbsoluteInt(codeText);
  } else if (key == "MASTER") {
    settings[kMaster] = AbsoluteInt(value);
  } else if (key == "SOUND") {
    settings[kSound] = AbsoluteInt(value);
  } else if (key == "MUSIC") {
    settings[kMusic] = AbsoluteInt(value);
  }
}

}  // namespace

SetupReadResult ApplySetupText(std::string_view bytes,
                               const std::vector<std::string>& driverNames,
                               SettingsTable& settings,
                               BindingsTable& bindings) {
  SetupReadResult result;
  if (bytes.size() > kSetupMaxBytes) bytes = bytes.substr(0, kSetupMaxBytes);
  bytes = SkipUtf8Bom(bytes);

  // A line ends at LF, at a NUL byte or at the end of the text; CR bytes
  // are dropped wherever they are.
  std::string line;
  int linesRead = 0;
  std::size_t pos = 0;
  do {
    line.clear();
    while (pos < bytes.size() && bytes[pos] != '\n' && bytes[pos] != '\0') {
      if (bytes[pos] != '\r') line.push_back(bytes[pos]);
      ++pos;
    }
    if (pos < bytes.size()) ++pos;  // the line's end marker
    ApplySetupLine(line, driverNames, settings, bindings, result);
    ++linesRead;
  } while (pos < bytes.size() && linesRead < kSetupMaxLines);
  return result;
}

std::string BuildSetupText(const SettingsTable& settings,
                           const BindingsTable& bindings,
                           const std::vector<std::string>& driverNames) {
  std::string text;
  const auto line = [&text](const std::string& content) {
    text += content;
    text += "\r\n";
  };
  const int driver = settings[kAudioDriver];
  const std::string driverName =
      driver >= 0 && driver < static_cast<int>(driverNames.size())
          ? driverNames[driver]
          : "";
  const int engine = settings[kGfxEngine];

  line("[Graphics]");
  line(settings[kFullscreen] != 0 ? "Fullscreen = True" : "Fullscreen = False");
  line(engine == 1   ? "GFX Engine = DX9"
       : engine == 2 ? "GFX Engine = DX7"
                     : "GFX Engine = OpenGL");
  line("Width=" + std::to_string(settings[kWidth]));
  line("Height=" + std::to_string(settings[kHeight]));
  if (settings[kEss] == 1) {
    line(
        "ESS=1 ; This is a slow system, and things must run a wee bit slower "
        "for it.  Awww..");
  }
  line("");
  line("[Audio]");
  line("Master = " + std::to_string(settings[kMaster]));
  line("Sound = " + std::to_string(settings[kSound]));
  line("Music = " + std::to_string(settings[kMusic]));
  line("AudioDriver = " + driverName);
  for (const std::string& name : driverNames) line("; AudioDriver = " + name);
  line("");
  line("[Controls]");
  for (int i = 0; i <= 99; ++i) {
    if (bindings[i] > 0) {
      line("Key=" + std::to_string(i) + "," + std::to_string(bindings[i]));
    }
  }
  return text;
}

int PreferredAudioDriver(const std::vector<std::string>& driverNames) {
  int pick = -1;
  for (std::size_t i = 0; i < driverNames.size(); ++i) {
    const std::string upper = UpperAscii(driverNames[i]);
    const int index = static_cast<int>(i);
    if (StartsWith(upper, "OPENAL") && pick < 0) pick = index;
    if (StartsWith(upper, "FREE") && pick < 0) pick = index;
    // A "Direct..." driver beats every other; the last one listed wins.
    if (StartsWith(upper, "DIRECT")) pick = index;
  }
  return pick < 0 ? 0 : pick;
}
