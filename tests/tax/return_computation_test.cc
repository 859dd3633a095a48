#include "tax/return_computation.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "numbers/failure.h"

namespace kesta {
namespace {

// A return as screens 1 to 4 leave it: the stored total income, the filing
// status, the exemption count and the itemized deductions; the rest empty.
ReturnFields Return(const char* status, float totalIncome, const char* exemptions,
                    const char* itemized = "") {
  ReturnFields f;
  f.totalIncome = totalIncome;
  f.filingStatus = status;
  f.exemptionCount = exemptions;
  f.itemizedDeductions = itemized;
  return f;
}

// The five steps in screen 4's order; `overwrite` stands for the agent typing
// over the AMT field between the credits and the net tax.
ReturnState RunAll(const ReturnFields& f, ReturnState s = {},
                   const std::function<void(ReturnState&)>& overwrite = {}) {
  s = ComputeAdjustedGrossIncome(f, s);
  s = ChooseDeduction(f, s);
  s = ComputeTaxableIncomeAndTax(f, s);
  s = ComputeCreditsAndAmt(f, s);
  if (overwrite) overwrite(s);
  return ComputeNetTax(f, s);
}

struct Case {
  const char* name;
  ReturnFields fields;
  const char* foreignTaxCredit;  // the field as typed
  float agi, standard, itemized, taxable, regularTax;
  float credits;             // TotalCredits after every limit
  const char* foreignAfter;  // the field after the computation
  const char* amtText;
  float netTax, rate, negatedCredits;
};

ReturnFields With(ReturnFields f, const std::function<void(ReturnFields&)>& change) {
  change(f);
  return f;
}

// Schedule figures used below (1987):
//   J 31,200: 3,000 x .11 + 25,000 x .15 + 3,200 x .28 = 330 + 3,750 + 896 = 4,976 (28%)
//   I 30,000: 198 + 2,250 + 3,000 x .28 + 3,000 x .35 = 6,354 (35%)
//   E 14,000: 1,500 x .11 + 12,500 x .15 = 165 + 1,875 = 2,040 (15%, the top of the bracket)
//   H 4,000: 2,500 x .11 + 1,500 x .15 = 275 + 225 = 500 (15%)
//   J 90,000: 330 + 3,750 + 4,760 + 45,000 x .35 = 24,590 (35%)
const Case kCases[] = {
    // Itemized 5,000 beat the joint 3,760: 40,000 - 5,000 - 2 x 1,900. No
    // AMT: the exemption of 40,000 takes the whole AMT income.
    {"joint, itemized", Return("J", 40000, "2", "5000"), "", 40000, 0, 5000, 31200, 4976, 0, "",
     "0", 4976, 0.28f, 0},
    // Itemized equal to the standard amount: the standard one is used, once.
    {"single, itemized equal to standard", Return("I", 34440, "1", "2540"), "", 34440, 2540, 0,
     30000, 6354, 0, "", "0", 6354, 0.35f, 0},
    {"separate, itemized empty", Return("E", 17780, "1"), "", 17780, 1880, 0, 14000, 2040, 0, "",
     "0", 2040, 0.15f, 0},
    // Not a number counts 0; a negative adjustment adds to the income.
    {"itemized not a number, negative adjustment",
     With(Return("E", 17680, "1", "ABC"), [](ReturnFields& f) { f.adjustments[2] = "-100"; }), "",
     17780, 1880, 0, 14000, 2040, 0, "", "0", 2040, 0.15f, 0},
    // 3,000 - 2,540 - 1,900 is below 0: taxable 0, and the schedule's 0 at rate 0.
    {"deductions above income", Return("I", 3000, "1"), "", 3000, 2540, 0, 0, 0, 0, "", "0", 0, 0,
     0},
    // Credits of 800 against a tax of 500 are cut to 500; negated in full.
    {"credits above the tax",
     With(Return("H", 8440, "1"), [](ReturnFields& f) { f.dependentCareCredit = "800"; }), "", 8440,
     2540, 0, 4000, 500, 500, "", "0", 0, 0.15f, -800},
    // A foreign tax credit of 700 against 500 becomes the text of 500.
    {"foreign tax credit above the tax", Return("H", 8440, "1"), "700", 8440, 2540, 0, 4000, 500,
     500, " 500", "0", 0, 0.15f, -500},
    // AGI 100,000, joint, no worksheet: exemption 40,000, tentative tax
    // 60,000 x .21 = 12,600 below the regular 24,590: no AMT, bracket kept.
    {"joint 100,000, no AMT", Return("J", 100000, "2", "6200"), "", 100000, 0, 6200, 90000, 24590,
     0, "", "0", 24590, 0.35f, 0},
    // Incentive stock options of 100,000: AMT income 140,000 (a quarter is
    // 35,000, below 37,500: exemption 40,000), tentative tax 21,000, AMT
    // 21,000 - 4,976 = 16,024. The second limit 2 x 4,976 - 21,000 = -11,048
    // is taken signed: credits -11,048, then 0. Net tax 4,976 + 16,024.
    {"AMT due",
     With(Return("J", 40000, "2", "5000"), [](ReturnFields& f) { f.amtPreferences[2] = "100000"; }),
     "", 40000, 0, 5000, 31200, 4976, 0, "", " 16024", 21000, 0.21f, 0},
    // Preferences of 45,000: tentative tax 9,450, limit 9,952 - 9,450 = 502
    // cuts the credits of 3,000; AMT 9,450 - (4,976 - 502) = 4,976; net tax
    // 4,976 + 4,976 - 502.
    {"credits cut to the AMT limit",
     With(Return("J", 40000, "2", "5000"),
          [](ReturnFields& f) {
            f.amtPreferences[0] = "45000";
            f.dependentCareCredit = "3000";
          }),
     "", 40000, 0, 5000, 31200, 4976, 502, "", " 4976", 9450, 0.21f, -3000},
    // Additional taxes of -4,500 lower the first limit to 476. The second
    // limit (-11,048) drops the credits below the foreign tax credit of
    // 1,000, which then stands for them, cut to 476 again. AMT 21,000 -
    // 4,500 - (4,976 - 476 + 4,500 + 1,000) = 6,500; net tax (4,976 + 6,500
    // - 476) - 4,500.
    {"credits back to the foreign tax credit",
     With(Return("J", 40000, "2", "5000"),
          [](ReturnFields& f) {
            f.amtPreferences[2] = "100000";
            f.miscAdditionalTaxes = "-4500";
          }),
     "1000", 40000, 0, 5000, 31200, 4976, 476, "1000", " 6500", 6500, 0.21f, -1000},
};

TEST(ReturnComputation, EveryLineOfTheReturnFromItsFields) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    ReturnState in;
    in.foreignTaxCredit = c.foreignTaxCredit;
    const ReturnState s = RunAll(c.fields, in);
    EXPECT_EQ(s.adjustedGrossIncome, c.agi);
    EXPECT_EQ(s.standardDeduction, c.standard);
    EXPECT_EQ(s.itemizedDeductionAllowed, c.itemized);
    EXPECT_EQ(s.taxableIncome, c.taxable);
    EXPECT_EQ(s.regularTax, c.regularTax);
    EXPECT_EQ(s.totalCredits, c.credits);
    EXPECT_EQ(s.foreignTaxCredit, c.foreignAfter);
    EXPECT_EQ(s.amtFieldText, c.amtText);
    EXPECT_EQ(s.amtTextShift, c.amtText[0] == ' ' ? 1 : 0);
    EXPECT_EQ(s.netTax, c.netTax);
    EXPECT_EQ(s.marginalRate, c.rate);
    EXPECT_EQ(s.negatedCreditsTotal, c.negatedCredits);
    EXPECT_EQ(s.unaskedDeduction, 0);
    EXPECT_EQ(s.otherTaxesTotal, s.totalTaxBeforeCredits - s.regularTax);
  }
}

