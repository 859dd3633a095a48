// The lines that the 1040 pages and the analysis sheet both compute, each run
// on the same inputs through the return's path and the sheet's path: the one
// engine with each caller's settings, and each caller's adapter on the data of
// a run. Where the law makes the two paths equal every field agrees; where a
// setting tells them apart, the sheet's inputs run with the return's setting of
// it give the return's results, so that setting is the whole difference.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "numbers/failure.h"
#include "numbers/formats.h"
#include "record/data.h"
#include "sheet/registration.h"
#include "sheet/worked_columns.h"
#include "support/session.h"
#include "support/whole_return.h"
#include "tax/allowances.h"
#include "tax/amt_rules.h"
#include "tax/column_rules.h"
#include "tax/deduction.h"
#include "tax/regular_tax_line.h"
#include "tax/return_computation.h"

namespace kesta {
namespace {

constexpr int kColumn = 2;

// One step of the sheet's column computation on column kColumn of `d`, its
// results kept where the sheet keeps them; true when an amount too large to
// store stopped it.
bool SheetStep(Data& d, ColumnStep step) {
  const ColumnResult res = WorkOutColumn(ColumnRowsOf(d.record, kColumn), ColumnSharedOf(d),
                                         ReturnFiguresOf(d.record), kDisplayRule, step, step);
  StoreColumnRows(d.record, kColumn, res.rows);
  StoreColumnShared(d, res.shared);
  return res.stop == ColumnStop::kTooLarge;
}

// The names of the fields in which two results a and b differ.
#define KESTA_DIFFERS(field) (a.field != b.field ? std::string(" " #field) : std::string())

// --- The regular tax line -------------------------------------------------

// What an adapter keeps of the regular tax line.
struct StoredTax {
  int filingStatusIndex = 0;
  float tax = 0;
  std::string text;
  float rate = 0;
};

StoredTax Stored(const RegularTaxLine& line) {
  return {line.filingStatusIndex, line.tax, line.schedule.text, line.rate};
}

void ExpectSameTax(const StoredTax& a, const StoredTax& b) {
  EXPECT_EQ(a.filingStatusIndex, b.filingStatusIndex);
  EXPECT_EQ(a.tax, b.tax);
  EXPECT_EQ(a.text, b.text);
  EXPECT_EQ(a.rate, b.rate);
}

struct TaxCase {
  const char* name;
  const char* status;
  int index;  // FilingStatusIndex before the line
  float taxableIncome;
  bool taxed;  // the schedule's tax is above 0
};

const TaxCase kTaxCases[] = {
    {"single in the 35 percent bracket", "I", 0, 30000, true},
    {"head of household over an index mapped before", "H", 1, 30000, true},
    {"a stray code keeps the joint schedule", "X", 3, 40000, true},
    {"cents cut, not rounded", "E", 0, 1800.5f, true},
    {"a tax cut to 0 has no rate", "I", 0, 0.05f, false},
    {"no taxable income", "J", 4, 0, false},
    {"no status mapped: no schedule", "", 0, 40000, false},
};

StoredTax ReturnTax(const TaxCase& c) {
  ReturnFields f;
  f.filingStatus = c.status;
  ReturnState s;
  s.adjustedGrossIncome = c.taxableIncome;  // no deductions, no exemptions
  s.filingStatusIndex = c.index;
  s = ComputeTaxableIncomeAndTax(f, s);
  return {s.filingStatusIndex, s.regularTax, s.regularTaxText, s.marginalRate};
}

StoredTax SheetTax(const TaxCase& c) {
  Data d;
  d.record.FilingStatus = c.status;
  d.working.tax.FilingStatusIndex = c.index;
  d.record.ColTaxableIncome[kColumn] = c.taxableIncome;
  EXPECT_FALSE(SheetStep(d, ColumnStep::kColumnTax));
  EXPECT_EQ(d.record.ColRegularTax[kColumn], d.working.tax.RegularTax);
  return {d.working.tax.FilingStatusIndex, d.working.tax.RegularTax, d.working.tax.RegularTaxText,
          d.working.tax.MarginalRate};
}

RegularTaxLine Line(const TaxCase& c, TaxNotAboveZero rule) {
  return ComputeRegularTaxLine({.filingStatus = c.status,
                                .filingStatusIndex = c.index,
                                .taxableIncome = c.taxableIncome,
                                .notAboveZero = rule});
}

TEST(ReturnAndSheet, TheRegularTaxDiffersOnlyInTheRateOfNoTax) {
  for (const TaxCase& c : kTaxCases) {
    SCOPED_TRACE(c.name);
    const StoredTax ret = ReturnTax(c);
    const StoredTax sheet = SheetTax(c);
    // Each adapter keeps what the one line gives with its own rule.
    ExpectSameTax(ret, Stored(Line(c, TaxNotAboveZero::kNegativeIsZero)));
    ExpectSameTax(sheet, Stored(Line(c, TaxNotAboveZero::kZeroAtTinyRate)));
    // The quick tax's rule differs only for a negative tax, which no
    // taxable income here gives.
    ExpectSameTax(ret, Stored(Line(c, TaxNotAboveZero::kAsScheduled)));
    EXPECT_EQ(Line(c, TaxNotAboveZero::kAsScheduled).schedule.tax > 0, c.taxed);

    EXPECT_EQ(ret.filingStatusIndex, sheet.filingStatusIndex);
    EXPECT_EQ(ret.tax, sheet.tax);
    EXPECT_EQ(ret.text, sheet.text);
    if (c.taxed) {
      EXPECT_EQ(ret.rate, sheet.rate);
    } else {
      EXPECT_EQ(ret.rate, 0);
      EXPECT_EQ(sheet.rate, 0.0001f);
    }
  }
}

TEST(ReturnAndSheet, OnlyTheQuickTaxShowsANegativeTax) {
  const TaxCase c = {"negative income", "I", 0, -100, false};
  const RegularTaxLine quick = Line(c, TaxNotAboveZero::kAsScheduled);
  EXPECT_EQ(quick.tax, -11);
  EXPECT_EQ(quick.schedule.text, "-11.00");
  EXPECT_EQ(quick.rate, 0);
  // The quick tax screen keeps what its rule gives: no hardcopy, -100, single.
  testing::Session s{KeyScript().Line("N").Line("-100").Line("I")};
  s.Run(Place::kQuickTax);
  EXPECT_EQ(s.work().tax.FilingStatusIndex, quick.filingStatusIndex);
  EXPECT_EQ(s.work().tax.RegularTax, quick.tax);
  EXPECT_EQ(s.work().tax.RegularTaxText, quick.schedule.text);
  const RegularTaxLine ret = Line(c, TaxNotAboveZero::kNegativeIsZero);
  EXPECT_EQ(ret.tax, 0);
  EXPECT_EQ(ret.rate, 0);
  EXPECT_EQ(ret.schedule.text, "-11.00");  // the text is the schedule's in every caller
  const RegularTaxLine sheet = Line(c, TaxNotAboveZero::kZeroAtTinyRate);
  EXPECT_EQ(sheet.tax, 0);
  EXPECT_EQ(sheet.rate, 0.0001f);
}

// --- The deduction line ---------------------------------------------------

TEST(ReturnAndSheet, TheDeductionIsChosenAlike) {
  struct Case {
    const char* status;
    const char* itemized;  // the return's field; the column holds its value
    bool standardUsed;
  };
  const Case kCases[] = {
      {"J", "3760", true},   // a tie goes to the standard deduction
      {"J", "3761", false},  //
      {"E", "1880.5", false}, {"E", "1880", true},
      {"I", "0", true},       {"H", "-50", true},  // itemized below 0 never wins
      {"X", "2541", false},                        // a stray code counts as single
      {"X", "2540", true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.status) + " " + c.itemized);
    ReturnFields f;
    f.filingStatus = c.status;
    f.itemizedDeductions = c.itemized;
    const ReturnState ret = ChooseDeduction(f, ReturnState{});

    Data d;
    Record& r = d.record;
    r.FilingStatus = c.status;
    r.ColItemizedDeductions[kColumn] = Single(ParseNumber(c.itemized));
    EXPECT_FALSE(SheetStep(d, ColumnStep::kTaxableIncome));

    EXPECT_EQ(ret.standardDeduction, r.ColStandardDeduction[kColumn]);
    EXPECT_EQ(ret.itemizedDeductionAllowed, r.ColItemizedDeductions[kColumn]);
    EXPECT_EQ(ret.standardDeduction > 0, c.standardUsed);
    EXPECT_EQ(ret.itemizedDeductionAllowed > 0, !c.standardUsed);
  }
}

TEST(ReturnAndSheet, TheTaxableIncomeDiffersOnlyInTheOrderOfItsSubtractions) {
  struct Case {
    const char* name;
    const char* status;
    float agi;
    const char* itemized;
    const char* exemptions;
    bool sameByLaw;  // no rounding tells the two orders apart
  };
  const Case kCases[] = {
      {"joint, itemized", "J", 40000, "5000", "2", true},
      {"single, standard", "I", 34440, "2540", "1", true},
      {"half an exemption", "E", 20000.25f, "", "1.5", true},
      {"deductions above the income", "I", 3000, "", "1", true},
      // 33,554,432 - 2,540.5 in single is 33,551,892 (the spacing is 2 there),
      // less 26,600,000 is 6,951,892; in one double sum 6,951,891.5.
      {"large amounts", "I", 33554432, "2540.5", "14000", false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    ReturnFields f;
    f.filingStatus = c.status;
    f.itemizedDeductions = c.itemized;
    f.exemptionCount = c.exemptions;
    ReturnState s;
    s.adjustedGrossIncome = c.agi;
    s = ComputeTaxableIncomeAndTax(f, ChooseDeduction(f, s));

    Data d;
    Record& r = d.record;
    r.FilingStatus = c.status;
    r.ExemptionCount = c.exemptions;
    r.ColClientFicaSalary[kColumn] = c.agi;
    r.ColItemizedDeductions[kColumn] = Single(ParseNumber(c.itemized));
    EXPECT_FALSE(SheetStep(d, ColumnStep::kTaxableIncome));

    EXPECT_EQ(r.ColAdjustedGrossIncome[kColumn], c.agi);
    EXPECT_EQ(s.taxableIncome == r.ColTaxableIncome[kColumn], c.sameByLaw)
        << s.taxableIncome << " " << r.ColTaxableIncome[kColumn];
    TaxableIncomeInput in{.adjustedGrossIncome = c.agi,
                          .deduction = {.standardDeduction = r.ColStandardDeduction[kColumn],
                                        .itemizedDeductions = r.ColItemizedDeductions[kColumn]},
                          .exemptions = ParseNumber(c.exemptions) * 1900,
                          .order = DeductionOrder::kInOneSum};
    EXPECT_EQ(ComputeTaxableIncomeLine(in), r.ColTaxableIncome[kColumn]);
    in.order = DeductionOrder::kDeductionFirst;
    EXPECT_EQ(ComputeTaxableIncomeLine(in), s.taxableIncome);
  }
}

// --- The AMT income and exemption -----------------------------------------

// What screen 4 and the sheet's column 1 leave of the minimum tax.
struct MinimumTaxShown {
  float amtIncome, exemption, afterCredits, amt, minimumTax, credits, netTax;
  std::string amtShown;  // screen 4: the AMT field; the sheet: the net tax and bracket
};

std::string Differences(const MinimumTaxShown& a, const MinimumTaxShown& b) {
  return KESTA_DIFFERS(amtIncome) + KESTA_DIFFERS(exemption) + KESTA_DIFFERS(afterCredits) +
         KESTA_DIFFERS(amt) + KESTA_DIFFERS(minimumTax) + KESTA_DIFFERS(credits) +
         KESTA_DIFFERS(netTax);
}

// The AMT items of a run, with what its screen shows of them.
MinimumTaxShown ShownBy(testing::Session& s, float minimumTax, float credits, float netTax,
                        std::string shown) {
  const TaxResults& t = s.work().tax;
  return {s.record().AmtIncome,
          t.AmtExemption,
          t.AmtRegularTaxAfterCredits,
          t.AlternativeMinimumTax,
          minimumTax,
          credits,
          netTax,
          std::move(shown)};
}

// The return as `enter` leaves it, through screens 2 to 4 as a preparer pages
// on, then registered and shown on the sheet: what each leaves of the AMT.
struct ReturnThenSheet {
  MinimumTaxShown screen, sheet;
  std::string screenNetTax, sheetRefund;
};

ReturnThenSheet ShowReturnThenSheet(const std::function<void(Record&)>& enter) {
  testing::Session four{KeyScript().Type("N").Type("N")};
  four.record().ExemptionCount = "1";
  enter(four.record());
  four.Run(Place::kScreenTwo);
  ReturnThenSheet out;
  const float amt = four.work().tax.AlternativeMinimumTax;
  out.screen = ShownBy(four, amt > 0 ? amt : 0, four.record().TotalCredits, four.record().NetTax,
                       four.At(21, 58, 12));
  out.screenNetTax = four.At(23, 13, 21);

  testing::Session sheet{KeyScript()};
  sheet.program().data = four.program().data;
  CopyReturnIntoColumns(sheet.program().data);
  sheet.Run(Place::kSpreadsheet);
  // After the pass the AMT items hold column 4's, which is column 1's here.
  const Record& c = sheet.record();
  out.sheet = ShownBy(sheet, c.ColMinimumTax[1], c.ColTotalCredits[1],
                      ColumnNetTaxOf(ColumnRowsOf(c, 1), ReturnFiguresOf(c)), sheet.At(12, 23, 13));
  out.sheetRefund = sheet.At(23, 23, 11);
  return out;
}

TEST(ReturnAndSheet, AColumnShowsTheReturnsMinimumTax) {
  // Single, one exemption: adjusted gross income 185,000, AMT income 305,000,
  // no exemption left. Taxable income 185,000 - 25,000 - 1,900 = 158,100, a
  // tax of 14,754 + 38.5% of 104,100 = 54,832.50; the tentative minimum tax
  // is 21% of 305,000 - 13,000, 61,320, so the AMT is 6,487.50. The client
  // prepays the net tax, so nothing is refunded.
  const ReturnThenSheet shown = ShowReturnThenSheet([](Record& r) {
    r.FilingStatus = "I";
    r.ClientSalary = "180000";
    r.InterestIncome = "5000";
    r.ItemizedDeductions = "25000";
    r.AmtIncentiveStockOptions = "120000";
    r.AmtHomeInterest = "10000";
    r.AmtCharitableContributions = "3000";
    r.ClientPrepayText = "61320";
    r.ClientStubIncome = "15000";
    r.ClientStubPeriods = "12";
    r.ClientStubWithheld = "30000";
    r.ClientStubRemaining = "6";
    r.ClientMaritalStatus = "S";
  });
  EXPECT_EQ(shown.screen.amtShown, "   6,487.50 ");
  EXPECT_EQ(shown.screenNetTax, "NET TAX IS  61,320.00");
  EXPECT_EQ(shown.screen.exemption, 0);
  EXPECT_EQ(shown.sheet.minimumTax, 6487.5f);
  EXPECT_EQ(shown.sheet.amtShown, " 61,320 21.0%");
  EXPECT_EQ(shown.sheetRefund, "      0.00+");
  EXPECT_EQ(Differences(shown.screen, shown.sheet), "");
}

TEST(ReturnAndSheet, AColumnPhasesTheExemptionOutOnItsAmtIncome) {
  // A salary and one preference item that brings the AMT income to both ends
  // of the phase-out: the exemption loses a quarter of what lies above
  // 112,500 (joint 150,000, separate 75,000) and is gone 120,000 (160,000,
  // 80,000) further on. With a salary of 30,000 a minimum tax is due in every
  // case.
  struct Case {
    const char* status;
    float salary, amtIncome, exemption;
  };
  const Case kCases[] = {
      {"I", 30000, 112496, 30000},
      {"I", 30000, 112500, 30000},
      {"I", 30000, 112504, 29999},
      {"I", 30000, 232496, 1},
      {"I", 30000, 232500, 0},
      {"I", 30000, 232504, 0},
      {"H", 30000, 112500, 30000},
      {"H", 30000, 112504, 29999},
      {"H", 30000, 232496, 1},
      {"H", 30000, 232504, 0},
      {"J", 30000, 149996, 40000},
      {"J", 30000, 150000, 40000},
      {"J", 30000, 150004, 39999},
      {"J", 30000, 309996, 1},
      {"J", 30000, 310000, 0},
      {"J", 30000, 310004, 0},
      {"E", 30000, 75000, 20000},
      {"E", 30000, 75004, 19999},
      {"E", 30000, 154996, 1},
      {"E", 30000, 155000, 0},
      {"E", 30000, 155004, 0},
      // A negative preference item takes the AMT income below the phase-out
      // that the adjusted gross income alone would start; no minimum tax.
      {"J", 200000, 140000, 40000},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.status) + " " + std::to_string(c.amtIncome));
    const ReturnThenSheet shown = ShowReturnThenSheet([&c](Record& r) {
      r.FilingStatus = c.status;
      r.ClientSalary = NumberText(c.salary);
      r.AmtPassiveLosses = NumberText(c.amtIncome - c.salary);
    });
    EXPECT_EQ(shown.screen.amtIncome, c.amtIncome);
    EXPECT_EQ(shown.screen.exemption, c.exemption);
    EXPECT_EQ(shown.screen.minimumTax > 0, c.salary == 30000);
    EXPECT_EQ(Differences(shown.screen, shown.sheet), "");
    // The sheet shows the return's net tax, in whole dollars.
    EXPECT_EQ(shown.sheet.amtShown.substr(0, 7), Picture("######,", shown.screen.netTax))
        << shown.screenNetTax;

    // The column's own step, on a column whose adjusted gross income is the
    // salary alone, phases out on the same AMT income.
    Data d;
    d.record.FilingStatus = c.status;
    d.record.AmtPassiveLosses = NumberText(c.amtIncome - c.salary);
    d.record.ColAdjustedGrossIncome[kColumn] = c.salary;
    EXPECT_FALSE(SheetStep(d, ColumnStep::kColumnTax));
    EXPECT_EQ(d.record.AmtIncome, c.amtIncome);
    EXPECT_EQ(d.working.tax.AmtExemption, c.exemption);
  }
}

