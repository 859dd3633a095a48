// Data entry screen 5: the tax to prepay split between the client's and the
// spouse's salary, each paycheck's withholding allowances and extra dollars
// per period, and the tax prepaid through withholding in dollars and as a
// percentage of the net tax. The same screen is the quick withholding of the
// quick-calc menu (QuickCalcMode set), where the agent types the tax to prepay
// and the results may also go to the printer.
#pragma once

#include "framework/place.h"
#include "framework/program.h"

namespace kesta {

// Return mode: a display pass with the net tax of the return computation.
Place RunScreenFive(Program& p);

// Quick mode, on the screen the quick withholding cleared: the estimated tax
// is asked first, then both persons are entered.
Place RunQuickScreenFive(Program& p);

}  // namespace kesta
