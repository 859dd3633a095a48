#include "tax/column_rules.h"

#include <cfloat>
#include <cmath>

#include "numbers/failure.h"
#include "numbers/forms.h"
#include "tax/amt_income.h"
#include "tax/amt_rules.h"
#include "tax/deduction.h"
#include "tax/law.h"
#include "tax/regular_tax_line.h"

static_assert(FLT_EVAL_METHOD == 0, "every float step must round to single precision");

namespace kesta {

void ComputeColumnTotalIncome(Record& r, int c) {
  // Left to right as the sheet adds them; the partial sum is stored first.
  const float partial =
      Single(r.ColOtherIncome[c] + r.ColAdditionalSalary[c] + r.ColInterest[c] -
             r.ColIncomeSubtraction[c] + r.ColDividends[c] + r.ColStateTaxRefunds[c] +
             r.ColAlimony[c] + r.ColBusinessIncome[c] + r.ColCapitalGains[c]);
  r.ColTotalOtherIncome[c] = Single(r.ColExtraIncome[c] + r.ColRentsRoyalties[c] +
                                    r.ColFarmIncome[c] + r.ColPensionIncome[c] + partial);
  r.ColTotalIncome[c] =
      Single(r.ColClientFicaSalary[c] + r.ColSpouseFicaSalary[c] + r.ColTotalOtherIncome[c]);
}

void ComputeTaxableIncome(Record& r, int c) {
  float agi = Single(r.ColClientFicaSalary[c] + r.ColSpouseFicaSalary[c] - r.ColOtherAdjustment[c] -
                     r.ColSpouseTsa[c] - r.ColClientTsa[c] - r.ColZeroAdjustment[c] -
                     r.ColIraDeduction[c] + r.ColTotalOtherIncome[c]);
  agi = Single(agi - r.ColMovingExpense[c] - r.ColEmployeeBusinessExpense[c] -
               r.ColKeoghDeduction[c] - r.ColSavingsPenalty[c] - r.ColClientDeferred[c] -
               r.ColSpouseDeferred[c]);
  r.ColAdjustedGrossIncome[c] = agi;

  const DeductionChoice used = ChooseStandardOrItemized(
      {.filingStatus = r.FilingStatus, .itemizedDeductions = r.ColItemizedDeductions[c]});
  r.ColStandardDeduction[c] = used.standardDeduction;
  r.ColItemizedDeductions[c] = used.itemizedDeductions;

  const double exemptions = ParseNumber(r.ExemptionCount) * kExemptionAmount;
  r.ColTaxableIncome[c] = ComputeTaxableIncomeLine({.adjustedGrossIncome = agi,
                                                    .deduction = used,
                                                    .exemptions = exemptions,
                                                    .order = DeductionOrder::kInOneSum});
  r.ColExemptionAmount[c] = Single(exemptions);
  r.ColUnaskedCreditB[c] = r.UnaskedCreditAmount;
}

void ComputeColumnTax(Data& d, int c) {
  Record& r = d.record;
  Working& w = d.working;
  w.tax.TaxableIncome = r.ColTaxableIncome[c];
  const RegularTaxLine tax = ComputeRegularTaxLine(d, TaxNotAboveZero::kZeroAtTinyRate);
  w.tax.FilingStatusIndex = tax.filingStatusIndex;
  // The schedule's figures stand until the AMT income is formed: an AMT
  // income too large to store leaves them so.
  w.tax.RegularTax = tax.schedule.tax;
  w.tax.RegularTaxText = tax.schedule.text;
  w.tax.MarginalRate = tax.schedule.rate;

  const AmtIncomeAndExemption amt =
      ComputeAmtIncomeAndExemption({.adjustedGrossIncome = r.ColAdjustedGrossIncome[c],
                                    .preferences = AmtPreferencesOf(r),
                                    .filingStatus = r.FilingStatus});
  r.AmtIncome = amt.income;
  w.tax.RegularTax = tax.tax;
  w.tax.MarginalRate = tax.rate;
  w.tax.AmtExemption = amt.exemption;
  r.ColRegularTax[c] = w.tax.RegularTax;
  r.ColBracketPercent[c] = Single(w.tax.MarginalRate * 100.0f);
}

void LimitColumnCredits(Record& r, int c) {
  float& credits = r.ColTotalCredits[c];
  credits = Single(std::fabs(std::fabs(static_cast<double>(r.TotalCredits)) -
                             ParseNumber(r.BusinessCredits) + r.ColBusinessCredits[c]));
  const float columnTaxes = Single(r.ColRegularTax[c] + r.ColMiscTaxes[c]);
  if (credits > columnTaxes) credits = columnTaxes;
  const double returnTaxes =
      static_cast<double>(r.ColRegularTax[c]) + ParseNumber(r.MiscAdditionalTaxes);
  if (credits > returnTaxes) {
    credits = Single(returnTaxes);
    const double foreign = ParseNumber(r.ForeignTaxCredit);
    if (credits < foreign) credits = Single(foreign);
  }
}

void ComputeColumnAmt(Data& d, int c) {
  Record& r = d.record;
  Working& w = d.working;
  float& credits = r.ColTotalCredits[c];
  AmtInput in;
  in.additionalTaxes = ParseNumber(r.MiscAdditionalTaxes);
  in.foreignTaxCredit = ParseNumber(r.ForeignTaxCredit);
  in.income = r.AmtIncome;
  in.deductions = AmtDeductionValues(AmtDeductionsOf(r));
  in.exemption = w.tax.AmtExemption;
  in.regularTax = r.ColRegularTax[c];
  in.credits = credits;
  in.limitCreditsToTax = false;
  in.storeCreditLimit = true;
  const AmtResult amt = ComputeAlternativeMinimumTax(in);

  // The column keeps each amount as it is formed: one too large to store
  // leaves those before it.
  const auto stopAt = [&amt](AmtOverflow step) {
    if (amt.overflow == step) throw Failure{code::kOverflow};
  };
  stopAt(AmtOverflow::kTentativeMinimumTax);
  r.TentativeMinimumTax = amt.tentativeMinimumTax;
  stopAt(AmtOverflow::kCreditLimits);
  credits = amt.creditsAsLimited;
  stopAt(AmtOverflow::kRegularTaxAfterCredits);
  w.tax.AmtRegularTaxAfterCredits = amt.regularTaxAfterCredits;
  stopAt(AmtOverflow::kAmt);
  w.tax.AlternativeMinimumTax = amt.amt;
  r.ColMinimumTax[c] = w.tax.AlternativeMinimumTax;
  if (r.ColMinimumTax[c] <= 0) r.ColMinimumTax[c] = 0;

  // The value the tentative minimum tax is left with after the column (what a
  // saved file and the report program receive until the return computation
  // sets it again): the column's adjusted gross income at the AMT rate plus its
  // miscellaneous taxes.
  r.TentativeMinimumTax = Single(r.ColAdjustedGrossIncome[c] * kAmtRate + r.ColMiscTaxes[c]);
  if (r.TentativeMinimumTax < 0) r.TentativeMinimumTax = 0;

  credits = amt.credits;
  w.sheet.ColumnNetTax = NetTaxBeforeSelfEmployment(r, c);
  if (r.ColMinimumTax[c] > 0) r.ColBracketPercent[c] = kAmtBracketPercent;
}

float NetTaxBeforeSelfEmployment(const Record& r, int c) {
  const float taxes =
      Single(r.ColRegularTax[c] - r.ColTotalCredits[c] + r.ColMinimumTax[c] + r.ColMiscTaxes[c]);
  return Single(static_cast<double>(taxes) + ParseNumber(r.IraDistributionTax) +
                ParseNumber(r.RecaptureTax) + ParseNumber(r.UnreportedTipsTax));
}

float NetTaxWithSelfEmployment(const Record& r, int c, float before) {
  float net = Single(r.ColSelfEmploymentTax[c] + before);
  // Credits above the column's taxes do not lower the other taxes.
  if (r.ColRegularTax[c] - r.ColTotalCredits[c] + r.ColMiscTaxes[c] < 0) {
    net = Single(net - r.ColMiscTaxes[c] + r.ColTotalCredits[c] - r.ColRegularTax[c]);
  }
  if (net < 0) net = 0;
  return net;
}

float ColumnNetTaxOf(const Record& r, int c) {
  return NetTaxWithSelfEmployment(r, c, NetTaxBeforeSelfEmployment(r, c));
}

void AddSelfEmploymentTax(Data& d, int c) {
  Record& r = d.record;
  // From the column's taxes, not from the running net tax: "R" at the client's
  // tax to prepay comes back through here without passing the credits again,
  // and the self-employment tax must not be counted twice.
  d.working.sheet.ColumnNetTax = ColumnNetTaxOf(r, c);
  if (r.ColMinimumTax[c] > 0) r.ColBracketPercent[c] = kAmtBracketPercent;
}

void ComputeTaxDueOrRefund(Record& r, int c, float columnNetTax) {
  r.ColTaxDueOrRefund[c] =
      Single(r.ColSpouseTaxToPrepay[c] + r.ColClientTaxToPrepay[c] +
             r.ColClientOverWithheld[c] * r.ColClientPeriodsRemaining[c] +
             r.ColSpouseOverWithheld[c] * r.ColSpousePeriodsRemaining[c] - columnNetTax);
}

void ComputeMonthlyTakeHome(Record& r) {
  for (int k = 1; k <= 4; ++k) {
    const float pay = (r.ColClientPeriodSalary[k] * r.ColClientPeriodsPerYear[k] +
                       r.ColSpousePeriodSalary[k] * r.ColSpousePeriodsPerYear[k]) /
                      12.0f;
    const float withheld = (r.ColSpousePeriodsPerYear[k] * r.ColSpouseWithholdingPerPeriod[k] +
                            r.ColClientPeriodsPerYear[k] * r.ColClientWithholdingPerPeriod[k]) /
                           12.0f;
    r.ColMonthlyTakeHome[k] = Single(pay - withheld);
  }
}

}  // namespace kesta
