// command_line.cpp - the program's own command-line options.
//
// Owns: parsing what the media layer leaves of the command line.
// Needs: app/shell_state.h.
#include "app/command_line.h"

#include <charconv>

namespace {

// A whole decimal int, nothing before or after it.
bool ParseWholeInt(const std::string& text, int& out) {
  // An empty part, as in "tune:" or "tune::100", is refused here.
  if (text.empty()) return false;
  const char* const end = text.data() + text.size();
  // from_chars takes a leading minus but no plus sign or spaces, and reports a value too large for
  // int as an error; "12x" stops at the x, so stop differs from end and the text is refused.
  const auto [stop, error] = std::from_chars(text.data(), end, out);
  return error == std::errc{} && stop == end;
}

// Splits NAME[:SEED[:NOTEMS]]: "tune:7:120" gives name "tune", seed 7 and 120 ms; plain "tune"
// keeps seed -1 and 250 ms.
bool ParsePlaySong(const std::string& value, ShellState& state,
                   std::string& error) {
  const std::size_t firstColon = value.find(':');
  // With no colon, npos makes substr take the whole value as the name.
  const std::string name = value.substr(0, firstColon);
  int seed = -1;  // -1: seeded from the clock
  int noteMs = 250;
  if (firstColon != std::string::npos) {
    const std::string rest = value.substr(firstColon + 1);
    const std::size_t secondColon = rest.find(':');
    // Without a second colon the whole rest is the seed; any int is taken, negatives included.
    if (!ParseWholeInt(rest.substr(0, secondColon), seed)) {
      error = "--play-song: the seed must be a whole number";
      return false;
    }
    // "tune:1:0" and "tune:1:-5" are refused because the note length must be above zero.
    if (secondColon != std::string::npos &&
        (!ParseWholeInt(rest.substr(secondColon + 1), noteMs) || noteMs <= 0)) {
      error = "--play-song: the note length must be a positive number of ms";
      return false;
    }
  }
  // The name is checked after the numbers, so ":5" fails here with an empty name. A '/' or ".."
  // would point outside one file name.
  if (name.empty() || name.find('/') != std::string::npos || name == "..") {
    error = "--play-song needs a song name (a file name under music/)";
    return false;
  }
  // `state` is written only after every check passes, so a refused value leaves it as it was.
  state.PlaySongRequested = true;
  state.PlaySongName = name;
  state.PlaySongSeed = seed;
  state.PlaySongNoteMs = noteMs;
  return true;
}

}  // namespace

#ifndef ZOZ_VERSION
#define ZOZ_VERSION "0"
#endif

std::string UsageText() {
  return "usage: zozdashmite [--headless] [--root DIR] [--script FILE] "
         "[--now \"DD Mon YYYY HH:MM:SS\"] [--max-ms N] "
         "[--play-song NAME[:SEED[:NOTEMS]]] [--fullscreen | --windowed] "
         "[--nosound] [--help] [--version] [--replay FILE]\n"
         "\n"
         "  --fullscreen, --windowed  full screen or a window for this run\n"
         "                            (the setup file keeps its own choice)\n"
         "  --nosound                 play without sound\n"
         "  --root DIR                start in DIR, the folder that holds\n"
         "                            Files/ (found on its own otherwise)\n"
         "  --play-song NAME[:SEED[:NOTEMS]]\n"
         "                            play a song from music/ under the\n"
         "                            title screen\n"
         "  --replay FILE             play a recorded game back (Space\n"
         "                            pauses, Right fast-forwards, Escape\n"
         "                            leaves); exit 0 as recorded, 4 if it\n"
         "                            diverged, 2 if the file is refused\n"
         "  --help, --version         print this text or the version\n"
         "\n"
         "Test harness:\n"
         "  --headless                no window and no sound device; a\n"
         "                            virtual clock\n"
         "  --script FILE             input at virtual times (see README)\n"
         "  --now \"DD Mon YYYY HH:MM:SS\"  a fixed date and time\n"
         "  --max-ms N                stop with exit code 3 after N ms\n"
         "\n"
         "Settings, scores, the log and screenshots are kept in Files/, or\n"
         "in $XDG_DATA_HOME/zozdashmite (~/.local/share/zozdashmite) when\n"
         "Files/ cannot be written.\n";
}

std::string VersionText() {
  return std::string("zozdashmite ") + ZOZ_VERSION + "\n";
}

// Options are read in order, and a repeated option overwrites the earlier one: "--windowed
// --fullscreen" ends as full screen. The first error stops parsing, but options before it have
// already set their fields.
bool ParseShellArguments(const std::vector<std::string>& arguments,
                         ShellState& state, std::string& error) {
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "--play-song") {
      if (i + 1 >= arguments.size()) {
        error = "--play-song needs a value";
        return false;
      }
      // The pre-increment consumes the value, so the loop never reads it as an option, even when
      // it starts with "--".
      if (!ParsePlaySong(arguments[++i], state, error)) return false;
    } else if (argument.rfind("--play-song=", 0) == 0) {
      // 12 is the length of "--play-song=".
      if (!ParsePlaySong(argument.substr(12), state, error)) return false;
    } else if (argument == "--help" || argument == "-h") {
      // Help only sets a flag; parsing goes on, so a later unknown argument still fails.
      state.HelpRequested = true;
    } else if (argument == "--version") {
      state.VersionRequested = true;
    } else if (argument == "--fullscreen") {
      state.WindowModeOverride = 1;
    } else if (argument == "--windowed") {
      state.WindowModeOverride = 0;
    } else if (argument == "--replay" || argument.rfind("--replay=", 0) == 0) {
      std::string value;
      if (argument == "--replay") {
        if (i + 1 >= arguments.size()) {
          error = "--replay needs a file";
          return false;
        }
        value = arguments[++i];
      } else {
        // 9 is the length of "--replay=".
        value = argument.substr(9);
      }
      // Both "--replay=" and an empty following argument end here.
      if (value.empty()) {
        error = "--replay needs a file";
        return false;
      }
      state.ReplayPath = value;
    } else {
      // Bare values, misspelt options and the media layer's own options all land here.
      error = "unknown argument: " + argument;
      return false;
    }
  }
  return true;
}