// --- The alternative minimum tax ------------------------------------------

// Which setting tells the two paths apart.
enum class AmtSetting { kNone, kLimitCreditsToTax, kStoreCreditLimit };

struct AmtCase {
  const char* name;
  float income, exemption, regularTax, credits;
  const char* additional;  // MiscAdditionalTaxes
  const char* foreign;     // ForeignTaxCredit
  const char* deduction;   // the first deduction item of the worksheet
  AmtSetting difference;
};

// Single, AMT income 200,000, exemption 8,125: a tentative tax of 40,293.75.
const AmtCase kAmtCases[] = {
    {"AMT due", 200000, 8125, 30000, 0, "", "", "", AmtSetting::kNone},
    {"regular tax above it", 200000, 8125, 50000, 0, "", "", "", AmtSetting::kNone},
    {"a deduction item", 200000, 8125, 30000, 0, "", "", "11875", AmtSetting::kNone},
    {"credits cut to a negative L", 200000, 8125, 10000, 25000, "20000", "", "", AmtSetting::kNone},
    {"additional taxes and the foreign tax credit", 200000, 8125, 30000, 5000, "250", "3000", "",
     AmtSetting::kNone},
    // The sheet raised the column's credits to a foreign tax credit above
    // R + A; the return limits them to R + A first.
    {"credits above R + A", 200000, 8125, 1000, 5000, "", "5000", "",
     AmtSetting::kLimitCreditsToTax},
    // L = 2R - T is beyond single range: the sheet's store of L fails; the
    // return goes on until the AMT itself is too large.
    {"a regular tax beyond half the largest single", 0, 0, 3e38f, 100, "", "", "",
     AmtSetting::kStoreCreditLimit},
    {"a regular tax after credits too large", 200000, 8125, 10000, 0, "", "4E38", "",
     AmtSetting::kNone},
    // The credits are cut to L = -20,293.75 before the AMT is too large.
    {"an AMT too large for a single", 200000, 8125, 10000, 25000, "4E36", "", "",
     AmtSetting::kNone},
    {"a tentative tax too large", 0, 0, 0, 0, "", "", "-1E300", AmtSetting::kNone},
};

