// controls.h - control bindings, input codes, key names, joystick survey.
#pragma once
#include <array>
#include <string>

struct JoystickSurvey {
  int JoyCount = 0;
  std::array<int, 5> JoyPresent{};     // 1-based ports
  std::array<int, 5> JoyButtonMask{};
  std::array<std::string, 5> JoyNames{};
  std::array<std::array<float, 6>, 5> JoyRest{};  // X Y Z R U V
  std::array<int, 5> JoyHatUsable{};
};
extern JoystickSurvey joy;

void SurveyJoysticks();
int ControlDown(int control, int player);
int CodeDown(int code);
std::string KeyName(int code);
int DetectInput();
