// The deduction line: the standard deduction of the filing status or the
// itemized deductions, whichever is larger, as the return and every sheet
// column choose it.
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

}  // namespace kesta
