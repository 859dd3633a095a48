#include "calc/calculator.h"

namespace kesta {

// Not built yet: F9 returns to the screen at once.
void RunCalculator(Program&) {}

}  // namespace kesta
