// instruments.h - the drum kits and pitched sample sets of the demo music.
//
// Owns: the list of instrument samples the music tool writes. Needs: the
// synth kit (synth/kit.h), in double precision at 22.05 kHz.
//
// Everything is computed from fixed parameters and fixed-seed noise, so the
// same binary always writes the same bytes.
#pragma once

#include "synth/kit.h"

namespace music {

// The samples' type and rate.
using Synth = synth::Kit<double, 22050>;
using Signal = Synth::Signal;
inline constexpr int kSampleRate = Synth::kRate;

// Each returns one finished sample.
// Drum kit 1 (acoustic-style) and kit 2 (electronic), sounds 1-8:
// 1 kick, 2 snare, 3 closed hat, 4 open hat, 5 low tom, 6 high tom,
// 7 clap, 8 cymbal.
Signal DrumKit1(int n);
Signal DrumKit2(int n);
// Pitched sets, recorded at C2 (bass) and C4 (lead, accompaniment) so that
// rate 1.0 is the key's root.
Signal Bass(int n);
Signal Lead(int n);
Signal Accompany(int n);

inline constexpr int kBassSamples = 3;
inline constexpr int kLeadSamples = 3;
inline constexpr int kAccompanySamples = 3;

}  // namespace music
