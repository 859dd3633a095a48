// The 1987 alternative minimum tax rules: the AMT income with the exemption
// and its phase-out, and the tax itself with the credit limits it applies.
// The return computation, the worksheet and every sheet column use them.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "tax/amt_income.h"

namespace kesta {

// Exemption for an AMT income under a filing status code: 30,000 ("I", "H" and
// any other code), 40,000 ("J") or 20,000 ("E"), less a quarter of the income
// above 112,500, 150,000 or 75,000 respectively; never below 0.
float ComputeAmtExemption(float amtIncome, std::string_view filingStatus);

// The exemption phases out on the AMT income, the preference items included,
// in the return and in every sheet column alike: a column's AMT income is its
// own adjusted gross income with the 1040's preference items, so a column
// registered from the return shows the return's minimum tax.
struct AmtIncomeInput {
  float adjustedGrossIncome = 0;
  AmtPreferenceTexts preferences{};
  std::string_view filingStatus;
};

struct AmtIncomeAndExemption {
  float income = 0;     // AmtIncome (ComputeAmtIncome)
  float exemption = 0;  // AmtExemption
};

// Raises failure 6 when the AMT income is too large to store.
AmtIncomeAndExemption ComputeAmtIncomeAndExemption(const AmtIncomeInput& in);

struct AmtInput {
  float income = 0;                     // AmtIncome (M)
  std::array<double, 10> deductions{};  // values of the ten second-page items (D1 to D10)
  float exemption = 0;                  // AmtExemption (X)
  float regularTax = 0;                 // RegularTax (R)
  float credits = 0;                    // TotalCredits (C) as it stands before the limits
  double additionalTaxes = 0;           // value of MiscAdditionalTaxes (A)
  double foreignTaxCredit = 0;          // value of ForeignTaxCredit (F)
  // The first limit, the credits at most R + A. The return and the worksheet
  // apply it here. A sheet column has applied it to its credits at the
  // business credits row and then raised them to the foreign tax credit; that
  // raise stands, so the column's AMT does not limit them again.
  bool limitCreditsToTax = true;
  // The second limit L = 2R - T. The return compares the credits with L as it
  // is formed; a sheet column stores L as a single first, and storing a value
  // beyond single range is failure 6. Only a regular tax beyond half the
  // largest single tells the two apart, and no column reaches its AMT with
  // one (its credits row has failed on it before).
  bool storeCreditLimit = false;
};

// Where the computation stopped at an amount too large to store (failure 6).
// The amounts formed before it are in the result, the later ones are not: a
// sheet column stores each amount as it is formed, so after the failure the
// earlier ones stand, while the return stores nothing of a failed step.
enum class AmtOverflow {
  kNone,
  kTentativeMinimumTax,
  kCreditLimits,  // R + A when the first limit applies, L when it is stored
  kRegularTaxAfterCredits,
  kAmt,
};

struct AmtResult {
  float tentativeMinimumTax = 0;  // TentativeMinimumTax, never below 0
  // TotalCredits as the limits leave them, possibly negative: the AMT is
  // formed with these.
  float creditsAsLimited = 0;
  float credits = 0;                 // TotalCredits after the limits, never below 0
  float regularTaxAfterCredits = 0;  // AmtRegularTaxAfterCredits, never below 0
  float amt = 0;                     // AlternativeMinimumTax, cut to the cent; may be negative
  std::string amtText;               // AmtFieldText: ExactNumberText of amt; "0" if not positive
  AmtOverflow overflow = AmtOverflow::kNone;
};

AmtResult ComputeAlternativeMinimumTax(const AmtInput& input);

}  // namespace kesta
