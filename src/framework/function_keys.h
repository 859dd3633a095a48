// The function-key events the menus arm: F1 back to the spreadsheet menu, F2
// to the registration warning, F3 the rest of the page only displayed (F9,
// the calculator, is armed from app/calculator_key.h).
#pragma once

#include "framework/program.h"

namespace kesta {

// F1, F2 and F3 enabled and bound to their handlers (the spreadsheet menu).
void ArmMenuKeys(Program& p);
// F1 and F2 enabled and bound again (screen 4 after its credits, the
// calculator on closing).
void ArmF1F2(Program& p);

// The handlers themselves, for screens that need to name them.
[[noreturn]] void OnF1(Program& p);
[[noreturn]] void OnF2(Program& p);
void OnF3(Program& p);

}  // namespace kesta
