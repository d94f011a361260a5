// display.cpp - display set-up and common assets (first linkable version).
#include "app/display.h"

void ApplyGraphicsSettings() {}
void LoadCommonObjects() {}
void PlaySound(int, float, float, float) {}
void ShowMessage(const std::string&, int) {}
