// input.cpp - keyboard, mouse, characters and joysticks.
#include "media/media.h"

bool KeyDown(int) { return false; }
int KeyHit(int) { return 0; }
bool MouseDown(int) { return false; }
int MouseHit(int) { return 0; }
float MouseX() { return 0; }
float MouseY() { return 0; }
void MoveMouse(float, float) {}
void HideMouse() {}
void ShowMouse() {}
int GetChar() { return 0; }
void FlushKeys() {}
bool AppTerminate() { return false; }
void PollInput() {}
int CountJoysticks() { return 0; }
std::string JoystickName(int) { return ""; }
int JoystickButtons(int) { return 0; }
bool JoystickDown(int, int) { return false; }
float JoystickAxis(int axis, int) { return axis == kJoyHat ? -1.0f : 0.0f; }
