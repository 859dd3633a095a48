// The bits of a single or a double, for tests that compare two values bit for
// bit: a NaN's payload, the sign of a zero and the last bit of an amount all
// count.
#pragma once

#include <bit>
#include <cstdint>

namespace kesta::testing {

inline std::uint32_t BitsOf(float f) { return std::bit_cast<std::uint32_t>(f); }
inline std::uint64_t BitsOf(double d) { return std::bit_cast<std::uint64_t>(d); }

}  // namespace kesta::testing
