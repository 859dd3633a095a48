// The calculator's "^": one single-precision value to the power of another,
// worked out here, so that the program needs no shared maths library at run
// time (a library that a start would otherwise load and relocate for this one
// key).
#pragma once

namespace kesta {

// `base` to the power `exponent` in single precision, bit for bit what the C
// library's powf gives on this processor: the same steps on the same tables,
// so a power the calculator showed before is the power it shows now. Special
// values as powf has them: any value to the power 0 is 1, 1 to any power is 1,
// a negative base to a power that is not whole has no value (NaN), a result
// beyond single precision is infinite and one below it 0.
float SinglePower(float base, float exponent);

// The two ways the library works the power out, and which one it takes here:
// every product and sum rounded on its own, or each product fused with the
// sum that follows it (a processor with FMA and AVX2). They may differ in the
// last bit of a rare result; SinglePower takes the one the library takes.
float SinglePowerRounded(float base, float exponent);
float SinglePowerFused(float base, float exponent);  // only where FusedPowerUsable()
bool FusedPowerUsable();

}  // namespace kesta
