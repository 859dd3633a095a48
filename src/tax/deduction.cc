#include "tax/deduction.h"

#include "tax/law.h"

namespace kesta {

DeductionChoice ChooseStandardOrItemized(const DeductionInput& in) {
  DeductionChoice used;
  used.standardDeduction = DeductionLawOf(in.filingStatus).standardDeduction;
  used.itemizedDeductions = in.itemizedDeductions;
  if (used.itemizedDeductions <= used.standardDeduction) {
    used.itemizedDeductions = 0;
  } else {
    used.standardDeduction = 0;
  }
  return used;
}

}  // namespace kesta