AmtInput AmtInputOf(const AmtCase& c, bool returnPath) {
  AmtInput in;
  in.income = c.income;
  in.deductions[0] = ParseNumber(c.deduction);
  in.exemption = c.exemption;
  in.regularTax = c.regularTax;
  in.credits = c.credits;
  in.additionalTaxes = ParseNumber(c.additional);
  in.foreignTaxCredit = ParseNumber(c.foreign);
  in.limitCreditsToTax = returnPath;
  in.storeCreditLimit = !returnPath;
  return in;
}

std::string Differences(const AmtResult& a, const AmtResult& b) {
  return KESTA_DIFFERS(overflow) + KESTA_DIFFERS(tentativeMinimumTax) +
         KESTA_DIFFERS(creditsAsLimited) + KESTA_DIFFERS(credits) +
         KESTA_DIFFERS(regularTaxAfterCredits) + KESTA_DIFFERS(amt) + KESTA_DIFFERS(amtText);
}

TEST(ReturnAndSheet, TheAmtDiffersOnlyInTheTwoCreditLimitSettings) {
  for (const AmtCase& c : kAmtCases) {
    SCOPED_TRACE(c.name);
    const AmtResult ret = ComputeAlternativeMinimumTax(AmtInputOf(c, true));
    const AmtInput sheetIn = AmtInputOf(c, false);
    const AmtResult sheet = ComputeAlternativeMinimumTax(sheetIn);
    if (c.difference == AmtSetting::kNone) {
      EXPECT_EQ(Differences(ret, sheet), "");
      continue;
    }
    EXPECT_NE(Differences(ret, sheet), "");
    AmtInput flipped = sheetIn;
    if (c.difference == AmtSetting::kLimitCreditsToTax) {
      flipped.limitCreditsToTax = true;
    } else {
      flipped.storeCreditLimit = false;
    }
    EXPECT_EQ(Differences(ret, ComputeAlternativeMinimumTax(flipped)), "");
  }
}

