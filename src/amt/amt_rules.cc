#include "amt/amt_rules.h"

#include <cfloat>
#include <cmath>

#include "console/forms.h"

static_assert(FLT_EVAL_METHOD == 0, "every float step must round to single precision");

namespace kesta {
namespace {

// The AMT rate as the system stores it: the single nearest 0.21, used as is in
// the double-precision base expression.
constexpr float kAmtRate = 0.21f;

struct ExemptionRule {
  float base;
  float phaseOutStart;  // a quarter of the income where the phase-out begins
};

ExemptionRule RuleFor(std::string_view filingStatus) {
  if (filingStatus == "J") return {40000.0f, 37500.0f};  // 25% of 150,000
  if (filingStatus == "E") return {20000.0f, 18750.0f};  // 25% of 75,000
  return {30000.0f, 28125.0f};                           // 25% of 112,500
}

}  // namespace

float ComputeAmtExemption(float amtIncome, std::string_view filingStatus) {
  const ExemptionRule rule = RuleFor(filingStatus);
  float exemption = rule.base;
  const float quarter = 0.25f * amtIncome;
  const float above = quarter - rule.phaseOutStart;
  if (above > 0.0f) {
    const float reduced = exemption - quarter;
    exemption = reduced + rule.phaseOutStart;
  }
  if (exemption < 0.0f) exemption = 0.0f;
  return exemption;
}

AmtResult ComputeAlternativeMinimumTax(const AmtInput& in) {
  // R, C, M and X are stored singles; A, F and the deductions are field values.
  const float regularTax = in.regularTax;
  const double additional = in.additionalTaxes;
  const double foreign = in.foreignTaxCredit;
  AmtResult r;

  double base = in.income;
  for (double deduction : in.deductions) base -= deduction;
  base -= in.exemption;
  r.tentativeMinimumTax = Single(base * static_cast<double>(kAmtRate));
  if (r.tentativeMinimumTax < 0.0f) r.tentativeMinimumTax = 0.0f;
  const float tentative = r.tentativeMinimumTax;

  // The credits may not exceed the regular tax plus the additional taxes, and
  // the credits other than the foreign tax credit not the distance between the
  // regular tax and the tentative minimum tax.
  float credits = in.credits;
  if (credits > regularTax + additional) credits = Single(regularTax + additional);
  const float limit = 2.0f * regularTax - tentative;
  if (credits - foreign > std::fabs(limit)) credits = limit;

  r.regularTaxAfterCredits =
      Single(static_cast<double>(regularTax) - credits - additional + foreign);
  if (r.regularTaxAfterCredits < 0.0f) r.regularTaxAfterCredits = 0.0f;

  const float cents = Single((tentative + additional - r.regularTaxAfterCredits) * 100.0);
  r.amt = std::floor(cents) / 100.0f;

  // The AMT above was formed with the credits as limited, even when negative.
  if (credits < 0.0f) credits = 0.0f;
  r.credits = credits;

  r.amtText = NumberText(r.amt);
  // Assigned as a string: GCC 12 misreports assigning the bare literal here
  // (-Wrestrict) at -O2.
  if (ParseNumber(r.amtText) <= 0) r.amtText = std::string("0");
  return r;
}

}  // namespace kesta
