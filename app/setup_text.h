// setup_text.h - the text of "Setup.ini", as pure functions over strings.
//
// Owns: reading the setup file's lines into settings and bindings, writing
// them back in the file's fixed layout, and the automatic audio-driver
// preference. Nothing here touches files, the log or `fw`, so the reader can
// be tested and fuzzed on its own.
// Needs: media/strings.cpp (ToInt).
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// More than this is never read from a setup file: a real one is well under
// a kilobyte, and a runaway file must not stall or exhaust the start-up.
inline constexpr std::size_t kSetupMaxBytes = 1 << 20;
inline constexpr int kSetupMaxLines = 4096;

using SettingsTable = std::array<int, 100>;
using BindingsTable = std::array<int, 101>;

struct SetupReadResult {
  bool namedDriver = false;           // an AudioDriver line was present
  std::vector<std::string> logLines;  // in the order the lines were read
};

// Applies the setup file's bytes to `settings` and `bindings`. Entries the
// file does not set keep their values. `driverNames` are the offered audio
// drivers, 0-based; Settings[14] becomes an index into them.
SetupReadResult ApplySetupText(std::string_view bytes,
                               const std::vector<std::string>& driverNames,
                               SettingsTable& settings,
                               BindingsTable& bindings);

// The exact bytes of the setup file for these values (CR LF line ends).
std::string BuildSetupText(const SettingsTable& settings,
                           const BindingsTable& bindings,
                           const std::vector<std::string>& driverNames);

// The driver to use when the setup file names none: the last "Direct..."
// name, else the first "OpenAL..." or "Free..." name, else 0.
int PreferredAudioDriver(const std::vector<std::string>& driverNames);
