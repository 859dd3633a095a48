#include "numbers/floor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>

#include "support/bit_pattern.h"

namespace kesta {
namespace {

using testing::BitsOf;

// Bit for bit the library's floor (any NaN for any NaN).
void ExpectLibraryFloor(float x) {
  const float want = std::floor(x);
  const float got = Floor(x);
  if (std::isnan(want)) {
    EXPECT_TRUE(std::isnan(got)) << x;
  } else {
    EXPECT_EQ(BitsOf(got), BitsOf(want)) << std::hexfloat << x << ": " << got;
  }
}

TEST(Floor, IsTheLibrarysFloorAtTheEdgesAndOverASample) {
  const float inf = std::numeric_limits<float>::infinity();
  const float edges[] = {
      0.0f,       -0.0f,       0.5f,           -0.5f,
      1.0f,       -1.0f,       2.7f,           -2.7f,
      0.29f,      -0.055f,     1e-45f,         -1e-45f,
      0x1p23f,    -0x1p23f,    0x1.fffffep22f, -0x1.fffffep22f,
      8388607.5f, -8388607.5f, 16777215.0f,    3e38f,
      -3e38f,     inf,         -inf,           std::numeric_limits<float>::quiet_NaN()};
  for (float x : edges) ExpectLibraryFloor(x);
  // Any bits at all, and amounts in cents either side of zero.
  std::mt19937 random(1987);
  for (int i = 0; i < 1000000; ++i) {
    const std::uint32_t bits = random();
    float x;
    std::memcpy(&x, &bits, sizeof x);
    ExpectLibraryFloor(x);
    ExpectLibraryFloor(static_cast<float>(static_cast<int>(random() % 20000001) - 10000000) / 100);
  }
}

// Bit for bit the library's floor and round of a double.
void ExpectLibraryFloorAndRound(double x) {
  const double floors[] = {std::floor(x), Floor(x)};
  const double rounds[] = {std::round(x), Round(x)};
  for (const double* pair : {floors, rounds}) {
    if (std::isnan(pair[0])) {
      EXPECT_TRUE(std::isnan(pair[1])) << x;
    } else {
      EXPECT_EQ(BitsOf(pair[1]), BitsOf(pair[0]))
          << std::hexfloat << x << ": " << pair[1] << (pair == floors ? " floor" : " round");
    }
  }
}

TEST(FloorAndRound, AreTheLibrarysForADoubleAtTheEdgesAndOverASample) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Halves and the doubles either side of them (the largest below a half,
  // which adding a half and taking the floor would carry to 1), zeros, the
  // smallest doubles, and the whole numbers from 2^52 on.
  const double belowHalf = std::nextafter(0.5, 0.0);
  const double below = std::nextafter(2.5, 0.0), above = std::nextafter(2.5, 3.0);
  const double edges[] = {0.0,        -0.0,   0.5,       -0.5,         0.4,
                          -0.4,       1.5,    -1.5,      2.5,          -2.5,
                          below,      above,  belowHalf, -belowHalf,   4.9e-324,
                          -4.9e-324,  0x1p52, -0x1p52,   0x1p52 - 0.5, -(0x1p52 - 0.5),
                          0x1p53 + 2, 1e300,  -1e300,    inf,          -inf,
                          nan};
  for (double x : edges) ExpectLibraryFloorAndRound(x);
  // Any bits at all, and amounts to the cent either side of zero.
  std::mt19937_64 random(1987);
  for (int i = 0; i < 1000000; ++i) {
    const std::uint64_t bits = random();
    double x;
    std::memcpy(&x, &bits, sizeof x);
    ExpectLibraryFloorAndRound(x);
    ExpectLibraryFloorAndRound(
        static_cast<double>(static_cast<std::int64_t>(random() % 2000000001) - 1000000000) / 100);
  }
}

}  // namespace
}  // namespace kesta
