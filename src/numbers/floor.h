// The floor of a single or a double, and the nearest whole double, worked out
// here: a compiler without SSE4.1 to count on (clang) calls the maths
// library's floorf, floor or round for std::floor and std::round, and the
// programs load no maths library.
#pragma once

#include <cmath>
#include <cstdint>

namespace kesta {

// The largest whole number not above `x`, exactly std::floor: the sign of a
// zero kept (-0.5 gives -1, -0 gives -0), an infinity or NaN as it is.
inline float Floor(float x) {
  // From 2^23 on every single is whole.
  if (!(std::fabs(x) < 0x1p23f)) return x;
  float whole = static_cast<float>(static_cast<std::int32_t>(x));
  if (whole > x) whole -= 1.0f;
  return std::copysign(whole, x);
}

// The same for a double.
inline double Floor(double x) {
  // From 2^52 on every double is whole.
  if (!(std::fabs(x) < 0x1p52)) return x;
  double whole = static_cast<double>(static_cast<std::int64_t>(x));
  if (whole > x) whole -= 1.0;
  return std::copysign(whole, x);
}

// The whole number nearest `x`, halves away from zero, exactly std::round:
// the sign of a zero kept (-0.4 gives -0), an infinity or NaN as it is.
inline double Round(double x) {
  const double size = std::fabs(x);
  if (!(size < 0x1p52)) return x;
  // The whole part and what is left over are both exact.
  const auto whole = static_cast<std::uint64_t>(size);
  const bool up = size - static_cast<double>(whole) >= 0.5;
  return std::copysign(static_cast<double>(whole + (up ? 1 : 0)), x);
}

}  // namespace kesta