TEST(ReturnComputation, AmtIncomeAndExemptionWithoutAWorksheet) {
  const ReturnState s = RunAll(Return("J", 100000, "2", "6200"));
  EXPECT_EQ(s.amtIncome, 100000);
  EXPECT_EQ(s.amtExemption, 40000);
  EXPECT_EQ(s.tentativeMinimumTax, 12600);
  EXPECT_EQ(s.amtRegularTaxAfterCredits, 24590);
  EXPECT_EQ(s.alternativeMinimumTax, 12600 - 24590);
}

TEST(ReturnComputation, TypedAmtCountsInTheOtherTaxesAndSetsTheAmtBracket) {
  ReturnFields f = Return("J", 100000, "2", "6200");
  f.selfEmploymentTax = "100";
  const ReturnState s =
      RunAll(f, {}, [](ReturnState& beforeNetTax) { beforeNetTax.amtFieldText = "250"; });
  EXPECT_EQ(s.otherTaxesTotal, 350);
  EXPECT_EQ(s.totalTaxBeforeCredits, 24590 + 350);
  EXPECT_EQ(s.netTax, 24940);
  EXPECT_EQ(s.marginalRate, 0.21f);
}

TEST(ReturnComputation, UnaskedItemsEnterWhereTheirRulesSay) {
  ReturnFields f = Return("H", 8440, "1");
  f.unaskedCredit = "50";      // counted with the credits
  f.unaskedCreditAmount = 25;  // only negated
  ReturnState in;
  in.unaskedDeduction = 1000;  // reset before it is subtracted
  const ReturnState s = RunAll(f, in);
  EXPECT_EQ(s.taxableIncome, 4000);
  EXPECT_EQ(s.totalCredits, 50);
  EXPECT_EQ(s.netTax, 450);
  EXPECT_EQ(s.negatedCreditsTotal, -75);
}

