// audio.cpp - sound drivers, sounds and channels.
#include "media/media.h"

std::vector<std::string> AudioDrivers() { return {"Silent"}; }
bool AudioDriverExists(const std::string& name) { return name == "Silent"; }
bool SetAudioDriver(const std::string&) { return false; }
std::string AudioDriverName() { return ""; }
bool EnableOpenAL() { return false; }
int LoadSound(const std::string&, int) { return 0; }
int SoundLengthMs(int) { return 0; }
int AllocChannel() { return 0; }
int CueSound(int, int) { return 0; }
void ResumeChannel(int) {}
void StopChannel(int) {}
bool ChannelPlaying(int) { return false; }
void SetChannelVolume(int, float) {}
void SetChannelPan(int, float) {}
void SetChannelRate(int, float) {}
std::vector<ChannelEvent> TakeChannelLog() { return {}; }
