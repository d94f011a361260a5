// random.cpp - the seeded generator and degree trigonometry.
#include <cmath>

#include "media/media.h"

void SeedRnd(int) {}
int RndSeed() { return 0; }
int Rand(int a, int) { return a; }
double Rnd(double a, double) { return a; }
double Sin(double degrees) { return std::sin(degrees * M_PI / 180.0); }
double Cos(double degrees) { return std::cos(degrees * M_PI / 180.0); }
