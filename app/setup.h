// setup.h - the setup file "Setup.ini" and the audio driver choice.
#pragma once
#include <string>

// Reads Setup.ini from the current folder when it exists (defaults stand
// otherwise), logging as the start-up log describes.
void LoadSetup();
// Writes Setup.ini in the current folder (atomically).
void SaveSetup();
// Picks and starts the audio driver from Settings[kAudioDriver] and the
// names in fw.AudioDriverNames, logging the choice.
void ChooseAudioDriver();
// Resets the Settings and Bindings defaults of a fresh start.
void SetDefaultSettings();