TEST(ReturnComputation, StrayStatusCodeKeepsTheScheduleTheRunHad) {
  // No status mapped yet: no schedule, tax 0 at rate 0.
  const ReturnFields f = Return("X", 34440, "1");
  ReturnState s =
      ComputeTaxableIncomeAndTax(f, ChooseDeduction(f, ComputeAdjustedGrossIncome(f, {})));
  EXPECT_EQ(s.filingStatusIndex, 0);
  EXPECT_EQ(s.regularTax, 0);
  EXPECT_EQ(s.marginalRate, 0);
  // Single mapped before: 34,440 - 2,540 - 1,900 on the single schedule.
  s.filingStatusIndex = 1;
  s = ComputeTaxableIncomeAndTax(f, s);
  EXPECT_EQ(s.regularTax, 6354);
  EXPECT_EQ(s.marginalRate, 0.35f);
}

// Single-only parts are evaluated in single before the parsed values join
// them; sums of parsed values are formed in double and rounded once.
TEST(ReturnComputation, EachExpressionInItsPrecision) {
  {
    // 16,777,216 - .5 - .5 in double is 16,777,215; step by step in single
    // each half would be lost to the tie.
    ReturnFields f = Return("I", 16777216, "0");
    f.adjustments[0] = "0.5";
    f.adjustments[9] = "0.5";
    EXPECT_EQ(ComputeAdjustedGrossIncome(f, {}).adjustedGrossIncome, 16777215.0f);
  }
  {
    // 33,554,432 - 2,540.5 in single is 33,551,892 (the spacing is 2 there);
    // less 14,000 x 1,900 that is 6,951,892. All in double it would be
    // 6,951,891.5, which a single holds.
    ReturnFields f = Return("I", 33554432, "14000", "2540.5");
    ReturnState s = ChooseDeduction(f, ComputeAdjustedGrossIncome(f, {}));
    EXPECT_EQ(s.itemizedDeductionAllowed, 2540.5f);
    EXPECT_EQ(ComputeTaxableIncomeAndTax(f, s).taxableIncome, 6951892.0f);
  }
  {
    // Net tax: 33,554,432 - .5 in single is 33,554,432; plus -30,000,000 that
    // is 3,554,432 (all in double 3,554,431.5).
    ReturnFields f = Return("I", 0, "0");
    f.miscAdditionalTaxes = "-30000000";
    ReturnState s;
    s.regularTax = 33554432;
    s.totalCredits = 0.5f;
    s.amtFieldText = "0";
    EXPECT_EQ(ComputeNetTax(f, s).netTax, 3554432.0f);
  }
  {
    // AMT income in two stored stages: 16,777,216.5 is stored as 16,777,216,
    // then 16,777,216.75 as 16,777,216; in one sum 16,777,217.25 would be
    // stored as 16,777,218.
    AmtPreferenceTexts p{};
    p[0] = "0.5";
    p[5] = "0.75";
    EXPECT_EQ(ComputeAmtIncome(16777216, p), 16777216.0f);
  }
}

