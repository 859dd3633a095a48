#include "calc/single_power.h"

#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>

namespace kesta {

// The method, its tables and its coefficients are those of the single power of
// Arm's optimized routines (MIT licence), which the GNU C library uses for
// powf: the base-2 logarithm of the base from a table of 16 and a polynomial,
// its product with the exponent in double precision, and 2 to that power from
// a table of 32 and a polynomial. Every constant is the library's bit for bit
// and every step stands in the library's order, so that each power comes out
// as the library's does.
namespace {

template <class To, class From>
To Bits(From from) {
  static_assert(sizeof(To) == sizeof(From));
  To to;
  std::memcpy(&to, &from, sizeof to);
  return to;
}

// The logarithm: the base is 2^k times z, z within [kLogStart, 2 kLogStart),
// a range cut in 16; in part i, 1/c and log2(c) for a c near its middle.
constexpr std::uint32_t kLogStart = 0x3f330000;
struct LogPart {
  double invc, logc;
};
constexpr LogPart kLogParts[16] = {
    {0x1.661ec79f8f3bep+0, -0x1.efec65b963019p-2}, {0x1.571ed4aaf883dp+0, -0x1.b0b6832d4fca4p-2},
    {0x1.49539f0f010b0p+0, -0x1.7418b0a1fb77bp-2}, {0x1.3c995b0b80385p+0, -0x1.39de91a6dcf7bp-2},
    {0x1.30d190c8864a5p+0, -0x1.01d9bf3f2b631p-2}, {0x1.25e227b0b8ea0p+0, -0x1.97c1d1b3b7af0p-3},
    {0x1.1bb4a4a1a343fp+0, -0x1.2f9e393af3c9fp-3}, {0x1.12358f08ae5bap+0, -0x1.960cbbf788d5cp-4},
    {0x1.0953f419900a7p+0, -0x1.a6f9db6475fcep-5}, {0x1p+0, 0x0p+0},
    {0x1.e608cfd9a47acp-1, 0x1.338ca9f24f53dp-4},  {0x1.ca4b31f026aa0p-1, 0x1.476a9543891bap-3},
    {0x1.b2036576afce6p-1, 0x1.e840b4ac4e4d2p-3},  {0x1.9c2d163a1aa2dp-1, 0x1.40645f0c6651cp-2},
    {0x1.886e6037841edp-1, 0x1.88e9c2c1b9ff8p-2},  {0x1.767dcf5534862p-1, 0x1.ce0a44eb17bccp-2},
};
// log2(1 + r) / r near 0, highest power first.
constexpr double kLogPoly[5] = {0x1.27616c9496e0bp-2, -0x1.71969a075c67ap-2, 0x1.ec70a6ca7baddp-2,
                                -0x1.7154748bef6c8p-1, 0x1.71547652ab82bp+0};

// 2^x: x is k/32 + r; entry k mod 32 is the bits of 2^(k/32) less k << 47,
// so that adding the whole k shifted into the exponent gives 2^(k/32).
constexpr std::uint64_t kExpParts[32] = {
    0x3ff0000000000000, 0x3fefd9b0d3158574, 0x3fefb5586cf9890f, 0x3fef9301d0125b51,
    0x3fef72b83c7d517b, 0x3fef54873168b9aa, 0x3fef387a6e756238, 0x3fef1e9df51fdee1,
    0x3fef06fe0a31b715, 0x3feef1a7373aa9cb, 0x3feedea64c123422, 0x3feece086061892d,
    0x3feebfdad5362a27, 0x3feeb42b569d4f82, 0x3feeab07dd485429, 0x3feea47eb03a5585,
    0x3feea09e667f3bcd, 0x3fee9f75e8ec5f74, 0x3feea11473eb0187, 0x3feea589994cce13,
    0x3feeace5422aa0db, 0x3feeb737b0cdc5e5, 0x3feec49182a3f090, 0x3feed503b23e255d,
    0x3feee89f995ad3ad, 0x3feeff76f2fb5e47, 0x3fef199bdd85529c, 0x3fef3720dcef9069,
    0x3fef5818dcfba487, 0x3fef7c97337b9b5f, 0x3fefa4afa2a490da, 0x3fefd0765b6e4540,
};
// (2^r - 1) / r near 0, highest power first.
constexpr double kExpPoly[3] = {0x1.c6af84b912394p-5, 0x1.ebfce50fac4f3p-3, 0x1.62e42ff0c52d6p-1};
// Added and taken away again, it rounds a double to the nearest 1/32.
constexpr double kToThirtySeconds = 0x1.8p+47;
// The sign bit of the result, where it is added to k.
constexpr std::uint64_t kNegative = std::uint64_t{1} << 16;

constexpr std::uint32_t kSignBit = 0x80000000;
constexpr std::uint32_t kOne = 0x3f800000;
constexpr std::uint32_t kInfinity = 0x7f800000;
constexpr std::uint32_t kSmallestNormal = 0x00800000;

// Zero, infinite or not a number: the bits doubled (the sign gone), less one,
// wrap below zero's.
bool ZeroInfiniteOrNan(std::uint32_t bits) { return 2 * bits - 1 >= 2 * kInfinity - 1; }

// 0: not a whole number; 1: odd; 2: even. Of a finite value other than zero.
int Wholeness(std::uint32_t bits) {
  const int exponent = static_cast<int>(bits >> 23 & 0xff);
  if (exponent < 0x7f) return 0;
  if (exponent > 0x7f + 23) return 2;
  const std::uint32_t one = std::uint32_t{1} << (0x7f + 23 - exponent);
  if (bits & (one - 1)) return 0;
  return bits & one ? 1 : 2;
}

// a times b plus c: rounded twice, or once where the processor fuses them.
template <bool kFused>
[[gnu::always_inline]] inline double MulAdd(double a, double b, double c) {
  if constexpr (kFused) {
    return __builtin_fma(a, b, c);
  } else {
    const double product = a * b;
    return product + c;
  }
}

// The bases and exponents the general method cannot take: the power of a
// zero, infinite or NaN exponent or base, and of a negative base to a power
// that is not whole. A negative base to a whole power and a subnormal base
// are made positive and normal in `bx` instead, the sign of an odd power kept
// in `sign`, and nothing is returned.
[[gnu::always_inline]] inline std::optional<float> SpecialPower(float base, float exponent,
                                                                std::uint32_t& bx,
                                                                std::uint64_t& sign) {
  const std::uint32_t by = Bits<std::uint32_t>(exponent);
  if (ZeroInfiniteOrNan(by)) {
    if (2 * by == 0) return 1.0f;
    if (bx == kOne) return 1.0f;
    if (2 * bx > 2 * kInfinity || 2 * by > 2 * kInfinity) return base + exponent;
    if (2 * bx == 2 * kOne) return 1.0f;
    // A base nearer 0 than 1 to the power of infinity, or one farther to
    // the power of minus infinity.
    if ((2 * bx < 2 * kOne) == !(by & kSignBit)) return 0.0f;
    return exponent * exponent;
  }
  if (ZeroInfiniteOrNan(bx)) {
    float square = base * base;
    if (bx & kSignBit && Wholeness(by) == 1) square = -square;
    return by & kSignBit ? 1 / square : square;
  }
  if (bx & kSignBit) {
    const int whole = Wholeness(by);
    if (whole == 0) {
      const float zero = base - base;
      return zero / zero;
    }
    if (whole == 1) sign = kNegative;
    bx &= ~kSignBit;
  }
  if (bx < kSmallestNormal) {
    // A subnormal base, made normal; its exponent goes below the range.
    bx = Bits<std::uint32_t>(base * 0x1p23f) & ~kSignBit;
    bx -= 23u << 23;
  }
  return std::nullopt;
}

// log2 of a positive normal base, of bits `bx`.
template <bool kFused>
[[gnu::always_inline]] inline double Log2(std::uint32_t bx) {
  const std::uint32_t fromStart = bx - kLogStart;
  const int part = static_cast<int>((fromStart >> 19) % 16);
  const std::uint32_t top = fromStart & 0xff800000;
  const double z = Bits<float>(bx - top);
  const int k = static_cast<std::int32_t>(top) >> 23;
  const double r = MulAdd<kFused>(z, kLogParts[part].invc, -1.0);
  const double whole = kLogParts[part].logc + static_cast<double>(k);
  const double r2 = r * r;
  const double a = MulAdd<kFused>(kLogPoly[0], r, kLogPoly[1]);
  const double b = MulAdd<kFused>(kLogPoly[2], r, kLogPoly[3]);
  const double r4 = r2 * r2;
  double q = MulAdd<kFused>(kLogPoly[4], r, whole);
  q = MulAdd<kFused>(b, r2, q);
  return MulAdd<kFused>(a, r4, q);
}

// 2 to the power x, of the sign `sign` gives, for an x within single range.
template <bool kFused>
[[gnu::always_inline]] inline float TwoToThe(double x, std::uint64_t sign) {
  double kd = x + kToThirtySeconds;
  const std::uint64_t ki = Bits<std::uint64_t>(kd);
  kd -= kToThirtySeconds;
  const double rx = x - kd;
  const std::uint64_t scale = kExpParts[ki % 32] + ((ki + sign) << 47);
  const double s = Bits<double>(scale);
  const double c = MulAdd<kFused>(kExpPoly[0], rx, kExpPoly[1]);
  const double rx2 = rx * rx;
  double y = MulAdd<kFused>(kExpPoly[2], rx, 1.0);
  y = MulAdd<kFused>(c, rx2, y);
  y = y * s;
  return static_cast<float>(y);
}

template <bool kFused>
[[gnu::always_inline]] inline float Power(float base, float exponent) {
  std::uint64_t sign = 0;
  std::uint32_t bx = Bits<std::uint32_t>(base);
  const std::uint32_t by = Bits<std::uint32_t>(exponent);
  if (bx - kSmallestNormal >= kInfinity - kSmallestNormal || ZeroInfiniteOrNan(by)) {
    // The base is below the smallest normal, negative, infinite or NaN, or the
    // exponent is zero, infinite or NaN.
    if (const std::optional<float> special = SpecialPower(base, exponent, bx, sign)) {
      return *special;
    }
  }

  // The exponent times it cannot overflow: the exponent is single precision.
  const double x = exponent * Log2<kFused>(bx);
  if ((Bits<std::uint64_t>(x) >> 47 & 0xffff) >= Bits<std::uint64_t>(126.0) >> 47) {
    const float negative = sign ? -1.0f : 1.0f;
    if (x > 0x1.fffffffd1d571p+6) return negative * std::numeric_limits<float>::infinity();
    if (x <= -150.0) return negative * 0.0f;
    if (x < -149.0) return negative * std::numeric_limits<float>::denorm_min();
  }
  return TwoToThe<kFused>(x, sign);
}

}  // namespace

float SinglePowerRounded(float base, float exponent) { return Power<false>(base, exponent); }

[[gnu::target("fma")]] float SinglePowerFused(float base, float exponent) {
  return Power<true>(base, exponent);
}

// The library's own choice among its two.
bool FusedPowerUsable() {
  static const bool usable = __builtin_cpu_supports("fma") && __builtin_cpu_supports("avx2");
  return usable;
}

float SinglePower(float base, float exponent) {
  return FusedPowerUsable() ? SinglePowerFused(base, exponent) : SinglePowerRounded(base, exponent);
}

}  // namespace kesta