// A value no computation gives, to see what an adapter left alone.
constexpr float kUntouched = -12345.5f;

struct ReturnAmtStored {
  bool failed = false;
  float tentative = kUntouched, credits = kUntouched, afterCredits = kUntouched, amt = kUntouched;
  std::string text = "untouched";
};

// The data of a run before an AMT step: the inputs both paths read where they
// stand, every result marked untouched.
Data AmtData(const AmtCase& c) {
  Data d;
  d.record.AmtIncome = c.income;
  d.working.tax.AmtExemption = c.exemption;
  d.record.MiscAdditionalTaxes = c.additional;
  d.record.ForeignTaxCredit = c.foreign;
  d.record.AmtCasualtyLosses = c.deduction;
  d.record.TentativeMinimumTax = kUntouched;
  d.working.tax.AmtRegularTaxAfterCredits = kUntouched;
  d.working.tax.AlternativeMinimumTax = kUntouched;
  return d;
}

// True when the step fails for an amount too large to store.
bool FailsToStore(const std::function<void()>& step) {
  try {
    step();
    return false;
  } catch (const Failure& e) {
    EXPECT_EQ(e.code, FailureCode::kOverflow);
    return true;
  }
}

ReturnAmtStored ReturnAmt(const AmtCase& c) {
  Data d = AmtData(c);
  d.working.tax.RegularTax = c.regularTax;
  d.record.TotalCredits = c.credits;
  d.record.AmtFieldText = "untouched";
  ReturnAmtStored s;
  s.failed = FailsToStore([&d] { ComputeReturnAmt(d); });  // as the worksheet runs it
  s.credits = d.record.TotalCredits;
  s.tentative = d.record.TentativeMinimumTax;
  s.afterCredits = d.working.tax.AmtRegularTaxAfterCredits;
  s.amt = d.working.tax.AlternativeMinimumTax;
  s.text = d.record.AmtFieldText;
  return s;
}

