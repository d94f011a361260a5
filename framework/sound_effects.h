// sound_effects.h - sound-effect playback in rotating channel slots.
//
// Owns: PlaySound, which every screen and the game's sound list play
// through, and the effect volume the settings give.
// Needs: the media layer's channels and `fw` (Sounds, ChannelTable, volumes).
#pragma once

// sound: 1-200 index into fw.Sounds.
void PlaySound(int sound, float rate, float volume, float pan);
// Effect volume from the settings, 0..1 when they are in range.
float EffectVolume();
