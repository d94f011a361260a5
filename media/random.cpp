// random.cpp - the seeded generator and degree trigonometry.
//
// Owns: RandomStream, the program's generator (Rand, Rnd, SeedRnd,
// RndSeed) and Sin/Cos in degrees.
// Needs: the standard library only.
//
// The generator is splitmix64: a 64-bit counter stepped by the golden-ratio
// constant and passed through a strong bit mixer. It is tiny, fast, has no
// bad seeds and passes the usual statistical batteries, which is all a game
// needs. Only the low 31 bits of a seed are used, so seeds computed with
// wrapping 32-bit arithmetic (negative ones included) behave the same
// wherever they are computed.
#include <cmath>
#include <cstdint>

#include "media/media.h"
#include "media/runtime.h"

namespace {
constexpr uint64_t kGolden = 0x9E3779B97F4A7C15ull;
constexpr int kDefaultSeed = 0x5EED;

constexpr uint64_t StartCounter(int seed) {
  const uint64_t low31 = static_cast<uint32_t>(seed) & 0x7FFFFFFFu;
  // Spread the seed so neighbouring seeds start far apart.
  return low31 * kGolden ^ 0xD1B54A32D192ED03ull;
}

// The program's generator. Unseeded runs still repeat: every stream starts
// as if seeded with kDefaultSeed.
RandomStream program_stream;
}  // namespace

RandomStream::RandomStream() { Seed(kDefaultSeed); }

void RandomStream::Seed(int seed) {
  seed_ = seed;
  counter_ = StartCounter(seed);
}

uint64_t RandomStream::Next64() {
  uint64_t z = (counter_ += kGolden);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// Uniform in [0, span) without modulo bias (span >= 1).
uint64_t RandomStream::Below(uint64_t span) {
  const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  uint64_t x;
  do x = Next64();
  while (x >= limit);
  return x % span;
}

int RandomStream::Rand(int a, int b) {
  const int64_t low = a < b ? a : b;
  const int64_t high = a < b ? b : a;
  const uint64_t span = static_cast<uint64_t>(high - low) + 1;
  return static_cast<int>(low + static_cast<int64_t>(Below(span)));
}

double RandomStream::Rnd(double a, double b) {
  // 53 random bits: a uniform double in [0, 1).
  const double unit = static_cast<double>(Next64() >> 11) * 0x1.0p-53;
  return a + (b - a) * unit;
}

void SeedRnd(int seed) { program_stream.Seed(seed); }
int RndSeed() { return program_stream.SeedValue(); }
int Rand(int a, int b) { return program_stream.Rand(a, b); }
double Rnd(double a, double b) { return program_stream.Rnd(a, b); }

namespace {
// Exact results at whole quarter turns (Sin(180) is 0, not 1.2e-16), so
// positions computed from them land on whole pixels.
double QuarterTurnAware(double degrees, bool cosine) {
  double turn = std::fmod(degrees, 360.0);
  if (turn < 0) turn += 360.0;
  if (cosine) turn = std::fmod(turn + 90.0, 360.0);
  if (turn == 0.0 || turn == 180.0) return 0.0;
  if (turn == 90.0) return 1.0;
  if (turn == 270.0) return -1.0;
  return std::sin(turn * (M_PI / 180.0));
}
}  // namespace

double Sin(double degrees) { return QuarterTurnAware(degrees, false); }
double Cos(double degrees) { return QuarterTurnAware(degrees, true); }
