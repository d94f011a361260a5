// setup.h - the setup file "Setup.ini" and the audio driver choice.
//
// Audio drivers: fw.AudioDriverNames holds the offered names 1-based
// (entry 0 empty), while Settings[kAudioDriver] counts from 0 (0 = the first
// offered driver, as the setup file's rules expect). Use AudioDriverNameAt
// and AudioDriverCount rather than indexing the list directly.
#pragma once
#include <string>
#include <vector>

// Reads Setup.ini from the current folder when it exists (defaults stand
// otherwise), logging as the start-up log describes. Remembers the folder,
// so later saves go back to the same file.
void LoadSetup();
// Writes Setup.ini (atomically) into the folder LoadSetup read it from, or
// into the current folder when LoadSetup has not run. A failure is logged
// with the file and the reason and shown on screen; the old file stays.
// A --fullscreen / --windowed choice is saved only once the player changes
// the window mode.
void SaveSetup();
// After LoadSetup: puts --fullscreen / --windowed in force for this run.
void ApplyWindowModeOverride();
// Names the data folder and, when writes go elsewhere, the user folder in
// the start-up log.
void LogFileFolders();
// Picks and starts the audio driver from Settings[kAudioDriver] and the
// names in fw.AudioDriverNames, logging the choice.
void ChooseAudioDriver();
// Resets the Settings and Bindings defaults of a fresh start.
void SetDefaultSettings();

// Fills fw.AudioDriverNames from the media layer's list.
void TakeAudioDriverNames();
// The offered driver names, 0-based, as Settings[kAudioDriver] counts them.
std::vector<std::string> AudioDriverList();
int AudioDriverCount();
// The name of the driver at a Settings[kAudioDriver] value ("" if none).
std::string AudioDriverNameAt(int index);
