// The quick-calc menu and the quick federal tax: taxable income and filing
// status in, tax and bracket out, on the screen and optionally on the printer.
#pragma once

#include "framework/place.h"
#include "framework/program.h"

namespace kesta {

Place ShowQuickCalcMenu(Program& p);
Place RunQuickTax(Program& p);
// The hardcopy question of the quick calculations on `row`: an empty answer
// takes the default; every answer becomes the new default and HardcopyChoice;
// anything but "Y" or "N" is asked again.
void AskHardcopy(Program& p, int row);

}  // namespace kesta