struct SheetAmtStored {
  bool failed = false;
  float tentative, credits, afterCredits, amt, minimumTax;
};

SheetAmtStored SheetAmt(const AmtCase& c) {
  Data d = AmtData(c);
  d.record.ColRegularTax[kColumn] = c.regularTax;
  d.record.ColTotalCredits[kColumn] = c.credits;
  d.record.ColMinimumTax[kColumn] = kUntouched;
  SheetAmtStored s;
  s.failed = SheetStep(d, ColumnStep::kColumnAmt);
  // After a whole run the tentative minimum tax holds the column's second
  // value (its adjusted gross income and miscellaneous taxes are 0 here).
  s.tentative = d.record.TentativeMinimumTax;
  s.credits = d.record.ColTotalCredits[kColumn];
  s.afterCredits = d.working.tax.AmtRegularTaxAfterCredits;
  s.amt = d.working.tax.AlternativeMinimumTax;
  s.minimumTax = d.record.ColMinimumTax[kColumn];
  return s;
}

TEST(ReturnAndSheet, EachAdapterStoresItsAmtAsFarAsItIsFormed) {
  for (const AmtCase& c : kAmtCases) {
    SCOPED_TRACE(c.name);
    const AmtResult ret = ComputeAlternativeMinimumTax(AmtInputOf(c, true));
    const AmtResult sheet = ComputeAlternativeMinimumTax(AmtInputOf(c, false));
    const ReturnAmtStored r = ReturnAmt(c);
    const SheetAmtStored s = SheetAmt(c);

    // The return stores all of a step or nothing of it.
    EXPECT_EQ(r.failed, ret.overflow != AmtOverflow::kNone);
    if (r.failed) {
      EXPECT_EQ(r.credits, c.credits);
      EXPECT_EQ(r.tentative, kUntouched);
      EXPECT_EQ(r.afterCredits, kUntouched);
      EXPECT_EQ(r.amt, kUntouched);
      EXPECT_EQ(r.text, "untouched");
    } else {
      EXPECT_EQ(r.tentative, ret.tentativeMinimumTax);
      EXPECT_EQ(r.credits, ret.credits);
      EXPECT_EQ(r.afterCredits, ret.regularTaxAfterCredits);
      EXPECT_EQ(r.amt, ret.amt);
      EXPECT_EQ(r.text, ret.amtText);
    }

    // The column stores each amount as it is formed; what follows a failure
    // stays as it was.
    const AmtOverflow at = sheet.overflow;
    EXPECT_EQ(s.failed, at != AmtOverflow::kNone);
    const bool tentativeStored = at != AmtOverflow::kTentativeMinimumTax;
    const bool creditsStored = tentativeStored && at != AmtOverflow::kCreditLimits;
    const bool afterCreditsStored = creditsStored && at != AmtOverflow::kRegularTaxAfterCredits;
    const bool amtStored = afterCreditsStored && at != AmtOverflow::kAmt;
    if (amtStored) {
      EXPECT_EQ(s.tentative, 0);  // the second value
      EXPECT_EQ(s.credits, sheet.credits);
      EXPECT_EQ(s.amt, sheet.amt);
      EXPECT_EQ(s.minimumTax, sheet.amt > 0 ? sheet.amt : 0);
    } else {
      EXPECT_EQ(s.tentative, tentativeStored ? sheet.tentativeMinimumTax : kUntouched);
      EXPECT_EQ(s.credits, creditsStored ? sheet.creditsAsLimited : c.credits);
      EXPECT_EQ(s.amt, kUntouched);
      EXPECT_EQ(s.minimumTax, kUntouched);
    }
    EXPECT_EQ(s.afterCredits, afterCreditsStored ? sheet.regularTaxAfterCredits : kUntouched);

    // Equal by law, the two adapters agree on every amount both keep.
    if (c.difference == AmtSetting::kNone && !r.failed) {
      EXPECT_EQ(r.credits, s.credits);
      EXPECT_EQ(r.afterCredits, s.afterCredits);
      EXPECT_EQ(r.amt, s.amt);
    }
  }
}

