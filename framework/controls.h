// controls.h - control bindings, input codes, key names, joystick survey.
//
// Input codes: 10-254 keyboard keys; 300-549 joystick inputs, port
// p = code / 50 - 5 (1-4) and sub-code s = code % 50 (0-11 axis directions,
// 20/23/25/28 hat Up/Left/Right/Down, 30-49 buttons 0-19). Everything else
// is never held. A control of a player is read through fw.Bindings.
#pragma once
#include <array>
#include <string>

struct JoystickSurvey {
  int JoyCount = 0;
  std::array<int, 5> JoyPresent{};  // 1-based ports; 0 also disables one
  std::array<int, 5> JoyButtonMask{};
  std::array<std::string, 5> JoyNames{};
  // Rest readings, indexed like the media layer's JoyAxis: X Y Z U V R.
  std::array<std::array<float, 6>, 5> JoyRest{};
  std::array<int, 5> JoyHatUsable{};
};
extern JoystickSurvey joy;

// A player's controls by number: player p's control c is bound in
// fw.Bindings[(p - 1) * kControlsPerPlayer + c].
enum Control : int {
  kControlUp = 0,
  kControlLeft = 3,
  kControlRight = 5,
  kControlDown = 8,
  kControlButton1 = 10,
  kControlButton2 = 11,
  kControlButton3 = 12,
  kControlButton4 = 13,
};
constexpr int kControlsPerPlayer = 20;

// Takes the survey of the joysticks present now (at most four).
void SurveyJoysticks();
// Surveys the ports whose device changed since (plugged in later), and
// empties those whose device is gone, leaving the others as they are.
void RefreshJoystickSurvey();
// 1 while the input bound to `control` (0-19) of `player` (1-5) is held.
// Player 1 also has every pad the game-controller mappings know: d-pad and
// left stick for 0/3/5/8, south for 10, east for 11.
int ControlDown(int control, int player);
int CodeDown(int code);
std::string KeyName(int code);
// The input held right now, as a code to bind, or 0.
int DetectInput();