TEST(ReturnComputation, ResultTooLargeToStoreRaisesFailureSix) {
  const ReturnFields kTooLarge[] = {
      Return("I", 0, "0", "1E39"),  // itemized deductions
      Return("I", 30000, "1E300"),  // exemptions x 1,900
      With(Return("I", 0, "0"), [](ReturnFields& f) { f.adjustments[0] = "-1E39"; }),
  };
  for (const ReturnFields& f : kTooLarge) {
    try {
      RunAll(f);
      ADD_FAILURE() << "no failure for " << f.itemizedDeductions << f.exemptionCount;
    } catch (const Failure& e) {
      EXPECT_EQ(e.code, FailureCode::kOverflow);
    }
  }
}

TEST(ReturnComputationAdapter, StoresEveryResultAndItsSideEffects) {
  Data d;
  Record& r = d.record;
  r.TotalIncome = 40000;
  r.FilingStatus = "J";
  r.ExemptionCount = "2";
  r.ItemizedDeductions = "5000";
  r.AmtIncentiveStockOptions = "100000";
  r.ForeignTaxCredit = "9000";
  r.UnaskedDeduction = 7;
  ComputeAdjustedGrossIncome(d);
  ChooseDeduction(d);
  ComputeTaxableIncomeAndTax(d);
  ComputeCreditsAndAmt(d);
  EXPECT_EQ(r.UnaskedDeduction, 0);
  EXPECT_EQ(d.working.tax.TaxableIncome, 31200);
  EXPECT_EQ(d.working.tax.RegularTax, 4976);
  EXPECT_EQ(d.working.tax.RegularTaxText, " 4976.00");
  EXPECT_EQ(d.working.tax.FilingStatusIndex, 3);
  EXPECT_EQ(r.ForeignTaxCredit, " 4976");
  EXPECT_EQ(r.AmtIncome, 140000);
  EXPECT_EQ(d.working.tax.AmtExemption, 40000);
  EXPECT_EQ(r.TentativeMinimumTax, 21000);
  // 4,976 - 4,976 + 4,976 = 4,976 after the credits; AMT 21,000 - 4,976.
  EXPECT_EQ(d.working.tax.AmtRegularTaxAfterCredits, 4976);
  EXPECT_EQ(d.working.tax.AlternativeMinimumTax, 16024);
  EXPECT_EQ(r.AmtFieldText, " 16024");
  EXPECT_EQ(d.working.tax.AmtTextShift, 1);
  ComputeNetTax(d);
  EXPECT_EQ(r.OtherTaxesTotal, 16024);
  EXPECT_EQ(r.OtherTaxesTotalCopy, 16024);
  EXPECT_EQ(r.TotalTaxBeforeCredits, 21000);
  // Credits: 4,976 less the limit -11,048 is below the foreign tax credit,
  // which stands for them: 21,000 - 4,976.
  EXPECT_EQ(r.TotalCredits, 4976);
  EXPECT_EQ(r.NetTax, 16024);
  EXPECT_EQ(r.NegatedCreditsTotal, -4976);
  EXPECT_EQ(d.working.tax.MarginalRate, 0.21f);
}

}  // namespace
}  // namespace kesta