// --- The allowance results of a person ------------------------------------

// Which setting tells screen 5's and the sheet's line apart.
enum class ExtraSetting { kNone, kAtCeiling, kAfterStop };

struct LineCase {
  const char* name;
  WithholdingLineInput in;
  ExtraSetting difference;
};

WithholdingLineInput Search(int count, std::optional<StopAtTen> answer, float gap, float extra) {
  return {.allowanceCount = count,
          .stopAtTenAnswer = answer,
          .withholdingGap = gap,
          .annualWithholding = 4200,
          .periodShare = 1.0f / 12,
          .extraPerPeriod = extra};
}

const LineCase kLineCases[] = {
    {"a normal end", Search(3, std::nullopt, 0, 10), ExtraSetting::kNone},
    {"a gap left by an exhausted search", Search(2, std::nullopt, 50, 0), ExtraSetting::kNone},
    {"past ten without asking", Search(15, StopAtTen::kGoOn, 0, 7.5f), ExtraSetting::kNone},
    {"an extra just below the ceiling", Search(0, std::nullopt, 0, 9998.99f), ExtraSetting::kNone},
    {"stopped at ten, no extra before", Search(10, StopAtTen::kStop, 600, 0), ExtraSetting::kNone},
    {"stopped at ten over an earlier extra", Search(10, StopAtTen::kStop, 600, 25),
     ExtraSetting::kAfterStop},
    {"the extra at the ceiling", Search(0, std::nullopt, 0, 9999), ExtraSetting::kAtCeiling},
    {"an extra whose whole dollars are the ceiling", Search(4, std::nullopt, 0, 9999.5f),
     ExtraSetting::kAtCeiling},
};

