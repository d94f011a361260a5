// clock.cpp - the millisecond clock, Delay and the local date and time.
#include "media/media.h"

int Millisecs() { return 0; }
void Delay(int) {}
std::string CurrentDate() { return "01 Jan 2000"; }
std::string CurrentTime() { return "00:00:00"; }
