// The regular federal income tax of 1987: the four rate schedules, the tax
// cut down to whole cents, its two-decimal text and the marginal rate.
#pragma once

#include <string>
#include <string_view>

namespace kesta {

// Filing status code to schedule index: "I" 1, "H" 2, "J" 3, "E" 4. Any other
// code keeps the index the caller had, so a stray code never clears a status
// that was mapped before.
int MapFilingStatus(std::string_view status, int currentIndex);

struct RegularTaxResult {
  float tax = 0;     // RegularTax, cut down to whole cents (may be negative)
  std::string text;  // RegularTaxText, always two decimals (or "0.00")
  float rate = 0;    // rate of the stopping bracket; 0 when the tax is not above a cent
  int bracket = 0;   // the stopping bracket, 1 to 14
};

// Tax on `taxableIncome` under schedule `statusIndex` (1 to 4; any other index
// has no schedule, which gives a tax of 0 at a rate of 0). `rate` is both the
// MarginalRate the return computation and the spreadsheet read and the rate
// the quick tax screen shows.
RegularTaxResult ComputeRegularTax(int statusIndex, float taxableIncome);

}  // namespace kesta
