// random_test.cpp - the seeded generator and degree trigonometry.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "media/media.h"

namespace {
std::vector<int> Draw(int seed, int count) {
  SeedRnd(seed);
  std::vector<int> values;
  for (int i = 0; i < count; ++i) values.push_back(Rand(1, 1000000));
  return values;
}
}  // namespace

TEST(Random, SameSeedSameSequenceAndOnlyLow31BitsCount) {
  EXPECT_EQ(Draw(1234, 50), Draw(1234, 50));
  EXPECT_NE(Draw(1234, 50), Draw(1235, 50));
  // Seeds that differ only in the top bit (as wrapping 32-bit seed sums do)
  // give the same sequence.
  EXPECT_EQ(Draw(5, 20), Draw(static_cast<int>(0x80000005u), 20));
  SeedRnd(-3);
  EXPECT_EQ(RndSeed(), -3);
  // Float draws repeat too.
  SeedRnd(77);
  const double a = Rnd(0, 1);
  SeedRnd(77);
  EXPECT_EQ(Rnd(0, 1), a);
}

TEST(Random, RandCoversBothEndsInEitherOrder) {
  SeedRnd(9);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    const int v = Rand(3, -2);  // reversed bounds
    ASSERT_GE(v, -2);
    ASSERT_LE(v, 3);
    seen.insert(v);
  }
  EXPECT_EQ(seen.size(), 6u);
  EXPECT_EQ(Rand(7, 7), 7);
  // The full int range neither overflows nor sticks to one end.
  std::set<bool> signs;
  for (int i = 0; i < 200; ++i) signs.insert(Rand(INT32_MIN, INT32_MAX) >= 0);
  EXPECT_EQ(signs.size(), 2u);
  for (int i = 0; i < 1000; ++i) {
    const double f = Rnd(-1.5, 2.5);
    ASSERT_GE(f, -1.5);
    ASSERT_LT(f, 2.5);
  }
}

TEST(Random, DegreeTrigIsExactOnQuarterTurns) {
  EXPECT_EQ(Sin(0), 0.0);
  EXPECT_EQ(Sin(90), 1.0);
  EXPECT_EQ(Sin(180), 0.0);
  EXPECT_EQ(Sin(-90), -1.0);
  EXPECT_EQ(Cos(180), -1.0);
  EXPECT_EQ(Cos(450), 0.0);
  EXPECT_NEAR(Sin(30), 0.5, 1e-12);
  EXPECT_NEAR(Cos(60), 0.5, 1e-12);
  EXPECT_NEAR(Sin(-30), -0.5, 1e-12);
}
