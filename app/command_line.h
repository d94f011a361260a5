// command_line.h - the program's own command-line options (the media
// layer takes its options out first).
#pragma once
#include <string>
#include <vector>

#include "app/shell_state.h"

// The usage text: printed by --help and on a bad command line.
std::string UsageText();
// "zozdashmite <version>", printed by --version.
std::string VersionText();
// Reads the shell's options (--play-song NAME[:SEED[:NOTEMS]], --help,
// --version, --fullscreen, --windowed, --replay FILE) into `state`. False,
// with `error` filled, for anything it does not understand.
bool ParseShellArguments(const std::vector<std::string>& arguments,
                         ShellState& state, std::string& error);
