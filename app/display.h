// display.h - opening the display and loading the common assets.
#pragma once
#include <string>

void ApplyGraphicsSettings();
void LoadCommonObjects();
// sound: 1-200 index into fw.Sounds.
void PlaySound(int sound, float rate, float volume, float pan);
void ShowMessage(const std::string& text, int c);
