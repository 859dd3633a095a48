#include "calc/single_power.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "support/bit_pattern.h"

namespace kesta {
namespace {

using testing::BitsOf;

float FromBits(std::uint32_t b) {
  float f;
  std::memcpy(&f, &b, sizeof f);
  return f;
}

// The same value bit for bit (the sign of a zero and of an infinity
// included); any NaN is the same as any other.
bool Same(float a, float b) { return BitsOf(a) == BitsOf(b) || (std::isnan(a) && std::isnan(b)); }

// What the calculator's "^" gave when it called the library's powf: the
// test program still links the library.
float LibraryPower(float base, float exponent) { return std::pow(base, exponent); }

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
constexpr float kTiny = std::numeric_limits<float>::denorm_min();

// Every special case the library tests for, in or out of its order, and the
// edges where a result leaves single precision.
TEST(SinglePower, SpecialValuesAndTheEdgesOfTheRange) {
  const float cases[][2] = {
      {2, 10},
      {2, 0.5f},
      {10, 100},
      {10, -100},
      {-8, 0.5f},
      {-8, 3},
      {-8, 2},
      {-2, -3},
      {-2, 1e30f},
      {-1, 16777215},
      {0, -1},
      {-0.0f, -1},
      {-0.0f, 3},
      {-0.0f, 2},
      {0, 0.5f},
      {0, -0.5f},
      {kInf, -1},
      {-kInf, 3},
      {-kInf, 2},
      {-kInf, -3},
      {1, kNan},
      {kNan, 0},
      {kNan, -0.0f},
      {2, kNan},
      {kNan, 1},
      {0.5f, kInf},
      {2, kInf},
      {0.5f, -kInf},
      {2, -kInf},
      {-1, kInf},
      {-1, -kInf},
      {1, kInf},
      {kTiny, 0.5f},
      {kTiny, 2},
      {kTiny, -0.25f},
      {1e-40f, 1.5f},
      {-kTiny, 3},
      {2, 127.99999f},
      {2, 128},
      {2, -149},
      {2, -149.5f},
      {2, -150},
      {-2, -149},
      {-2, -151},
      {3, 80.75f},
      {0.1f, -40},
      {1.0000001f, 1e9f},
      {0.99999994f, 1e9f},
      {10000000, 3},
      {-10000000, 3},
      {1e-9f, 1e-9f},
      {123456.78f, 0.25f},
      {0.000000001f, -1},
      {1e7f, -4},
      {-1, 16777216},
  };
  for (const auto& c : cases) {
    EXPECT_PRED2(Same, SinglePower(c[0], c[1]), LibraryPower(c[0], c[1])) << c[0] << " ^ " << c[1];
  }
}

// Values of three kinds: any bits at all, sizes spread over the whole range
// with whole and broken powers, and what a preparer types (amounts in cents,
// small powers).
std::vector<std::pair<float, float>> Sample() {
  std::mt19937_64 random(19870415);
  std::uniform_real_distribution<double> size(-12, 12);
  std::vector<std::pair<float, float>> out;
  for (int i = 0; i < 1000000; ++i) {
    const std::uint64_t bits = random();
    out.emplace_back(FromBits(static_cast<std::uint32_t>(bits)),
                     FromBits(static_cast<std::uint32_t>(bits >> 32)));
    const float base = static_cast<float>(std::pow(10.0, size(random))) * (i % 4 ? 1 : -1);
    const float exponent = i % 2 ? static_cast<float>(std::pow(10.0, size(random) / 4))
                                 : static_cast<float>(std::round(size(random) * 3));
    out.emplace_back(base, i % 3 ? exponent : -exponent);
    out.emplace_back(static_cast<float>(random() % 2000000000) / 100.0f,
                     static_cast<float>(static_cast<int>(random() % 2001) - 1000) / 100.0f);
  }
  return out;
}

TEST(SinglePower, IsTheLibrarysPowerOverAWideSample) {
  int differ = 0;
  for (const auto& [base, exponent] : Sample()) {
    if (Same(SinglePower(base, exponent), LibraryPower(base, exponent))) continue;
    if (++differ <= 5) ADD_FAILURE() << std::hexfloat << base << " ^ " << exponent;
  }
  EXPECT_EQ(differ, 0);
}

// The library's other way, on a processor that takes the first: a step of it
// gone wrong would show only on another machine.
TEST(SinglePower, BothWaysOfWorkingItOutAgreeOverTheSample) {
  if (!FusedPowerUsable()) GTEST_SKIP() << "this processor has no fused multiply-add";
  int differ = 0;
  for (const auto& [base, exponent] : Sample()) {
    if (Same(SinglePowerRounded(base, exponent), SinglePowerFused(base, exponent))) continue;
    if (++differ <= 5) ADD_FAILURE() << std::hexfloat << base << " ^ " << exponent;
  }
  EXPECT_EQ(differ, 0);
}

}  // namespace
}  // namespace kesta