std::string Differences(const WithholdingLine& a, const WithholdingLine& b) {
  return KESTA_DIFFERS(stoppedAtTen) + KESTA_DIFFERS(allowanceCount) +
         KESTA_DIFFERS(extraPerPeriod) + KESTA_DIFFERS(withholdingGap) +
         KESTA_DIFFERS(stopAtTenAnswer) + KESTA_DIFFERS(withholdingPerPeriod) +
         KESTA_DIFFERS(overWithheldPerPeriod);
}

TEST(ReturnAndSheet, ThePersonsResultsDifferOnlyInTheTwoExtraSettings) {
  for (const LineCase& c : kLineCases) {
    SCOPED_TRACE(c.name);
    WithholdingLineInput screen = c.in;
    screen.clearExtraAtCeiling = false;
    screen.clearExtraAfterStop = false;
    WithholdingLineInput sheet = c.in;
    sheet.clearExtraAtCeiling = true;
    sheet.clearExtraAfterStop = true;
    const WithholdingLine a = ComputeWithholdingLine(screen);
    const WithholdingLine b = ComputeWithholdingLine(sheet);
    // Only a stop at ten keeps the gap, and the "Y" is used up.
    EXPECT_EQ(a.withholdingGap, a.stoppedAtTen ? c.in.withholdingGap : 0);
    EXPECT_EQ(a.stopAtTenAnswer,
              c.in.stopAtTenAnswer == StopAtTen::kStop ? std::nullopt : c.in.stopAtTenAnswer);
    if (c.difference == ExtraSetting::kNone) {
      EXPECT_EQ(Differences(a, b), "");
      continue;
    }
    EXPECT_EQ(Differences(a, b), " extraPerPeriod withholdingPerPeriod");
    EXPECT_EQ(b.extraPerPeriod, 0);
    if (c.difference == ExtraSetting::kAtCeiling) {
      sheet.clearExtraAtCeiling = false;
    } else {
      sheet.clearExtraAfterStop = false;
    }
    EXPECT_EQ(Differences(a, ComputeWithholdingLine(sheet)), "");
  }
}

