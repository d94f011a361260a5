// log.h - the start-up log "Debug.txt".
//
// Owns: the open log stream. Lines are plain, sub-steps indented with one
// tab, CR LF line ends, no time stamps.
// Needs: media files.
#pragma once
#include <string>

// Creates (truncates) the log in the current folder and holds it open.
void OpenLog(const std::string& path = "Debug.txt");
// Writes one line (nothing when no log is open).
void LogLine(const std::string& line);
void CloseLog();
