// screenshot.h - F11: the current frame saved as a PNG file.
//
// Owns: the screenshot's file name and its atomic write beside the game
// folder, with a log entry and an on-screen message.
// Needs: the media layer, LogLine, ShowMessage, the drawing helpers, `fw`.
#pragma once
#include <string>

// Grabs the back buffer, shows a "Saving" notice while the file is written
// into the parent of the current (game) folder, and reports the result.
void SaveScreenshot();

// Deletes the characters a file name must not hold: # ' , ` . \ / : | * ? "
std::string SanitiseFileName(const std::string& text);

// The file name for a screenshot taken at `date` ("%d %b %Y") and `time`
// ("%H:%M:%S"): the game's name and subtitle, sanitised, plus ".png".
std::string ScreenshotFileName(const std::string& date,
                               const std::string& time);