// Screen 5's display pass and the sheet's display pass on the same paychecks,
// the sheet's registered from screen 5: each person's stored results.
struct PersonRows {
  float allowances, extra, withholding, overWithheld;
};

void ExpectSamePerson(const PersonRows& a, const PersonRows& b) {
  EXPECT_EQ(a.allowances, b.allowances);
  EXPECT_EQ(a.extra, b.extra);
  EXPECT_EQ(a.withholding, b.withholding);
  EXPECT_EQ(a.overWithheld, b.overWithheld);
}

TEST(ReturnAndSheet, ScreenFiveAndTheSheetStoreThePersonsResultsAlike) {
  struct Case {
    const char* name;
    std::function<void(Record&)> paychecks;
    bool clientAtCeiling;
  };
  const Case kCases[] = {
      {"the couple", [](Record&) {}, false},
      // 20,000 to prepay from 100 a year in one period: 20,000 more a period,
      // held at the ceiling of 9,999.
      {"the client's extra at the ceiling",
       [](Record& r) {
         r.ClientPrepayText = "20000";
         r.ClientStubIncome = "100";
         r.ClientStubPeriods = "1";
         r.ClientStubWithheld = "0";
         r.ClientStubRemaining = "1";
       },
       true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    testing::Session screen{KeyScript()};
    testing::EnterWholeReturn(screen.program().data);
    c.paychecks(screen.record());
    testing::Session sheet{KeyScript()};
    testing::EnterWholeReturn(sheet.program().data);
    c.paychecks(sheet.record());
    CopyReturnIntoColumns(sheet.program().data);
    screen.Run(Place::kScreenFive);
    sheet.Run(Place::kSpreadsheet);

    const Record& s = screen.record();
    const Record& t = sheet.record();
    for (int col = 1; col <= 4; ++col) {
      SCOPED_TRACE(col);
      const PersonRows spouse = {s.SpouseAllowances, s.SpouseExtraPerPeriod,
                                 s.SpouseWithholdingPerPeriod, s.SpouseOverWithheldPerPeriod};
      ExpectSamePerson(spouse,
                       {t.ColSpouseAllowances[col], t.ColSpouseExtraPerPeriod[col],
                        t.ColSpouseWithholdingPerPeriod[col], t.ColSpouseOverWithheld[col]});
      const PersonRows client = {s.ClientAllowances, s.ClientExtraPerPeriod,
                                 s.ClientWithholdingPerPeriod, s.ClientOverWithheldPerPeriod};
      const PersonRows column = {t.ColClientAllowances[col], t.ColClientExtraPerPeriod[col],
                                 t.ColClientWithholdingPerPeriod[col],
                                 t.ColClientOverWithheld[col]};
      if (!c.clientAtCeiling) {
        ExpectSamePerson(client, column);
        continue;
      }
      // The ceiling's 9,999 is the whole difference: screen 5 keeps it in the
      // extra and the total per period, the sheet stores neither.
      EXPECT_EQ(client.extra, 9999);
      EXPECT_EQ(column.extra, 0);
      EXPECT_EQ(client.withholding, column.withholding + 9999);
      EXPECT_EQ(client.allowances, column.allowances);
      EXPECT_EQ(client.overWithheld, column.overWithheld);
    }
  }
}

}  // namespace
}  // namespace kesta
