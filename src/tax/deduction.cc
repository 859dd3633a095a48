#include "tax/deduction.h"

#include <cfloat>

#include "numbers/formats.h"
#include "tax/law.h"

static_assert(FLT_EVAL_METHOD == 0, "every float step must round to single precision");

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

float ComputeTaxableIncomeLine(const TaxableIncomeInput& in) {
  const DeductionChoice& used = in.deduction;
  float taxable = 0;
  switch (in.order) {
    case DeductionOrder::kDeductionFirst: {
      const float afterDeduction =
          in.adjustedGrossIncome - used.standardDeduction - used.itemizedDeductions;
      taxable = Single(static_cast<double>(afterDeduction) - in.exemptions - in.unaskedDeduction);
      break;
    }
    case DeductionOrder::kInOneSum:
      taxable = Single(static_cast<double>(in.adjustedGrossIncome) - used.itemizedDeductions -
                       in.exemptions - used.standardDeduction - in.unaskedDeduction);
      break;
  }
  if (taxable < 0) taxable = 0;
  return taxable;
}

}  // namespace kesta
