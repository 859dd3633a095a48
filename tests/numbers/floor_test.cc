#include "numbers/floor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>

namespace kesta {
namespace {

std::uint32_t BitsOf(float f) {
  std::uint32_t b;
  std::memcpy(&b, &f, sizeof b);
  return b;
}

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

}  // namespace
}  // namespace kesta
