#include "tax/amt_rules.h"

#include <cfloat>
#include <cmath>

#include "numbers/failure.h"
#include "numbers/floor.h"
#include "numbers/formats.h"
#include "tax/law.h"

static_assert(FLT_EVAL_METHOD == 0, "every float step must round to single precision");

namespace kesta {

float ComputeAmtExemption(float amtIncome, std::string_view filingStatus) {
  const FilingStatusLaw& law = DeductionLawOf(filingStatus);
  float exemption = law.amtExemption;
  const float quarter = 0.25f * amtIncome;
  const float above = quarter - law.amtPhaseOutQuarter;
  if (above > 0.0f) {
    const float reduced = exemption - quarter;
    exemption = reduced + law.amtPhaseOutQuarter;
  }
  if (exemption < 0.0f) exemption = 0.0f;
  return exemption;
}

AmtIncomeAndExemption ComputeAmtIncomeAndExemption(const AmtIncomeInput& in) {
  AmtIncomeAndExemption amt;
  amt.income = ComputeAmtIncome(in.adjustedGrossIncome, in.preferences);
  amt.exemption = ComputeAmtExemption(amt.income, in.filingStatus);
  return amt;
}

AmtResult ComputeAlternativeMinimumTax(const AmtInput& in) {
  // R, C, M and X are stored singles; A, F and the deductions are field values.
  const float regularTax = in.regularTax;
  const double additional = in.additionalTaxes;
  const double foreign = in.foreignTaxCredit;
  AmtResult r;

  try {
    r.overflow = AmtOverflow::kTentativeMinimumTax;
    double base = in.income;
    for (double deduction : in.deductions) base -= deduction;
    base -= in.exemption;
    // The rate is the stored single, used as is in the double-precision base.
    r.tentativeMinimumTax = Single(base * static_cast<double>(kAmtRate));
    if (r.tentativeMinimumTax < 0.0f) r.tentativeMinimumTax = 0.0f;
    const float tentative = r.tentativeMinimumTax;

    // The credits may not exceed the regular tax plus the additional taxes,
    // and the credits other than the foreign tax credit not the distance
    // between the regular tax and the tentative minimum tax.
    r.overflow = AmtOverflow::kCreditLimits;
    float credits = in.credits;
    if (in.limitCreditsToTax && credits > regularTax + additional) {
      credits = Single(regularTax + additional);
    }
    float limit = 2.0f * regularTax - tentative;
    if (in.storeCreditLimit) limit = Single(limit);
    if (credits - foreign > std::fabs(limit)) credits = limit;
    r.creditsAsLimited = credits;

    r.overflow = AmtOverflow::kRegularTaxAfterCredits;
    r.regularTaxAfterCredits =
        Single(static_cast<double>(regularTax) - credits - additional + foreign);
    if (r.regularTaxAfterCredits < 0.0f) r.regularTaxAfterCredits = 0.0f;

    r.overflow = AmtOverflow::kAmt;
    const float cents = Single((tentative + additional - r.regularTaxAfterCredits) * 100.0);
    r.amt = Floor(cents) / 100.0f;
  } catch (const Failure&) {
    return r;
  }
  r.overflow = AmtOverflow::kNone;

  // The AMT above was formed with the credits as limited, even when negative.
  r.credits = r.creditsAsLimited < 0.0f ? 0.0f : r.creditsAsLimited;

  if (!in.formText) return r;
  // The net tax and the sheet read the AMT back from this text: it keeps
  // every cent of the single.
  r.amtText = ExactNumberText(r.amt);
  // Assigned as a string: GCC 12 misreports assigning the bare literal here
  // (-Wrestrict) at -O2.
  if (ParseNumber(r.amtText) <= 0) r.amtText = std::string("0");
  return r;
}

}  // namespace kesta
