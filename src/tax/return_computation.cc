#include "tax/return_computation.h"

#include <cfloat>

#include "numbers/failure.h"
#include "numbers/formats.h"
#include "tax/amt_rules.h"
#include "tax/deduction.h"
#include "tax/law.h"
#include "tax/regular_tax_line.h"

static_assert(FLT_EVAL_METHOD == 0, "every float step must round to single precision");

namespace kesta {

void ComputeReturnTotalIncome(Record& r) {
  // Two sums, each formed in double and rounded where it is stored.
  r.TotalIncome = Single(ParseNumber(r.SpouseSalary) + ParseNumber(r.ClientSalary) +
                         ParseNumber(r.AdditionalSalary) + ParseNumber(r.InterestIncome) -
                         ParseNumber(r.UnaskedIncomeSubtraction) + ParseNumber(r.DividendIncome) +
                         ParseNumber(r.StateTaxRefunds));
  r.TotalIncome =
      Single(static_cast<double>(r.TotalIncome) + ParseNumber(r.BusinessIncome) +
             ParseNumber(r.CapitalGains) + ParseNumber(r.UnaskedIncomeAddition) +
             ParseNumber(r.PensionIncome) + ParseNumber(r.RentsRoyalties) +
             ParseNumber(r.FarmIncome) + ParseNumber(r.OtherIncome) + ParseNumber(r.AlimonyIncome));
  for (int c = 1; c <= 4; ++c) r.ColTotalIncome[c] = r.TotalIncome;
}

ReturnState ComputeAdjustedGrossIncome(const ReturnFields& f, ReturnState s) {
  double agi = f.totalIncome;
  for (const std::string& adjustment : f.adjustments) agi -= ParseNumber(adjustment);
  s.adjustedGrossIncome = Single(agi);
  return s;
}

ReturnState ChooseDeduction(const ReturnFields& f, ReturnState s) {
  const DeductionChoice used =
      ChooseStandardOrItemized({.filingStatus = f.filingStatus,
                                .itemizedDeductions = Single(ParseNumber(f.itemizedDeductions))});
  s.standardDeduction = used.standardDeduction;
  s.itemizedDeductionAllowed = used.itemizedDeductions;
  s.unaskedDeduction = 0;
  return s;
}

ReturnState ComputeTaxableIncomeAndTax(const ReturnFields& f, ReturnState s) {
  s.taxableIncome =
      ComputeTaxableIncomeLine({.adjustedGrossIncome = s.adjustedGrossIncome,
                                .deduction = {.standardDeduction = s.standardDeduction,
                                              .itemizedDeductions = s.itemizedDeductionAllowed},
                                .exemptions = ParseNumber(f.exemptionCount) * kExemptionAmount,
                                .unaskedDeduction = s.unaskedDeduction,
                                .order = DeductionOrder::kDeductionFirst});

  const RegularTaxLine tax =
      ComputeRegularTaxLine({.filingStatus = f.filingStatus,
                             .filingStatusIndex = s.filingStatusIndex,
                             .taxableIncome = s.taxableIncome,
                             .notAboveZero = TaxNotAboveZero::kNegativeIsZero});
  s.filingStatusIndex = tax.filingStatusIndex;
  s.regularTax = tax.tax;
  s.regularTaxText = tax.schedule.text;
  s.marginalRate = tax.rate;
  return s;
}

ReturnState ComputeCreditsAndAmt(const ReturnFields& f, ReturnState s) {
  const double misc = ParseNumber(f.miscAdditionalTaxes);
  // The foreign tax credit counts here as entered, before it is cut below.
  s.totalCredits = Single(ParseNumber(f.dependentCareCredit) + ParseNumber(f.elderlyCredit) +
                          ParseNumber(f.unaskedCredit) + ParseNumber(s.foreignTaxCredit) +
                          ParseNumber(f.businessCredits));
  if (s.totalCredits > s.regularTax + misc) s.totalCredits = Single(s.regularTax + misc);

  const AmtIncomeAndExemption amt =
      ComputeAmtIncomeAndExemption({.adjustedGrossIncome = s.adjustedGrossIncome,
                                    .preferences = f.amtPreferences,
                                    .filingStatus = f.filingStatus});
  s.amtIncome = amt.income;
  s.amtExemption = amt.exemption;

  // Cut to the regular tax, the field reads back as that very tax.
  if (ParseNumber(s.foreignTaxCredit) > s.regularTax)
    s.foreignTaxCredit = ExactNumberText(s.regularTax);
  s = ComputeReturnAmt(f, s);

  // Screen 4 starts a text with a leading blank one column to the left.
  s.amtTextShift = !s.amtFieldText.empty() && s.amtFieldText.front() == ' ' ? 1 : 0;
  return s;
}

ReturnState ComputeReturnAmt(const ReturnFields& f, ReturnState s) {
  AmtInput in;
  in.income = s.amtIncome;
  in.deductions = AmtDeductionValues(f.amtDeductions);
  in.exemption = s.amtExemption;
  in.regularTax = s.regularTax;
  in.credits = s.totalCredits;
  in.additionalTaxes = ParseNumber(f.miscAdditionalTaxes);
  in.foreignTaxCredit = ParseNumber(s.foreignTaxCredit);
  in.limitCreditsToTax = true;
  in.storeCreditLimit = false;
  const AmtResult amt = ComputeAlternativeMinimumTax(in);
  // A step that fails stores nothing.
  if (amt.overflow != AmtOverflow::kNone) throw Failure{FailureCode::kOverflow};
  s.tentativeMinimumTax = amt.tentativeMinimumTax;
  s.totalCredits = amt.credits;
  s.amtRegularTaxAfterCredits = amt.regularTaxAfterCredits;
  s.alternativeMinimumTax = amt.amt;
  s.amtFieldText = amt.amtText;
  return s;
}

ReturnState ComputeNetTax(const ReturnFields& f, ReturnState s) {
  const double misc = ParseNumber(f.miscAdditionalTaxes);
  const double foreign = ParseNumber(s.foreignTaxCredit);
  const double amt = ParseNumber(s.amtFieldText);
  const double ira = ParseNumber(f.iraDistributionTax);
  const double selfEmployment = ParseNumber(f.selfEmploymentTax);
  const double recapture = ParseNumber(f.recaptureTax);
  const double tips = ParseNumber(f.unreportedTipsTax);
  s.otherTaxesTotal = Single(ira + selfEmployment + amt + recapture + tips);
  s.totalTaxBeforeCredits =
      Single(static_cast<double>(s.regularTax) + ira + selfEmployment + amt + recapture + tips);

  // Second limit: the credits beyond the foreign tax credit against the
  // distance of the regular tax from the tentative minimum tax (signed here).
  const float limit = 2.0f * s.regularTax - s.tentativeMinimumTax;
  if (s.totalCredits - foreign > limit) s.totalCredits = Single(limit);
  if (s.totalCredits < foreign) {
    s.totalCredits = Single(foreign);
    if (s.totalCredits > s.regularTax + misc) s.totalCredits = Single(s.regularTax + misc);
  }
  if (s.totalCredits < 0) s.totalCredits = 0;

  const float afterCredits = s.totalTaxBeforeCredits - s.totalCredits;
  s.netTax = Single(static_cast<double>(afterCredits) + misc);

  // Every credit as entered, without the limits.
  s.negatedCreditsTotal = Single(-ParseNumber(f.dependentCareCredit) -
                                 ParseNumber(f.elderlyCredit) - ParseNumber(f.unaskedCredit) -
                                 f.unaskedCreditAmount - foreign - ParseNumber(f.businessCredits));
  if (amt > 0) s.marginalRate = kAmtRate;
  return s;
}

ReturnFields ReturnFieldsOf(const Data& d) {
  const Record& r = d.record;
  ReturnFields f;
  f.totalIncome = r.TotalIncome;
  f.adjustments = {r.MovingExpense,           r.IraContributions,       r.EmployeeBusinessExpense,
                   r.KeoghContributions,      r.ClientTsaContributions, r.SpouseTsaContributions,
                   r.EarlyWithdrawalPenalty,  r.UnaskedAdjustment,      r.ClientDeferredRetirement,
                   r.SpouseDeferredRetirement};
  f.filingStatus = r.FilingStatus;
  f.exemptionCount = r.ExemptionCount;
  f.itemizedDeductions = r.ItemizedDeductions;
  f.selfEmploymentTax = r.SelfEmploymentTax;
  f.miscAdditionalTaxes = r.MiscAdditionalTaxes;
  f.recaptureTax = r.RecaptureTax;
  f.unreportedTipsTax = r.UnreportedTipsTax;
  f.iraDistributionTax = r.IraDistributionTax;
  f.dependentCareCredit = r.DependentCareCredit;
  f.elderlyCredit = r.ElderlyCredit;
  f.unaskedCredit = r.UnaskedCredit;
  f.businessCredits = r.BusinessCredits;
  f.unaskedCreditAmount = r.UnaskedCreditAmount;
  f.amtPreferences = AmtPreferencesOf(r);
  f.amtDeductions = AmtDeductionsOf(r);
  return f;
}

ReturnState ReturnStateOf(const Data& d) {
  const Record& r = d.record;
  const Working& w = d.working;
  ReturnState s;
  s.adjustedGrossIncome = w.tax.AdjustedGrossIncome;
  s.standardDeduction = w.tax.StandardDeduction;
  s.itemizedDeductionAllowed = w.tax.ItemizedDeductionAllowed;
  s.unaskedDeduction = r.UnaskedDeduction;
  s.taxableIncome = w.tax.TaxableIncome;
  s.filingStatusIndex = w.tax.FilingStatusIndex;
  s.regularTax = w.tax.RegularTax;
  s.regularTaxText = w.tax.RegularTaxText;
  s.marginalRate = w.tax.MarginalRate;
  s.totalCredits = r.TotalCredits;
  s.amtIncome = r.AmtIncome;
  s.amtExemption = w.tax.AmtExemption;
  s.tentativeMinimumTax = r.TentativeMinimumTax;
  s.amtRegularTaxAfterCredits = w.tax.AmtRegularTaxAfterCredits;
  s.alternativeMinimumTax = w.tax.AlternativeMinimumTax;
  s.foreignTaxCredit = r.ForeignTaxCredit;
  s.amtFieldText = r.AmtFieldText;
  s.amtTextShift = w.tax.AmtTextShift;
  s.otherTaxesTotal = r.OtherTaxesTotal;
  s.totalTaxBeforeCredits = r.TotalTaxBeforeCredits;
  s.netTax = r.NetTax;
  s.negatedCreditsTotal = r.NegatedCreditsTotal;
  return s;
}

void StoreReturnState(const ReturnState& s, Data& d) {
  Record& r = d.record;
  Working& w = d.working;
  w.tax.AdjustedGrossIncome = s.adjustedGrossIncome;
  w.tax.StandardDeduction = s.standardDeduction;
  w.tax.ItemizedDeductionAllowed = s.itemizedDeductionAllowed;
  r.UnaskedDeduction = s.unaskedDeduction;
  w.tax.TaxableIncome = s.taxableIncome;
  w.tax.FilingStatusIndex = s.filingStatusIndex;
  w.tax.RegularTax = s.regularTax;
  w.tax.RegularTaxText = s.regularTaxText;
  w.tax.MarginalRate = s.marginalRate;
  r.TotalCredits = s.totalCredits;
  r.AmtIncome = s.amtIncome;
  w.tax.AmtExemption = s.amtExemption;
  r.TentativeMinimumTax = s.tentativeMinimumTax;
  w.tax.AmtRegularTaxAfterCredits = s.amtRegularTaxAfterCredits;
  w.tax.AlternativeMinimumTax = s.alternativeMinimumTax;
  r.ForeignTaxCredit = s.foreignTaxCredit;
  r.AmtFieldText = s.amtFieldText;
  w.tax.AmtTextShift = s.amtTextShift;
  r.OtherTaxesTotal = s.otherTaxesTotal;
  r.TotalTaxBeforeCredits = s.totalTaxBeforeCredits;
  r.NetTax = s.netTax;
  r.NegatedCreditsTotal = s.negatedCreditsTotal;
}

namespace {

// One step on the data of the run: its inputs built from the record and the
// working items, every result stored back.
using ReturnStep = ReturnState (*)(const ReturnFields&, ReturnState);
void RunStep(Data& d, ReturnStep step) {
  StoreReturnState(step(ReturnFieldsOf(d), ReturnStateOf(d)), d);
}

}  // namespace

void ComputeAdjustedGrossIncome(Data& d) { RunStep(d, ComputeAdjustedGrossIncome); }
void ChooseDeduction(Data& d) { RunStep(d, ChooseDeduction); }
void ComputeTaxableIncomeAndTax(Data& d) { RunStep(d, ComputeTaxableIncomeAndTax); }
void ComputeCreditsAndAmt(Data& d) { RunStep(d, ComputeCreditsAndAmt); }
void ComputeReturnAmt(Data& d) { RunStep(d, ComputeReturnAmt); }

void ComputeNetTax(Data& d) {
  RunStep(d, ComputeNetTax);
  d.record.OtherTaxesTotalCopy = d.record.OtherTaxesTotal;
}

}  // namespace kesta
