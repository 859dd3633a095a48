// The 1987 alternative minimum tax rules: the exemption with its phase-out and
// the tax itself with the credit limits it applies.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace kesta {

// Exemption for an AMT income under a filing status code: 30,000 ("I", "H" and
// any other code), 40,000 ("J") or 20,000 ("E"), less a quarter of the income
// above 112,500, 150,000 or 75,000 respectively; never below 0.
float ComputeAmtExemption(float amtIncome, std::string_view filingStatus);

struct AmtInput {
  float income = 0;                     // AmtIncome (M)
  std::array<double, 10> deductions{};  // values of the ten second-page items (D1 to D10)
  float exemption = 0;                  // AmtExemption (X)
  float regularTax = 0;                 // RegularTax (R)
  float credits = 0;                    // TotalCredits (C) as it stands before the limits
  double additionalTaxes = 0;           // value of MiscAdditionalTaxes (A)
  double foreignTaxCredit = 0;          // value of ForeignTaxCredit (F)
};

struct AmtResult {
  float tentativeMinimumTax = 0;     // TentativeMinimumTax, never below 0
  float credits = 0;                 // TotalCredits after the limits, never below 0
  float regularTaxAfterCredits = 0;  // AmtRegularTaxAfterCredits, never below 0
  float amt = 0;                     // AlternativeMinimumTax, cut to the cent; may be negative
  std::string amtText;               // AmtFieldText: NumberText of amt, or "0" when not positive
};

AmtResult ComputeAlternativeMinimumTax(const AmtInput& input);

}  // namespace kesta
