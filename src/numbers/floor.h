// The floor of a single, worked out here: a compiler without SSE4.1 to count
// on (clang) calls the maths library's floorf for std::floor, and the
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

}  // namespace kesta
