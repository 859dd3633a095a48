// Amounts written straight, without a picture, where every picture would give
// the same digits: the report program writes thousands of them, and most are
// whole cents (the entries, the standard deductions, a tax of half a dollar).
#pragma once

#include <string>

namespace kesta {

// Writes `value` at the end of `out` with `decimals` decimals (0 to 2), a
// leading minus and, when `thousands`, a comma between each three digits of
// the whole part, when it is a whole number of its last decimal place and
// small enough that no shorter decimal reads back as the same single: its
// digits are then what any rounding to those decimals gives. False, with
// nothing written, for any other amount, which goes through its picture.
bool WriteWholeUnits(float value, int decimals, bool thousands, std::string& out);

}  // namespace kesta
