// The deduction line and the taxable income after it, as the return and every
// sheet column form them: the standard deduction of the filing status or the
// itemized deductions, whichever is larger, then the deduction used and the
// exemptions taken off the adjusted gross income.
#pragma once

#include <string_view>

namespace kesta {

struct DeductionInput {
  std::string_view filingStatus;  // a code that is none of the four counts as single
  // The itemized deductions as a stored single: the return rounds its field
  // when it chooses, a sheet column holds the amount of its row.
  float itemizedDeductions = 0;
};

// Exactly one of the two is non-zero; a tie goes to the standard deduction,
// and itemized deductions of 0 or less always leave it.
struct DeductionChoice {
  float standardDeduction = 0;
  float itemizedDeductions = 0;
};

DeductionChoice ChooseStandardOrItemized(const DeductionInput& in);

// The order in which the deduction and the exemptions come off the adjusted
// gross income. The two orders round large amounts differently, and each
// caller keeps its own.
enum class DeductionOrder {
  // The return takes the deduction used off in single precision first (all
  // three are stored singles), then the exemptions and the unasked deduction
  // in double precision.
  kDeductionFirst,
  // A sheet column takes the itemized deductions, the exemptions and then the
  // standard deduction off in one double-precision sum.
  kInOneSum,
};

struct TaxableIncomeInput {
  float adjustedGrossIncome = 0;
  DeductionChoice deduction;   // the deduction used
  double exemptions = 0;       // the value of ExemptionCount times 1,900
  float unaskedDeduction = 0;  // the return's UnaskedDeduction; a column has none
  DeductionOrder order = DeductionOrder::kDeductionFirst;
};

// The taxable income, never below 0. Raises failure 6 when it is too large to
// store.
float ComputeTaxableIncomeLine(const TaxableIncomeInput& in);

}  // namespace kesta
