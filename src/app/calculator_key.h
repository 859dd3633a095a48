// F9: the calculator over whatever screen is waiting. The menus arm it; the
// binding lives at the top because only the program itself knows both the
// menus and the calculator.
#pragma once

#include "framework/program.h"

namespace kesta {

// F9 enabled and bound to the calculator (both menus).
void ArmCalculator(Program& p);

}  // namespace kesta
