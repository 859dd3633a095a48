#include "tax/column_rules.h"

#include <cfloat>
#include <cmath>
#include <utility>

#include "numbers/failure.h"
#include "numbers/formats.h"
#include "record/persons.h"
#include "tax/allowances.h"
#include "tax/amt_rules.h"
#include "tax/deduction.h"
#include "tax/law.h"
#include "tax/regular_tax_line.h"

static_assert(FLT_EVAL_METHOD == 0, "every float step must round to single precision");

namespace kesta {

namespace {

// The record's rows of a column, in the order of ColumnRows.
struct RowItem {
  float ColumnRows::*field;
  Row Record::*row;
};

constexpr RowItem kRowItems[] = {
    {&ColumnRows::clientFicaSalary, &Record::ColClientFicaSalary},
    {&ColumnRows::clientDeferred, &Record::ColClientDeferred},
    {&ColumnRows::spouseFicaSalary, &Record::ColSpouseFicaSalary},
    {&ColumnRows::spouseDeferred, &Record::ColSpouseDeferred},
    {&ColumnRows::interest, &Record::ColInterest},
    {&ColumnRows::businessIncome, &Record::ColBusinessIncome},
    {&ColumnRows::rentsRoyalties, &Record::ColRentsRoyalties},
    {&ColumnRows::otherIncome, &Record::ColOtherIncome},
    {&ColumnRows::additionalSalary, &Record::ColAdditionalSalary},
    {&ColumnRows::dividends, &Record::ColDividends},
    {&ColumnRows::stateTaxRefunds, &Record::ColStateTaxRefunds},
    {&ColumnRows::alimony, &Record::ColAlimony},
    {&ColumnRows::capitalGains, &Record::ColCapitalGains},
    {&ColumnRows::extraIncome, &Record::ColExtraIncome},
    {&ColumnRows::pensionIncome, &Record::ColPensionIncome},
    {&ColumnRows::farmIncome, &Record::ColFarmIncome},
    {&ColumnRows::incomeSubtraction, &Record::ColIncomeSubtraction},
    {&ColumnRows::totalOtherIncome, &Record::ColTotalOtherIncome},
    {&ColumnRows::totalIncome, &Record::ColTotalIncome},
    {&ColumnRows::iraDeduction, &Record::ColIraDeduction},
    {&ColumnRows::clientTsa, &Record::ColClientTsa},
    {&ColumnRows::spouseTsa, &Record::ColSpouseTsa},
    {&ColumnRows::movingExpense, &Record::ColMovingExpense},
    {&ColumnRows::employeeBusinessExpense, &Record::ColEmployeeBusinessExpense},
    {&ColumnRows::keoghDeduction, &Record::ColKeoghDeduction},
    {&ColumnRows::savingsPenalty, &Record::ColSavingsPenalty},
    {&ColumnRows::otherAdjustment, &Record::ColOtherAdjustment},
    {&ColumnRows::zeroAdjustment, &Record::ColZeroAdjustment},
    {&ColumnRows::adjustedGrossIncome, &Record::ColAdjustedGrossIncome},
    {&ColumnRows::itemizedDeductions, &Record::ColItemizedDeductions},
    {&ColumnRows::standardDeduction, &Record::ColStandardDeduction},
    {&ColumnRows::exemptionAmount, &Record::ColExemptionAmount},
    {&ColumnRows::unaskedCreditB, &Record::ColUnaskedCreditB},
    {&ColumnRows::taxableIncome, &Record::ColTaxableIncome},
    {&ColumnRows::regularTax, &Record::ColRegularTax},
    {&ColumnRows::bracketPercent, &Record::ColBracketPercent},
    {&ColumnRows::businessCredits, &Record::ColBusinessCredits},
    {&ColumnRows::totalCredits, &Record::ColTotalCredits},
    {&ColumnRows::miscTaxes, &Record::ColMiscTaxes},
    {&ColumnRows::minimumTax, &Record::ColMinimumTax},
    {&ColumnRows::selfEmploymentTax, &Record::ColSelfEmploymentTax},
    {&ColumnRows::taxDueOrRefund, &Record::ColTaxDueOrRefund},
    {&ColumnRows::monthlyTakeHome, &Record::ColMonthlyTakeHome},
};

// A person's amount rows, beside the fields of PersonColumn.
template <class F>
void ForEachPersonAmount(const PersonItems& p, F&& f) {
  f(&PersonColumn::taxToPrepay, p.colTaxToPrepay);
  f(&PersonColumn::periodSalary, p.colPeriodSalary);
  f(&PersonColumn::periodsPerYear, p.colPeriodsPerYear);
  f(&PersonColumn::periodsRemaining, p.colPeriodsRemaining);
  f(&PersonColumn::priorWithholding, p.colPriorWithholding);
  f(&PersonColumn::allowances, p.colAllowances);
  f(&PersonColumn::extraPerPeriod, p.colExtraPerPeriod);
  f(&PersonColumn::withholdingPerPeriod, p.colWithholdingPerPeriod);
  f(&PersonColumn::overWithheld, p.colOverWithheld);
}

// The steps of one run over a column. Each step reads and writes the result
// in hand, as the sheet reads and writes the record and the shared items
// between its fields; a step that fails leaves what it formed before.
class Column {
 public:
  Column(const ColumnRows& rows, const ColumnShared& shared, const ReturnFigures& ret,
         const ColumnRules& rules)
      : ret_(ret), rules_(rules) {
    res_.rows = rows;
    res_.shared = shared;
  }

