// log.h - the start-up log "Debug.txt".
//
// Owns: the open log stream. Lines are plain, sub-steps indented with one
// tab, CR LF line ends, no time stamps. Each line is flushed as it is
// written, so the log survives a crash up to its last line.
// Needs: the C standard library's file streams.
#pragma once
#include <string>

// Creates (truncates) the log in the current folder and holds it open.
void OpenLog(const std::string& path = "Debug.txt");
// Writes one line (nothing when no log is open).
void LogLine(const std::string& line);
void CloseLog();
// For a load step's result: logs "\tFailed to load <file>" when `handle` is
// 0 and returns whether it was.
bool LogLoadFailure(int handle, const std::string& file);
