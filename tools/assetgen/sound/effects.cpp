// effects.cpp - recipes for the game's sound effects.
//
// Owns: the eleven numbered effects and the fanfare.
// Needs: the synth kit (synth/kit.h). Every effect ends normalised to kPeak (a
// little under full scale, so nothing clips) with short fades against clicks.
#include "assetgen/sound/effects.h"

#include <cmath>
#include <numbers>

namespace sfx {

using Signal = Synth::Signal;
using Curve = Synth::Curve;
using synth::Wave;
constexpr int kRate = Synth::kRate;

namespace {

constexpr float kPeak = 0.89f;  // about -1 dB
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

Signal Finish(Signal s) {
  Synth::Fade(s, 0.002f, 0.01f);
  Synth::Normalise(s, kPeak);
  return s;
}

float Note(int semitonesFromA4) {
  return 440.0f * std::pow(2.0f, semitonesFromA4 / 12.0f);
}

// A struck bell: a few inharmonic partials with their own decays.
Signal Bell(float freq, float seconds, float decay) {
  Signal out = Synth::Silence(seconds);
  const float ratios[] = {1.0f, 2.0f, 2.76f, 5.4f};
  const float gains[] = {1.0f, 0.5f, 0.35f, 0.15f};
  for (int i = 0; i < 4; ++i) {
    Signal p =
        Synth::Tone(Wave::kSine, seconds, Synth::Const(freq * ratios[i]));
    Synth::Envelope(p, Synth::Pluck(0.002f, decay / (1 + i)));
    Synth::MixInto(out, p, 0, gains[i]);
  }
  return out;
}

// 1: a ball is caught - a solid clunk, then a bright two-note chime.
Signal Catch() {
  Signal out = Synth::Silence(0.9f);
  Signal thud = Synth::Tone(Wave::kSine, 0.25f, Synth::Glide(140, 55, 0.12f));
  Synth::Envelope(thud, Synth::Pluck(0.003f, 0.06f));
  Synth::MixInto(out, thud, 0, 1.0f);
  Signal knock = Synth::WhiteNoise(0.06f, 11);
  Synth::LowPass(knock, Synth::Const(900));
  Synth::Envelope(knock, Synth::Pluck(0.001f, 0.015f));
  Synth::MixInto(out, knock, 0, 1.2f);
  Synth::MixInto(out, Bell(Note(3), 0.82f, 0.35f), 0.07f, 0.45f);   // C5
  Synth::MixInto(out, Bell(Note(10), 0.73f, 0.35f), 0.16f, 0.45f);  // G5
  return Finish(out);
}

// 2: the spray starts - a pressurised hiss.
Signal Spray() {
  Signal s = Synth::WhiteNoise(0.45f, 22);
  Synth::HighPass(s, Synth::Const(2500));
  Synth::BandPass(s, Synth::Glide(3000, 5200, 0.1f), 0.9f);
  Synth::Envelope(s, [](float t) {
    const float attack = std::min(1.0f, t / 0.03f);
    return attack * (t < 0.25f ? 1.0f : std::exp(-(t - 0.25f) / 0.06f));
  });
  return Finish(s);
}

// 3: water taken - a slosh with a few gurgling bubbles.
Signal Slosh() {
  Signal out = Synth::WhiteNoise(0.6f, 33);
  // two passes of the swaying low-pass: a dull, watery rush, not a hiss
  const Curve sway = [](float t) {
    return 350 + 700 * (0.5f + 0.5f * std::sin(kTwoPi * 6 * t));
  };
  Synth::LowPass(out, sway);
  Synth::LowPass(out, sway);
  Synth::Envelope(out, [](float t) {
    return std::min(1.0f, t / 0.05f) * std::exp(-t / 0.22f);
  });
  const float starts[] = {0.03f, 0.11f, 0.2f, 0.27f};
  const float bases[] = {300, 380, 260, 420};
  for (int i = 0; i < 4; ++i) {
    Signal bubble = Synth::Tone(Wave::kSine, 0.07f,
                                Synth::Glide(bases[i], bases[i] * 2.4f, 0.07f));
    Synth::Envelope(bubble, Synth::Pluck(0.005f, 0.025f));
    Synth::MixInto(out, bubble, starts[i], 0.6f);
  }
  return Finish(out);
}

// 4: a cold ball starts to bounce - a springy boing.
Signal Boing() {
  Signal s = Synth::Tone(Wave::kTriangle, 0.55f, [](float t) {
    return 150.0f + 90.0f * t * 4 +
           40.0f * std::sin(kTwoPi * 14 * t) * std::exp(-t / 0.2f);
  });
  Synth::Envelope(s, Synth::Pluck(0.004f, 0.18f));
  Synth::LowPass(s, Synth::Const(2200));
  return Finish(s);
}

// 5: the fire goes out - crackles in a hiss of steam that dies away.
Signal Fizzle() {
  Signal steam = Synth::WhiteNoise(0.9f, 55);
  Synth::HighPass(steam, Synth::Const(1800));
  Synth::BandPass(steam, Synth::Glide(6000, 1500, 0.9f), 1.2f);
  Synth::Envelope(steam, [](float t) {
    return std::min(1.0f, t / 0.04f) * std::exp(-t / 0.3f);
  });
  // Sparse pops: short decaying bursts, thinning out as the fire dies.
  Signal crackle = Synth::Silence(0.9f);
  const Signal grain = Synth::WhiteNoise(0.9f, 56);
  const Signal gate = Synth::WhiteNoise(0.9f, 57);
  const int popLength = Synth::Frames(0.004f);
  for (size_t i = 0; i + popLength < crackle.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    if (gate[i] < 0.9985f + 0.0012f * t) continue;
    for (int k = 0; k < popLength; ++k)
      crackle[i + k] += grain[i + k] * std::exp(-k / (popLength / 4.0f));
  }
  Synth::HighPass(crackle, Synth::Const(1000));
  Synth::Normalise(steam, 1.0f);
  Synth::Normalise(crackle, 0.6f);
  Synth::MixInto(steam, crackle, 0, 1.0f);
  return Finish(steam);
}

// 6: a floor cell starts to melt - a hot sizzle.
Signal Sizzle() {
  Signal s = Synth::WhiteNoise(0.55f, 66);
  Synth::BandPass(s, Synth::Const(3800), 2.0f);
  Signal flutter = Synth::WhiteNoise(0.55f, 67);
  Synth::LowPass(flutter, Synth::Const(40));
  Synth::Normalise(flutter, 1.0f);
  for (size_t i = 0; i < s.size(); ++i)
    s[i] *= 0.55f + 0.45f * std::fabs(flutter[i]);
  Synth::Envelope(s, [](float t) {
    return std::min(1.0f, t / 0.02f) *
           (t < 0.3f ? 1.0f : std::exp(-(t - 0.3f) / 0.08f));
  });
  Signal hum = Synth::Tone(Wave::kSaw, 0.55f, Synth::Const(110));
  Synth::LowPass(hum, Synth::Const(500));
  Synth::Envelope(hum, Synth::Pluck(0.02f, 0.15f));
  Synth::MixInto(s, hum, 0, 0.25f);
  return Finish(s);
}

// 7: the player is hurt - a short, falling, buzzing "ouch".
Signal Hurt() {
  Signal s = Synth::Tone(Wave::kSquare, 0.3f, [](float t) {
    return (260.0f - 300.0f * t) * (1 + 0.06f * std::sin(kTwoPi * 30 * t));
  });
  Synth::LowPass(s, Synth::Const(1800));
  Synth::Drive(s, 2.0f);
  Synth::Envelope(s, [](float t) {
    return std::min(1.0f, t / 0.01f) * std::exp(-t / 0.12f);
  });
  return Finish(s);
}

// 8: the walk-in - a bright rising jingle.
Signal Jingle() {
  Signal out = Synth::Silence(0.75f);
  const int notes[] = {3, 7, 10, 15};  // C5 E5 G5 C6
  for (int i = 0; i < 4; ++i) {
    const float length = i == 3 ? 0.4f : 0.12f;
    Signal n = Synth::Tone(Wave::kSquare, length, Synth::Const(Note(notes[i])));
    Synth::LowPass(n, Synth::Const(3000));
    Synth::Envelope(n, Synth::Pluck(0.004f, i == 3 ? 0.15f : 0.05f));
    Synth::MixInto(out, n, 0.09f * i, 0.5f);
    Signal sparkle =
        Synth::Tone(Wave::kTriangle, length, Synth::Const(Note(notes[i] + 12)));
    Synth::Envelope(sparkle, Synth::Pluck(0.004f, 0.04f));
    Synth::MixInto(out, sparkle, 0.09f * i, 0.2f);
  }
  return Finish(out);
}

// 9: a ball is launched - a whoosh rising past.
Signal Whoosh() {
  Signal s = Synth::WhiteNoise(0.65f, 99);
  Synth::BandPass(s, Synth::Glide(250, 2600, 0.55f), 3.0f);
  Synth::Envelope(s, [](float t) {
    const float x = t / 0.65f;
    return std::pow(std::sin(x * 3.14159f), 2.0f);
  });
  Signal rumble = Synth::Tone(Wave::kSine, 0.65f, Synth::Glide(60, 120, 0.6f));
  Synth::Envelope(rumble,
                  [](float t) { return std::sin(t / 0.65f * 3.14159f); });
  Synth::MixInto(s, rumble, 0, 0.3f);
  return Finish(s);
}

// 10: a climbing step - a short tick on a rung.
Signal Tick() {
  Signal s = Synth::Tone(Wave::kSine, 0.06f, Synth::Glide(2400, 1600, 0.03f));
  Synth::Envelope(s, Synth::Pluck(0.0005f, 0.008f));
  Signal click = Synth::WhiteNoise(0.06f, 1010);
  Synth::HighPass(click, Synth::Const(3000));
  Synth::Envelope(click, Synth::Pluck(0.0005f, 0.003f));
  Synth::MixInto(s, click, 0, 0.6f);
  return Finish(s);
}

// 11: the water pickup appears - a sparkle of high pings.
Signal Sparkle() {
  Signal out = Synth::Silence(0.6f);
  const int notes[] = {27, 34, 31, 39, 36, 43};  // bright pentatonic pings
  for (int i = 0; i < 6; ++i) {
    Signal ping = Synth::Tone(Wave::kSine, 0.25f, Synth::Const(Note(notes[i])));
    Synth::Envelope(ping, Synth::Pluck(0.002f, 0.05f));
    Synth::MixInto(out, ping, 0.05f * i, 0.6f - 0.06f * i);
  }
  return Finish(out);
}

// A brass-like voice: a few detuned saws through a closing filter.
Signal Brass(float freq, float seconds) {
  Signal out = Synth::Silence(seconds);
  for (float detune : {0.997f, 1.0f, 1.004f}) {
    Signal v = Synth::Tone(Wave::kSaw, seconds, Synth::Const(freq * detune));
    Synth::MixInto(out, v, 0, 0.33f);
  }
  Synth::LowPass(out, [seconds](float t) {
    return 600.0f + 3200.0f * std::exp(-t / (seconds * 0.5f));
  });
  Synth::Envelope(out, [seconds](float t) {
    const float attack = std::min(1.0f, t / 0.02f);
    const float release = std::min(1.0f, (seconds - t) / 0.08f);
    return attack * std::max(0.0f, release) *
           (0.75f + 0.25f * std::exp(-t / 0.1f));
  });
  return out;
}

}  // namespace

Signal Fanfare() {
  Signal out = Synth::Silence(1.3f);
  const int lead[] = {-2, 3, 7};  // G4 C5 E5
  for (int i = 0; i < 3; ++i)
    Synth::MixInto(out, Brass(Note(lead[i]), 0.14f), 0.13f * i, 0.5f);
  for (int n : {3, 7, 10, 15})  // the final C major chord
    Synth::MixInto(out, Brass(Note(n), 0.85f), 0.4f, 0.3f);
  return Finish(out);
}

const std::vector<Effect>& GameEffects() {
  static const std::vector<Effect> effects = {
      {"001.wav", Catch}, {"002.wav", Spray},   {"003.wav", Slosh},
      {"004.wav", Boing}, {"005.wav", Fizzle},  {"006.wav", Sizzle},
      {"007.wav", Hurt},  {"008.wav", Jingle},  {"009.wav", Whoosh},
      {"010.wav", Tick},  {"011.wav", Sparkle},
  };
  return effects;
}

}  // namespace sfx