  ColumnResult Run(ColumnStep from, ColumnStep through) {
    for (int s = static_cast<int>(from); s <= static_cast<int>(through); ++s) {
      const ColumnStep step = static_cast<ColumnStep>(s);
      try {
        if (!Do(step)) {
          res_.stoppedAt = step;
          return std::move(res_);
        }
      } catch (const Failure&) {
        // The amounts formed before the one too large to store stand.
        res_.stop = ColumnStop::kTooLarge;
        res_.stoppedAt = step;
        return std::move(res_);
      }
    }
    return std::move(res_);
  }

 private:
  // False when the step stops the run (res_.stop says why).
  bool Do(ColumnStep step) {
    switch (step) {
      case ColumnStep::kStart:
        // This row always follows the 1040 and cannot be changed in the sheet.
        Rows().additionalSalary = Single(ret_.additionalSalary.Get());
        return true;
      case ColumnStep::kTotalIncome:
        TotalIncome();
        return true;
      case ColumnStep::kTaxableIncome:
        TaxableIncome();
        return true;
      case ColumnStep::kColumnTax:
        ColumnTax();
        return true;
      case ColumnStep::kCreditLimits:
        LimitCredits();
        return true;
      case ColumnStep::kColumnAmt:
        ColumnAmt();
        return true;
      case ColumnStep::kNetTax:
        NetTax();
        return true;
      case ColumnStep::kClientBlock:
        return Block(PaystubPerson::kClient);
      case ColumnStep::kSpouseBlock:
        return Block(PaystubPerson::kSpouse);
      case ColumnStep::kClientTotals:
      case ColumnStep::kSpouseTotals:
        Totals();
        return true;
    }
    return true;
  }

  ColumnRows& Rows() { return res_.rows; }
  TaxResults& Tax() { return res_.shared.tax; }
  PaystubState& Search() { return res_.shared.paystub; }

  void TotalIncome();
  void TaxableIncome();
  void ColumnTax();
  void LimitCredits();
  void ColumnAmt();
  void NetTax();
  bool Block(PaystubPerson who);
  bool FindPersonAllowances(PaystubPerson who);
  AllowanceInput SearchInput(PaystubPerson who);
  void KeepSearch(const AllowanceResult& found);
  void KeepWithholdingLine(PersonColumn& b);
  void Totals();

