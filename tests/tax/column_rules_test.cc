// The computation of a sheet column on its own: the rule each person's
// allowance search goes by and the answer it waits for, the fields a display
// pass stops at, what an amount too large to store leaves, and that the
// steps taken one at a time give what one run of them gives.
#include "tax/column_rules.h"

#include <gtest/gtest.h>

#include <string>

#include "numbers/formats.h"
#include "tax/allowances.h"

namespace kesta {
namespace {

// The couple of the tests' whole return as registered into a column: a joint
// return with two exemptions, 40,000 and 25,000 of salary (3,000 of it
// deferred), 1,200 of interest and 6,000 itemized; the client's paycheck
// 2,000 a month (single table), 1,000 withheld, 6 months left, 3,000 to
// prepay; the spouse's 1,500 every two weeks (married), 500 withheld, 13
// left, 2,000 to prepay.
ColumnRows Couple() {
  ColumnRows r;
  r.clientFicaSalary = 40000;
  r.clientDeferred = 3000;
  r.spouseFicaSalary = 25000;
  r.interest = 1200;
  r.itemizedDeductions = 6000;
  r.client = {.taxToPrepay = 3000,
              .periodSalary = 2000,
              .periodsPerYear = 12,
              .periodsRemaining = 6,
              .maritalStatus = "S",
              .priorWithholding = 1000};
  r.spouse = {.taxToPrepay = 2000,
              .periodSalary = 1500,
              .periodsPerYear = 26,
              .periodsRemaining = 13,
              .maritalStatus = "M",
              .priorWithholding = 500};
  return r;
}

// An amount to the cent, without the blanks of its picture.
std::string Cents(float value) { return std::string(WithoutBlanks(Picture("#######.##", value))); }

ReturnFigures Joint() {
  Record r;
  r.FilingStatus = "J";
  r.ExemptionCount = "2";
  return ReturnFiguresOf(r);
}

TEST(ColumnRules, TheCoupleWorkedOutByTheDisplayRule) {
  const ColumnResult res = WorkOutColumn(Couple(), {}, Joint(), kDisplayRule);
  ASSERT_EQ(res.stop, ColumnStop::kNone);
  const ColumnRows& r = res.rows;
  EXPECT_EQ(r.totalOtherIncome, 1200);
  EXPECT_EQ(r.adjustedGrossIncome, 63200);
  EXPECT_EQ(r.taxableIncome, 53400);  // 63,200 - 6,000 - 2 x 1,900
  EXPECT_EQ(r.standardDeduction, 0);
  EXPECT_EQ(r.regularTax, 11780);
  EXPECT_NEAR(r.bracketPercent, 35, 1e-4);
  EXPECT_EQ(res.shared.columnNetTax, 11780);
  EXPECT_EQ(r.client.allowances, 1);
  EXPECT_EQ(Whole(r.client.extraPerPeriod), 21);
  EXPECT_EQ(Whole(r.client.withholdingPerPeriod), 333);
  EXPECT_EQ(r.spouse.allowances, 9);
  EXPECT_EQ(Whole(r.spouse.withholdingPerPeriod), 115);
  // 3,000 + 2,000 - 11,780.
  EXPECT_EQ(r.taxDueOrRefund, -6780);
  // A search that ends normally leaves no regular tax behind.
  EXPECT_EQ(res.shared.tax.RegularTax, 0);
  EXPECT_FALSE(res.passedTen);
}

// Every step on the result of the one before gives what one run of all the
// steps gives: a step reads nothing but the rows and the shared results.
TEST(ColumnRules, StepByStepIsOneRun) {
  const ColumnResult whole = WorkOutColumn(Couple(), {}, Joint(), kDisplayRule);
  ColumnRows rows = Couple();
  ColumnShared shared;
  for (int s = 0; s <= static_cast<int>(kLastColumnStep); ++s) {
    const ColumnStep step = static_cast<ColumnStep>(s);
    ColumnResult one = WorkOutColumn(rows, shared, Joint(), kDisplayRule, step, step);
    ASSERT_EQ(one.stop, ColumnStop::kNone) << s;
    rows = one.rows;
    shared = one.shared;
  }
  EXPECT_EQ(ExactNumberText(rows.taxDueOrRefund), ExactNumberText(whole.rows.taxDueOrRefund));
  EXPECT_EQ(rows.client.withholdingPerPeriod, whole.rows.client.withholdingPerPeriod);
  EXPECT_EQ(rows.spouse.extraPerPeriod, whole.rows.spouse.extraPerPeriod);
  EXPECT_EQ(rows.monthlyTakeHome, whole.rows.monthlyTakeHome);
  EXPECT_TRUE(shared.tax == whole.shared.tax);
  EXPECT_TRUE(shared.paystub == whole.shared.paystub);
}

// 5,000 a month, single, 500 to prepay, nothing withheld, 12 months left: the
// search reaches an eleventh allowance. At ten the table withholds 9,980 a
// year, 9,480 more than the 500 needed: 790 over-withheld each month, 831.67
// in all. Past ten it goes on to 30, where 282 a year are withheld, 218 less
// than needed: 18.17 more each month, 41.67 in all.
ColumnRows HighEarner() {
  ColumnRows r = Couple();
  r.client = {.taxToPrepay = 500,
              .periodSalary = 5000,
              .periodsPerYear = 12,
              .periodsRemaining = 12,
              .maritalStatus = "S"};
  return r;
}

TEST(ColumnRules, TheStopAtTenAnswerIsTheRuleOfTheSearch) {
  struct Case {
    const char* name;
    SearchRule rule;
    ColumnStop stop;
    float allowances;
    const char* over;   // over-withheld per period
    const char* extra;  // added per period
    const char* total;  // withheld per period in all
    bool passedTen;
  };
  const Case kCases[] = {
      // Nothing of the search is kept: the rows are as the column held them.
      {"an entry pass without the answer waits for it", SearchRule::kAskAtEleven, ColumnStop::kAsks,
       0, "0.00", "0.00", "0.00", false},
      {"Y stops at ten", SearchRule::kStopAtTen, ColumnStop::kNone, 10, "790.00", "0.00", "831.67",
       false},
      {"N goes on", SearchRule::kGoOnPastTen, ColumnStop::kNone, 30, "0.00", "18.17", "41.67",
       true},
      {"a display pass goes on without asking", SearchRule::kDisplayPass, ColumnStop::kNone, 30,
       "0.00", "18.17", "41.67", true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const ColumnResult res = WorkOutColumn(HighEarner(), {}, Joint(), {.client = c.rule},
                                           ColumnStep::kClientBlock, ColumnStep::kClientBlock);
    EXPECT_EQ(res.stop, c.stop);
    if (c.stop == ColumnStop::kAsks) {
      EXPECT_EQ(res.stoppedAt, ColumnStep::kClientBlock);
    }
    const PersonColumn& b = res.rows.client;
    EXPECT_EQ(b.allowances, c.allowances);
    EXPECT_EQ(Cents(b.overWithheld), c.over);
    EXPECT_EQ(Cents(b.extraPerPeriod), c.extra);
    EXPECT_EQ(Cents(b.withholdingPerPeriod), c.total);
    EXPECT_EQ(res.passedTen, c.passedTen);
    // The answer the rows went by stays with the shared results only as the
    // sheet clears it: "Y" is shown as the over-withholding and emptied.
    EXPECT_EQ(res.shared.paystub.StopAtTenAnswer,
              c.rule == SearchRule::kGoOnPastTen || c.rule == SearchRule::kDisplayPass
                  ? std::optional(StopAtTen::kGoOn)
                  : std::nullopt);
  }
}

// A search starts from a gap: a display pass from the column's own
// over-withholding (per period, over the periods in a year), an entry pass
// from the gap the last search left. Here the table withholds 6.60 a year, 55
// cents a month, against 5 needed: with no gap the withholding is exhausted at
// one allowance and nothing is added; a gap of a dollar a month or more keeps
// the search going until nothing is withheld, and the 5 needed are added.
// Either way the search leaves its share of the year, 1 / 12.
TEST(ColumnRules, ASearchStartsFromTheGapItsPassGivesIt) {
  struct Case {
    const char* name;
    SearchRule rule;
    float columnOverWithheld;
    float lastGap;  // what the last search left
    const char* extra;
  };
  const Case kCases[] = {
      {"a display pass, nothing over-withheld before", SearchRule::kDisplayPass, 0, 100, "0.00"},
      // 100 / 12 = 8.33 a year, 69 cents a month: a dollar once rounded.
      {"a display pass over-withheld before", SearchRule::kDisplayPass, 100, 0, "0.42"},
      // 1 / 12 = 0.083 a year, nothing a month once rounded: exhausted at one
      // allowance, and that gap's share of a month, 0.0069, is added. (Times
      // 12 it would be a dollar a month, and the search would go on.)
      {"a display pass over-withheld a dollar a month", SearchRule::kDisplayPass, 1, 0, "0.01"},
      {"an entry pass after a search with no gap", SearchRule::kGoOnPastTen, 100, 0, "0.00"},
      {"an entry pass after a gap", SearchRule::kGoOnPastTen, 0, 12, "0.42"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    ColumnRows r = Couple();
    r.client = {.taxToPrepay = 5,
                .periodSalary = 700.0f / 12,
                .periodsPerYear = 12,
                .periodsRemaining = 12,
                .maritalStatus = "S",
                .overWithheld = c.columnOverWithheld};
    ColumnShared shared;
    shared.paystub.WithholdingGap = c.lastGap;
    const ColumnResult res = WorkOutColumn(r, shared, Joint(), {.client = c.rule},
                                           ColumnStep::kClientBlock, ColumnStep::kClientBlock);
    ASSERT_EQ(res.stop, ColumnStop::kNone);
    EXPECT_EQ(res.rows.client.allowances, 1);
    EXPECT_EQ(Cents(res.rows.client.extraPerPeriod), c.extra);
    EXPECT_EQ(res.shared.paystub.PeriodShare, 1.0f / 12);
  }
}

TEST(ColumnRules, ADisplayPassStopsAtAFieldItWouldRead) {
  struct Case {
    const char* name;
    void (*spoil)(PersonColumn&);
    ForcedRead field;
  };
  const Case kCases[] = {
      {"no periods in the year", [](PersonColumn& b) { b.periodsPerYear = 0.5f; },
       ForcedRead::kPeriodsPerYear},
      // The periods in a year are checked first.
      {"neither periods",
       [](PersonColumn& b) {
         b.periodsPerYear = 0;
         b.periodsRemaining = 0;
       },
       ForcedRead::kPeriodsPerYear},
      {"no periods remaining", [](PersonColumn& b) { b.periodsRemaining = 0; },
       ForcedRead::kPeriodsRemaining},
      {"a marital status typed in lower case", [](PersonColumn& b) { b.maritalStatus = "m"; },
       ForcedRead::kMaritalStatus},
      {"more withheld than there is to prepay",
       [](PersonColumn& b) { b.priorWithholding = 3000.01f; }, ForcedRead::kPriorWithholding},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    ColumnRows r = Couple();
    c.spoil(r.spouse);
    r.spouse.allowances = 77;
    r.spouse.extraPerPeriod = 7.5f;
    r.taxDueOrRefund = 123;
    const ColumnResult res = WorkOutColumn(r, {}, Joint(), kDisplayRule);
    EXPECT_EQ(res.stop, ColumnStop::kForcedRead);
    EXPECT_EQ(res.stoppedAt, ColumnStep::kSpouseBlock);
    EXPECT_EQ(res.forced, c.field);
    // The client's block and totals are worked out; the spouse's rows and the
    // totals after them stand as the column held them.
    EXPECT_EQ(res.rows.client.allowances, 1);
    EXPECT_EQ(res.rows.spouse.allowances, 77);
    EXPECT_EQ(res.rows.spouse.extraPerPeriod, 7.5f);
    EXPECT_EQ(res.rows.taxDueOrRefund, 3000 + 2000 - 11780) << "after the client's block";
    // An entry pass reads these fields itself and checks them there.
    EXPECT_EQ(WorkOutColumn(r, {}, Joint(), {.spouse = SearchRule::kGoOnPastTen}).stop,
              ColumnStop::kNone);
  }
  // A block without a tax to prepay is skipped, whatever its paycheck holds.
  ColumnRows r = Couple();
  r.spouse.periodsPerYear = 0;
  r.spouse.taxToPrepay = -50;
  const ColumnResult skipped = WorkOutColumn(r, {}, Joint(), kDisplayRule);
  EXPECT_EQ(skipped.stop, ColumnStop::kNone);
  EXPECT_EQ(skipped.rows.spouse.taxToPrepay, -50);
  EXPECT_EQ(skipped.rows.spouse.periodSalary, 0);
}

// An amount too large to store stops the column at the step that forms it,
// with what that step formed before it; a 1040 text beyond double range fails
// where a step reads it, not where the figures are taken.
TEST(ColumnRules, AnAmountTooLargeToStoreStopsWhereItIsFormed) {
  struct Case {
    const char* name;
    void (*spoil)(ColumnRows&, Record&);
    ColumnStep at;
    void (*check)(const ColumnRows&);
  };
  const Case kCases[] = {
      {"the total other income",
       [](ColumnRows& r, Record& ret) {
         ret.AdditionalSalary = "250";
         r.rentsRoyalties = 3e38f;
         r.farmIncome = 3e38f;
       },
       ColumnStep::kTotalIncome,
       [](const ColumnRows& r) {
         EXPECT_EQ(r.additionalSalary, 250);
         EXPECT_EQ(r.totalOtherIncome, 0);
       }},
      {"the number of exemptions", [](ColumnRows&, Record& ret) { ret.ExemptionCount = "1E400"; },
       ColumnStep::kTaxableIncome,
       [](const ColumnRows& r) {
         EXPECT_EQ(r.adjustedGrossIncome, 63200);
         EXPECT_EQ(r.taxableIncome, 0);
       }},
      {"a further tax", [](ColumnRows&, Record& ret) { ret.RecaptureTax = "-1E400"; },
       ColumnStep::kColumnAmt,
       [](const ColumnRows& r) {
         EXPECT_EQ(r.regularTax, 11780);
         EXPECT_EQ(r.taxDueOrRefund, 0);
       }},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    ColumnRows rows = Couple();
    Record ret;
    ret.FilingStatus = "J";
    ret.ExemptionCount = "2";
    c.spoil(rows, ret);
    const ColumnResult res = WorkOutColumn(rows, {}, ReturnFiguresOf(ret), kDisplayRule);
    EXPECT_EQ(res.stop, ColumnStop::kTooLarge);
    EXPECT_EQ(res.stoppedAt, c.at);
    c.check(res.rows);
  }
}

TEST(ColumnRules, EveryColumnByTheDisplayRule) {
  Record r;
  r.FilingStatus = "I";
  r.ColOtherIncome = {0, 100, 200, 300, 400};
  r.ColTotalOtherIncome = {0, 7, 7, 7, 7};
  // Column 2's client has a tax to prepay and no pay periods in the year.
  r.ColClientTaxToPrepay[2] = 500;
  r.ColClientPeriodSalary[2] = 1000;
  r.ColClientAllowances[2] = 3;
  // Column 3 is left alone.
  const ColumnsWorkedOut done =
      WorkOutColumnsByDisplayRule(r, {}, {false, true, true, false, true});
  EXPECT_FALSE(done.tooLarge);
  EXPECT_EQ(r.ColTotalOtherIncome, (Row{0, 100, 200, 7, 400}));
  EXPECT_EQ(r.ColStandardDeduction, (Row{0, 2540, 2540, 0, 2540}));
  // Column 2 stops at the field; its later rows stay, the columns after it go on.
  EXPECT_EQ(r.ColClientAllowances[2], 3);
}

// Row 24 of a column stopped before its totals is what the totals of the
// columns before it formed from its rows, as the sheet shows it, not the
// take-home a file or block brought (here one that no longer fits its rows).
TEST(ColumnRules, EveryColumnsTakeHomeIsFormedAtEachTotals) {
  Record r;
  r.FilingStatus = "J";
  // Column 2: the client with a tax to prepay and no pay periods in the year,
  // a spouse paid 2,000 a month of which 100 is withheld.
  r.ColClientTaxToPrepay[2] = 500;
  r.ColClientPeriodSalary[2] = 3000;
  r.ColSpousePeriodSalary[2] = 2000;
  r.ColSpousePeriodsPerYear[2] = 12;
  r.ColSpouseWithholdingPerPeriod[2] = 100;
  r.ColMonthlyTakeHome = {0, 11, 999, 33, 44};
  const ColumnsWorkedOut done =
      WorkOutColumnsByDisplayRule(r, {}, {false, true, true, false, false});
  EXPECT_FALSE(done.tooLarge);
  // (3,000 x 0 + 2,000 x 12) / 12 - (12 x 100 + 0 x 0) / 12; the others hold no pay.
  EXPECT_EQ(r.ColMonthlyTakeHome, (Row{0, 0, 1900, 0, 0}));
}

}  // namespace
}  // namespace kesta
