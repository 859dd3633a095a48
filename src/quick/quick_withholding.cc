#include "quick/quick_withholding.h"

#include "quick/quick_calc.h"

namespace kesta {

Place RunQuickWithholding(Program& p) {
  Working& w = p.work();
  w.quick.QuickCalcMode = true;
  AskHardcopy(p, 17);
  // The printed copy starts with an empty line.
  if (w.quick.PrintsCopy()) p.console.Print("");
  p.console.ClearScreen();
  return Place::kQuickScreenFive;
}

}  // namespace kesta