  const ReturnFigures& ret_;
  const ColumnRules& rules_;
  ColumnResult res_;
};

void Column::TotalIncome() {
  ColumnRows& r = Rows();
  // Left to right as the sheet adds them; the partial sum is stored first.
  const float partial =
      Single(r.otherIncome + r.additionalSalary + r.interest - r.incomeSubtraction + r.dividends +
             r.stateTaxRefunds + r.alimony + r.businessIncome + r.capitalGains);
  r.totalOtherIncome =
      Single(r.extraIncome + r.rentsRoyalties + r.farmIncome + r.pensionIncome + partial);
  r.totalIncome = Single(r.clientFicaSalary + r.spouseFicaSalary + r.totalOtherIncome);
}

void Column::TaxableIncome() {
  ColumnRows& r = Rows();
  float agi = Single(r.clientFicaSalary + r.spouseFicaSalary - r.otherAdjustment - r.spouseTsa -
                     r.clientTsa - r.zeroAdjustment - r.iraDeduction + r.totalOtherIncome);
  agi = Single(agi - r.movingExpense - r.employeeBusinessExpense - r.keoghDeduction -
               r.savingsPenalty - r.clientDeferred - r.spouseDeferred);
  r.adjustedGrossIncome = agi;

  const DeductionChoice used = ChooseStandardOrItemized(
      {.filingStatus = ret_.filingStatus, .itemizedDeductions = r.itemizedDeductions});
  r.standardDeduction = used.standardDeduction;
  r.itemizedDeductions = used.itemizedDeductions;

  const double exemptions = ret_.exemptionCount.Get() * kExemptionAmount;
  r.taxableIncome = ComputeTaxableIncomeLine({.adjustedGrossIncome = agi,
                                              .deduction = used,
                                              .exemptions = exemptions,
                                              .order = DeductionOrder::kInOneSum});
  r.exemptionAmount = Single(exemptions);
  r.unaskedCreditB = ret_.unaskedCreditAmount;
}

void Column::ColumnTax() {
  ColumnRows& r = Rows();
  TaxResults& t = Tax();
  t.TaxableIncome = r.taxableIncome;
  const RegularTaxLine tax =
      ComputeRegularTaxLine({.filingStatus = ret_.filingStatus,
                             .filingStatusIndex = t.FilingStatusIndex,
                             .taxableIncome = t.TaxableIncome,
                             .notAboveZero = TaxNotAboveZero::kZeroAtTinyRate});
  t.FilingStatusIndex = tax.filingStatusIndex;
  // The schedule's figures stand until the AMT income is formed: an AMT
  // income too large to store leaves them so.
  t.RegularTax = tax.schedule.tax;
  t.RegularTaxText = tax.schedule.text;
  t.MarginalRate = tax.schedule.rate;

  const AmtIncomeAndExemption amt =
      ComputeAmtIncomeAndExemption({.adjustedGrossIncome = r.adjustedGrossIncome,
                                    .preferences = ret_.amtPreferences,
                                    .filingStatus = ret_.filingStatus});
  res_.shared.amtIncome = amt.income;
  t.RegularTax = tax.tax;
  t.MarginalRate = tax.rate;
  t.AmtExemption = amt.exemption;
  r.regularTax = t.RegularTax;
  r.bracketPercent = Single(t.MarginalRate * 100.0f);
}

void Column::LimitCredits() {
  ColumnRows& r = Rows();
  // The 1040's credits with the column's business credits in place of the
  // 1040's, at most the column's taxes.
  float& credits = r.totalCredits;
  credits = Single(std::fabs(std::fabs(static_cast<double>(ret_.totalCredits)) -
                             ret_.businessCredits.Get() + r.businessCredits));
  const float columnTaxes = Single(r.regularTax + r.miscTaxes);
  if (credits > columnTaxes) credits = columnTaxes;
  const double returnTaxes = static_cast<double>(r.regularTax) + ret_.miscAdditionalTaxes.Get();
  if (credits > returnTaxes) {
    credits = Single(returnTaxes);
    const double foreign = ret_.foreignTaxCredit.Get();
    if (credits < foreign) credits = Single(foreign);
  }
}

// The net tax before the self-employment tax, from the column's taxes.
float NetTaxBeforeSelfEmployment(const ColumnRows& r, const ReturnFigures& ret) {
  const float taxes = Single(r.regularTax - r.totalCredits + r.minimumTax + r.miscTaxes);
  return Single(static_cast<double>(taxes) + ret.iraDistributionTax.Get() + ret.recaptureTax.Get() +
                ret.unreportedTipsTax.Get());
}

void Column::ColumnAmt() {
  ColumnRows& r = Rows();
  TaxResults& t = Tax();
  float& credits = r.totalCredits;
  AmtInput in;
  in.additionalTaxes = ret_.miscAdditionalTaxes.Get();
  in.foreignTaxCredit = ret_.foreignTaxCredit.Get();
  in.income = res_.shared.amtIncome;
  for (int i = 0; i < kAmtDeductionCount; ++i) in.deductions[i] = ret_.amtDeductions[i].Get();
  in.exemption = t.AmtExemption;
  in.regularTax = r.regularTax;
  in.credits = credits;
  in.limitCreditsToTax = false;
  in.storeCreditLimit = true;
  in.formText = false;
  const AmtResult amt = ComputeAlternativeMinimumTax(in);

  // The column keeps each amount as it is formed: one too large to store
  // leaves those before it.
  const auto stopAt = [&amt](AmtOverflow step) {
    if (amt.overflow == step) throw Failure{FailureCode::kOverflow};
  };
  stopAt(AmtOverflow::kTentativeMinimumTax);
  res_.shared.tentativeMinimumTax = amt.tentativeMinimumTax;
  stopAt(AmtOverflow::kCreditLimits);
  credits = amt.creditsAsLimited;
  stopAt(AmtOverflow::kRegularTaxAfterCredits);
  t.AmtRegularTaxAfterCredits = amt.regularTaxAfterCredits;
  stopAt(AmtOverflow::kAmt);
  t.AlternativeMinimumTax = amt.amt;
  r.minimumTax = t.AlternativeMinimumTax;
  if (r.minimumTax <= 0) r.minimumTax = 0;

  // The value the tentative minimum tax is left with after the column (what a
  // saved file and the report program receive until the return computation
  // sets it again): the column's adjusted gross income at the AMT rate plus its
  // miscellaneous taxes.
  float& second = res_.shared.tentativeMinimumTax;
  second = Single(r.adjustedGrossIncome * kAmtRate + r.miscTaxes);
  if (second < 0) second = 0;

  credits = amt.credits;
  res_.shared.columnNetTax = NetTaxBeforeSelfEmployment(r, ret_);
  if (r.minimumTax > 0) r.bracketPercent = kAmtBracketPercent;
}

void Column::NetTax() {
  // From the column's taxes, not from the running net tax: the sheet comes
  // back through here without passing the credits again, and the
  // self-employment tax must not be counted twice.
  res_.shared.columnNetTax = ColumnNetTaxOf(Rows(), ret_);
  if (Rows().minimumTax > 0) Rows().bracketPercent = kAmtBracketPercent;
}

bool Column::Block(PaystubPerson who) {
  PersonColumn& b = Rows().Of(who);
  if (b.taxToPrepay <= 0) {
    // Nothing to prepay: the paycheck and its results go, the allowances and
    // the marital status stay. The spouse's amount is kept as it is, a
    // negative one too, and lowers the refund; the client's is cleared.
    for (float PersonColumn::*f : {&PersonColumn::extraPerPeriod, &PersonColumn::priorWithholding,
                                   &PersonColumn::overWithheld, &PersonColumn::periodsRemaining,
                                   &PersonColumn::periodsPerYear, &PersonColumn::periodSalary,
                                   &PersonColumn::withholdingPerPeriod}) {
      b.*f = 0;
    }
    if (who == PaystubPerson::kClient) b.taxToPrepay = 0;
    return true;
  }
  if (rules_.Of(who) == SearchRule::kDisplayPass) {
    res_.forced = DisplayPassReads(b);
    if (res_.forced != ForcedRead::kNone) {
      res_.stop = ColumnStop::kForcedRead;
      return false;
    }
  }
  if (rules_.Of(who) != SearchRule::kAskAtEleven) return FindPersonAllowances(who);
  // The search's own results are formed afresh on the answer: one that asks
  // leaves nothing of itself.
  const ColumnResult before = res_;
  if (FindPersonAllowances(who)) return true;
  res_ = before;
  res_.stop = ColumnStop::kAsks;
  return false;
}

// The person's paycheck through the allowance search, as the paystub block
// runs it for the sheet without showing or reading anything, and the results
// kept in the person's rows. False when the search waits for the stop-at-ten
// answer.
bool Column::FindPersonAllowances(PaystubPerson who) {
  const SearchRule rule = rules_.Of(who);
  const AllowanceInput in = SearchInput(who);
  bool asked = false;
  const AllowanceResult found = FindAllowances(in, [rule, &asked] {
    asked = true;
    return rule == SearchRule::kStopAtTen;
  });
  if (asked && rule == SearchRule::kAskAtEleven) return false;
  if (found.stopAtTenAnswer == StopAtTen::kGoOn) res_.passedTen = true;
  KeepSearch(found);
  KeepWithholdingLine(Rows().Of(who));
  return true;
}

// The block's fields as the column holds them, and the search's items as the
// paystub block sets them before it searches.
AllowanceInput Column::SearchInput(PaystubPerson who) {
  const PersonColumn& b = Rows().Of(who);
  PaystubState& s = Search();
  const bool display = rules_.Of(who) == SearchRule::kDisplayPass;
  s.PrepaymentTarget = b.taxToPrepay;
  if (display) {
    // A display pass starts the search from the column's last results (the
    // count starts afresh from 0): the gap and the withholding are the
    // column's over-withholding and its withholding less the extra, each
    // divided by the periods in a year. PeriodShare is the search's own.
    s.ExtraPerPeriod = b.extraPerPeriod;
    s.WithholdingGap = Single(b.overWithheld / b.periodsPerYear);
    s.AnnualWithholding = Single((b.withholdingPerPeriod - s.ExtraPerPeriod) / b.periodsPerYear);
  }
  s.AllowanceCount = 0;
  s.StopAtTenAnswer = std::nullopt;

  AllowanceInput in;
  in.prepaymentTarget = s.PrepaymentTarget;
  in.periodIncome = b.periodSalary;
  in.periodsPerYear = b.periodsPerYear <= 0 ? 0.001f : b.periodsPerYear;
  // An empty status is the married table.
  s.MaritalIndex = b.maritalStatus == "S" ? 1 : 2;
  in.maritalIndex = s.MaritalIndex;
  s.AmountWithheld = b.priorWithholding;
  in.amountWithheld = s.AmountWithheld;
  s.PeriodsRemaining = b.periodsRemaining <= 0 ? 1.0f : b.periodsRemaining;
  in.periodsRemaining = s.PeriodsRemaining;
  in.withholdingGap = s.WithholdingGap;
  in.entryPass = !display;
  in.allowanceCount = s.AllowanceCount;
  in.stopAtTenAnswer = s.StopAtTenAnswer;
  return in;
}

// The search's results in the shared items. Every result goes through the
// store, so a paycheck too large for single precision is the overflow
// failure, never an infinite amount.
void Column::KeepSearch(const AllowanceResult& found) {
  PaystubState& s = Search();
  s.AllowanceCount = found.allowanceCount;
  s.StopAtTenAnswer = found.stopAtTenAnswer;
  s.PeriodShare = Single(found.periodShare);
  s.AnnualizedNeed = Single(found.annualizedNeed);
  s.PrepaymentTarget = Single(found.prepaymentTarget);
  s.AnnualWithholding = Single(found.annualWithholding);
  s.WithholdingGap = Single(found.withholdingGap);
  if (found.extraSet) s.ExtraPerPeriod = Single(found.extraPerPeriod);
  if (found.end == AllowanceEnd::kStop) {
    // The stopped search gives up the target; the tax of the return survives.
    s.AmountWithheld = 0;
    s.PrepaymentTarget = 0;
    Tax().AdjustedGrossIncome = 0;
    s.MaritalIndex = 0;
    s.PeriodsRemaining = 0;
    s.AnnualizedNeed = 0;
  } else {
    Tax().RegularTax = 0;
  }
}

// The person's rows from the search's results, by the sheet's two rules for
// the extra withholding.
void Column::KeepWithholdingLine(PersonColumn& b) {
  PaystubState& s = Search();
  WithholdingLineInput line = WithholdingLineInputOf(s);
  line.clearExtraAtCeiling = true;
  line.clearExtraAfterStop = true;
  const WithholdingLine kept = ComputeWithholdingLine(line);
  s.ExtraPerPeriod = kept.extraPerPeriod;
  s.WithholdingGap = kept.withholdingGap;
  if (!kept.stoppedAtTen) b.overWithheld = 0;
  s.StopAtTenAnswer = kept.stopAtTenAnswer;
  b.allowances = static_cast<float>(kept.allowanceCount);
  b.extraPerPeriod = kept.extraPerPeriod;
  b.withholdingPerPeriod = Single(kept.withholdingPerPeriod);
  b.overWithheld = Single(kept.overWithheldPerPeriod);
  // Less than half a cent over-withheld is nothing, for both persons.
  for (PersonColumn* p : {&Rows().client, &Rows().spouse}) {
    if (p->overWithheld + 0.005f < 0.01f) p->overWithheld = 0;
  }
  s.AnnualizedNeed = 0;
  s.AnnualWithholding = 0;
}

void Column::Totals() {
  ColumnRows& r = Rows();
  // What the two earners prepay plus what they over-withhold in the rest of
  // the year, less the net tax.
  r.taxDueOrRefund =
      Single(r.spouse.taxToPrepay + r.client.taxToPrepay +
             r.client.overWithheld * r.client.periodsRemaining +
             r.spouse.overWithheld * r.spouse.periodsRemaining - res_.shared.columnNetTax);
  r.monthlyTakeHome = MonthlyTakeHome(r);
}

}  // namespace

TextValue::TextValue(const std::string& text) {
  try {
    value_ = ParseNumber(text);
  } catch (const Failure&) {
    tooLarge_ = true;
  }
}

double TextValue::Get() const {
  if (tooLarge_) throw Failure{FailureCode::kOverflow};
  return value_;
}

ReturnFigures ReturnFiguresOf(const Record& r) {
  ReturnFigures f;
  f.filingStatus = r.FilingStatus;
  f.exemptionCount = TextValue(r.ExemptionCount);
  f.additionalSalary = TextValue(r.AdditionalSalary);
  f.totalCredits = r.TotalCredits;
  f.businessCredits = TextValue(r.BusinessCredits);
  f.miscAdditionalTaxes = TextValue(r.MiscAdditionalTaxes);
  f.foreignTaxCredit = TextValue(r.ForeignTaxCredit);
  f.iraDistributionTax = TextValue(r.IraDistributionTax);
  f.recaptureTax = TextValue(r.RecaptureTax);
  f.unreportedTipsTax = TextValue(r.UnreportedTipsTax);
  f.unaskedCreditAmount = r.UnaskedCreditAmount;
  f.amtPreferences = AmtPreferencesOf(r);
  for (int i = 0; i < kAmtDeductionCount; ++i) {
    f.amtDeductions[i] = TextValue(r.*kAmtDeductionItems[i]);
  }
  return f;
}

ColumnRows ColumnRowsOf(const Record& r, int c) {
  ColumnRows rows;
  for (const RowItem& item : kRowItems) rows.*item.field = (r.*item.row)[c];
  for (const PersonItems& p : kPersons) {
    PersonColumn& person = rows.Of(p.person);
    ForEachPersonAmount(p,
                        [&](float PersonColumn::*f, Row Record::*row) { person.*f = (r.*row)[c]; });
    person.maritalStatus = (r.*p.colMaritalStatus)[c];
  }
  return rows;
}

void StoreColumnRows(Record& r, int c, const ColumnRows& rows) {
  for (const RowItem& item : kRowItems) (r.*item.row)[c] = rows.*item.field;
  for (const PersonItems& p : kPersons) {
    const PersonColumn& person = rows.Of(p.person);
    ForEachPersonAmount(p,
                        [&](float PersonColumn::*f, Row Record::*row) { (r.*row)[c] = person.*f; });
    (r.*p.colMaritalStatus)[c] = person.maritalStatus;
  }
}

ForcedRead DisplayPassReads(const PersonColumn& b) {
  if (b.periodsPerYear < 1) return ForcedRead::kPeriodsPerYear;
  if (b.periodsRemaining < 1) return ForcedRead::kPeriodsRemaining;
  const std::string& m = b.maritalStatus;
  if (m != "M" && m != "S" && !m.empty()) return ForcedRead::kMaritalStatus;
  if (b.priorWithholding > b.taxToPrepay) return ForcedRead::kPriorWithholding;
  return ForcedRead::kNone;
}

ColumnResult WorkOutColumn(const ColumnRows& rows, const ColumnShared& shared,
                           const ReturnFigures& ret, const ColumnRules& rules, ColumnStep from,
                           ColumnStep through) {
  return Column(rows, shared, ret, rules).Run(from, through);
}

ColumnsWorkedOut WorkOutColumnsByDisplayRule(Record& r, ColumnShared shared,
                                             const std::array<bool, 5>& which) {
  const ReturnFigures ret = ReturnFiguresOf(r);
  for (int c = 1; c <= 4; ++c) {
    if (!which[c]) continue;
    ColumnResult res = WorkOutColumn(ColumnRowsOf(r, c), shared, ret, kDisplayRule);
    StoreColumnRows(r, c, res.rows);
    // The totals after a person's part form every column's monthly take-home
    // again, as the sheet shows them on row 24, not only this column's: a
    // column whose pass stops before its own totals shows what the columns
    // before it formed from its rows.
    if (res.stop == ColumnStop::kNone || res.stoppedAt > ColumnStep::kClientTotals) {
      StoreEveryMonthlyTakeHome(r);
    }
    if (res.stop == ColumnStop::kTooLarge) return {true, c};
    shared = std::move(res.shared);
  }
  return {};
}

float GrossSalary(float ficaSalary, float deferred) { return Single(ficaSalary - deferred); }

float ColumnNetTaxOf(const ColumnRows& r, const ReturnFigures& ret) {
  float net = Single(r.selfEmploymentTax + NetTaxBeforeSelfEmployment(r, ret));
  // Credits above the column's taxes do not lower the other taxes.
  if (r.regularTax - r.totalCredits + r.miscTaxes < 0) {
    net = Single(net - r.miscTaxes + r.totalCredits - r.regularTax);
  }
  if (net < 0) net = 0;
  return net;
}

namespace {

// One person's pay and withholding of a column, as its rows hold them.
struct Paycheck {
  float periodSalary, periodsPerYear, withholdingPerPeriod;
};

float MonthlyTakeHome(const Paycheck& client, const Paycheck& spouse) {
  const float pay =
      (client.periodSalary * client.periodsPerYear + spouse.periodSalary * spouse.periodsPerYear) /
      12.0f;
  const float withheld = (spouse.periodsPerYear * spouse.withholdingPerPeriod +
                          client.periodsPerYear * client.withholdingPerPeriod) /
                         12.0f;
  return Single(pay - withheld);
}

}  // namespace

float MonthlyTakeHome(const ColumnRows& r) {
  return MonthlyTakeHome(
      {r.client.periodSalary, r.client.periodsPerYear, r.client.withholdingPerPeriod},
      {r.spouse.periodSalary, r.spouse.periodsPerYear, r.spouse.withholdingPerPeriod});
}

void StoreEveryMonthlyTakeHome(Record& r) {
  for (int k = 1; k <= 4; ++k) {
    r.ColMonthlyTakeHome[k] =
        MonthlyTakeHome({r.ColClientPeriodSalary[k], r.ColClientPeriodsPerYear[k],
                         r.ColClientWithholdingPerPeriod[k]},
                        {r.ColSpousePeriodSalary[k], r.ColSpousePeriodsPerYear[k],
                         r.ColSpouseWithholdingPerPeriod[k]});
  }
}

}  // namespace kesta
