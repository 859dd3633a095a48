#include "tax/allowances.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tax/law.h"

namespace kesta {
namespace {

constexpr int kSingle = 1;
constexpr int kMarried = 2;

AllowanceInput Paycheck(float income, float periods, int marital, float target, float withheld,
                        float remaining) {
  AllowanceInput in;
  in.periodIncome = income;
  in.periodsPerYear = periods;
  in.maritalIndex = marital;
  in.prepaymentTarget = target;
  in.amountWithheld = withheld;
  in.periodsRemaining = remaining;
  return in;
}

// A search that must not reach the stop-at-ten question.
const std::function<bool()> kNeverAsked = [] {
  ADD_FAILURE() << "the stop-at-ten question was asked";
  return false;
};
const std::function<bool()> kAnswerNo = [] { return false; };

int AddPerPeriod(const AllowanceResult& r) { return Whole(r.extraPerPeriod); }
int TotalPerPeriod(const AllowanceResult& r) {
  return Whole(r.annualWithholding * r.periodShare + r.extraPerPeriod);
}

TEST(Whole, RoundsHalvesUp) {
  struct Case {
    float x;
    int whole;
  };
  const Case kCases[] = {{20.6f, 21}, {2.5f, 3},    {2.49f, 2}, {0, 0},
                         {-0.5f, 0},  {-0.51f, -1}, {-1.5f, -1}};
  for (const Case& c : kCases) EXPECT_EQ(Whole(c.x), c.whole) << c.x;
}

TEST(FindAllowances, FindsTheAllowancesOfTheExamples) {
  struct Case {
    const char* name;
    AllowanceInput in;
    AllowanceEnd end;
    int allowances;
    int add;
    int total;
  };
  const Case kCases[] = {
      {"monthly single, need 4000", Paycheck(2000, 12, kSingle, 3000, 1000, 6),
       AllowanceEnd::kNormal, 1, 21, 333},
      {"monthly single, under-withheld", Paycheck(2000, 12, kSingle, 8000, 0, 12),
       AllowanceEnd::kNormal, 0, 310, 667},
      {"biweekly married", Paycheck(1500, 26, kMarried, 2000, 500, 13), AllowanceEnd::kNormal, 9, 4,
       115},
      // Withheld beyond the target: allowances until nothing is withheld.
      {"withholding exhausted", Paycheck(2000, 12, kSingle, 1000, 1500, 6),
       AllowanceEnd::kExhausted, 14, 0, 0},
      // Past ten allowances in a display pass, which does not ask.
      {"more than ten", Paycheck(5000, 12, kSingle, 500, 0, 12), AllowanceEnd::kNormal, 30, 18, 42},
      // The extra amount per period is capped at 9,999; the table withholds
      // 198 + 0.15 * (12,000 - 2,440) = 1,632 a year, 136 a month.
      {"extra capped", Paycheck(1000, 12, kSingle, 1000000, 0, 12), AllowanceEnd::kNormal, 0, 9999,
       10135},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const AllowanceResult r = FindAllowances(c.in, kNeverAsked);
    EXPECT_EQ(r.end, c.end);
    EXPECT_EQ(r.allowanceCount, c.allowances);
    EXPECT_TRUE(r.extraSet);
    EXPECT_EQ(AddPerPeriod(r), c.add);
    EXPECT_EQ(TotalPerPeriod(r), c.total);
  }
}

// The table's withholding on a year's wages with every threshold raised by
// `raise`: the base and the rate of the highest raised threshold below the
// wages, on what lies above it; nothing up to the first.
float RaisedTableWithholding(const WithholdingTables& t, float wages, float raise) {
  for (int j = kWithholdingTableSize - 2; j >= 1; --j) {
    const float from = t.thresholds[j] + raise;
    if (wages > from) return t.base[j] + t.rates[j] * (wages - from);
  }
  return 0;
}

TEST(FindAllowances, ClaimsTheFewestAllowancesWhoseRaisedTableWithholdsNoMoreThanTheNeed) {
  // One paycheck a year, so the need is the target and a period's withholding
  // is the year's. Wages run through every bracket of both tables at every
  // count (each raised threshold, a dollar either side, ten above, where the
  // first bracket withholds just over a dollar, and a spread between) and on
  // above the top of each table. For each count n from 0 to 12 two needs stop
  // the search there: exactly the withholding at n allowances, and the largest
  // amount still below the withholding at n - 1.
  struct Table {
    const char* name;
    int marital;
    const WithholdingTables& law;
  } const kTables[] = {{"single", kSingle, kSingleWithholding},
                       {"married", kMarried, kMarriedWithholding}};
  auto raise = [](int n) { return kExemptionAmount * static_cast<float>(n); };
  for (const Table& table : kTables) {
    std::vector<float> wages;
    for (int w = 0; w <= 160000; w += 1013) wages.push_back(static_cast<float>(w));
    for (int j = 1; j < kWithholdingTableSize - 1; ++j) {
      for (int n = 0; n <= 12; ++n) {
        const float raised = table.law.thresholds[j] + raise(n);
        for (float d : {-1.0f, 0.0f, 1.0f, 10.0f}) wages.push_back(raised + d);
      }
    }
    for (float annual : wages) {
      for (int n = 0; n <= 12; ++n) {
        const float at = RaisedTableWithholding(table.law, annual, raise(n));
        // One allowance fewer must still withhold a dollar, or the search
        // ends there with the withholding spent.
        const float fewer =
            n == 0 ? at + 1000.0f : RaisedTableWithholding(table.law, annual, raise(n - 1));
        if (n > 0 && fewer < 1.0f) continue;
        for (float need : {at, std::nextafter(fewer, 0.0f)}) {
          SCOPED_TRACE(std::string(table.name) + " wages " + std::to_string(annual) + " need " +
                       std::to_string(need) + " count " + std::to_string(n));
          const AllowanceResult r =
              FindAllowances(Paycheck(annual, 1, table.marital, need, 0, 1), kNeverAsked);
          ASSERT_EQ(r.end, AllowanceEnd::kNormal);
          ASSERT_EQ(r.allowanceCount, n);
          ASSERT_EQ(r.annualWithholding, at);
          ASSERT_EQ(r.extraPerPeriod, need - at);
          ASSERT_EQ(r.stopAtTenAnswer, n > 10 ? std::optional(StopAtTen::kGoOn) : std::nullopt);
        }
      }
    }
  }
}

TEST(FindAllowances, OneAllowanceBringsTheWithholdingBelowTheNeed) {
  // 24,000 a year; (3,000 - 1,000) over 6 of 12 months is 4,000 a year. The
  // table withholds 2,448 + 0.28 * (24,000 - 17,440) = 4,284.80 at no
  // allowance and 2,448 + 0.28 * (24,000 - 19,340) = 3,752.80 at one.
  const AllowanceResult r = FindAllowances(Paycheck(2000, 12, kSingle, 3000, 1000, 6), kNeverAsked);
  EXPECT_EQ(r.annualWages, 24000.0f);
  EXPECT_EQ(r.periodShare, 1.0f / 12.0f);
  EXPECT_EQ(r.annualizedNeed, 4000.0f);
  EXPECT_EQ(r.prepaymentTarget, 4000.0f);
  EXPECT_EQ(r.allowanceCount, 1);
  EXPECT_EQ(r.shifts, 1);
  EXPECT_EQ(r.annualWithholding, 3752.80f);
  EXPECT_EQ(r.withholdingGap, 4000.0f - 3752.80f);  // 247.20 as a single step
  EXPECT_FLOAT_EQ(r.extraPerPeriod, 20.60f);
  EXPECT_EQ(r.stopAtTenAnswer, std::nullopt);

  // With a need of 8,000 no allowance is claimed: the withholding at none.
  const AllowanceResult none =
      FindAllowances(Paycheck(2000, 12, kSingle, 8000, 0, 12), kNeverAsked);
  EXPECT_EQ(none.allowanceCount, 0);
  EXPECT_EQ(none.shifts, 0);
  EXPECT_EQ(none.annualWithholding, 4284.80f);
  EXPECT_FLOAT_EQ(none.withholdingGap, 8000.0f - 4284.80f);
}

TEST(FindAllowances, ExhaustedWithholdingCountsOneMoreThanTheShifts) {
  // Need (1,000 - 1,500) / 0.5 = -1,000: no count of allowances meets it. 13
  // shifts move threshold 1 to 25,340, above the 24,000 of wages; the 14th
  // allowance finds the withholding at 0 and ends with the caller's gap.
  AllowanceInput in = Paycheck(2000, 12, kSingle, 1000, 1500, 6);
  in.withholdingGap = -3;
  const AllowanceResult r = FindAllowances(in, kNeverAsked);
  EXPECT_EQ(r.end, AllowanceEnd::kExhausted);
  EXPECT_EQ(r.allowanceCount, 14);
  EXPECT_EQ(r.shifts, 13);
  EXPECT_EQ(r.annualWithholding, 0.0f);
  EXPECT_EQ(r.annualizedNeed, -1000.0f);
  EXPECT_EQ(r.withholdingGap, -3.0f);
  EXPECT_EQ(r.extraPerPeriod, -3.0f / 12.0f);
}

TEST(FindAllowances, StopsAtTenWhenTheAgentSaysYes) {
  // 60,000 a year needs 500. At ten allowances the table withholds
  // 5,304 + 0.35 * (60,000 - 46,640) = 9,980: 9,480 over-withheld a year.
  AllowanceInput in = Paycheck(5000, 12, kSingle, 500, 0, 12);
  in.entryPass = true;
  int asked = 0;
  const AllowanceResult r = FindAllowances(in, [&] {
    ++asked;
    return true;
  });
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(r.end, AllowanceEnd::kStop);
  EXPECT_EQ(r.allowanceCount, 10);
  EXPECT_EQ(r.shifts, 10);
  EXPECT_EQ(r.stopAtTenAnswer, StopAtTen::kStop);
  EXPECT_FLOAT_EQ(r.annualWithholding, 9980.0f);
  EXPECT_FLOAT_EQ(r.withholdingGap, 9480.0f);
  EXPECT_EQ(Whole(r.withholdingGap * r.periodShare), 790);     // over-withheld per period
  EXPECT_EQ(Whole(r.annualWithholding * r.periodShare), 832);  // withheld per period
  // The target and the need are given up; the extra amount is not set.
  EXPECT_EQ(r.prepaymentTarget, 0.0f);
  EXPECT_EQ(r.annualizedNeed, 0.0f);
  EXPECT_FALSE(r.extraSet);
}

TEST(FindAllowances, AsksAboutTenOnlyOnceAndOnlyInAnEntryPass) {
  struct Case {
    const char* name;
    bool entryPass;
    std::optional<StopAtTen> answerBefore;
    int asked;
  };
  const Case kCases[] = {
      {"entry pass", true, std::nullopt, 1},
      {"already declined", true, StopAtTen::kGoOn, 0},
      {"display pass", false, std::nullopt, 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    AllowanceInput in = Paycheck(5000, 12, kSingle, 500, 0, 12);
    in.entryPass = c.entryPass;
    in.stopAtTenAnswer = c.answerBefore;
    int asked = 0;
    const AllowanceResult r = FindAllowances(in, [&] {
      ++asked;
      return false;
    });
    EXPECT_EQ(asked, c.asked);
    EXPECT_EQ(r.end, AllowanceEnd::kNormal);
    EXPECT_EQ(r.allowanceCount, 30);
    EXPECT_EQ(r.stopAtTenAnswer, StopAtTen::kGoOn);
    EXPECT_EQ(AddPerPeriod(r), 18);
    EXPECT_EQ(TotalPerPeriod(r), 42);
  }
  // Below eleven allowances the question never comes up.
  AllowanceInput few = Paycheck(2000, 12, kSingle, 3000, 1000, 6);
  few.entryPass = true;
  EXPECT_EQ(FindAllowances(few, kNeverAsked).stopAtTenAnswer, std::nullopt);
}

TEST(FindAllowances, EndsAtTheSafetyLimit) {
  // The caller's gap of 12 a year keeps a dollar per period in the end test,
  // so withholding of 0 never ends the search: it stops at 999 allowances
  // (998 shifts), over-withholding 0 - (-1,000) a year.
  AllowanceInput in = Paycheck(2000, 12, kSingle, 1000, 1500, 6);
  in.withholdingGap = 12;
  const AllowanceResult r = FindAllowances(in, kAnswerNo);
  EXPECT_EQ(r.end, AllowanceEnd::kStop);
  EXPECT_EQ(r.allowanceCount, 999);
  EXPECT_EQ(r.shifts, 998);
  EXPECT_EQ(r.stopAtTenAnswer, StopAtTen::kGoOn);
  EXPECT_EQ(r.annualWithholding, 0.0f);
  EXPECT_EQ(r.withholdingGap, 1000.0f);
  EXPECT_EQ(r.prepaymentTarget, 0.0f);
  EXPECT_EQ(r.annualizedNeed, 0.0f);
  EXPECT_FALSE(r.extraSet);
}

TEST(FindAllowances, TheCallersGuardValuesNeverDivideByZero) {
  // Periods per year of 0 arrive as 0.001 and remaining periods of 0 as 1: a
  // period share of 1,000 and wages of a thousandth of the paycheck.
  struct Case {
    const char* name;
    float target;
    float withheld;
    AllowanceEnd end;
    int allowances;
  };
  const Case kCases[] = {
      {"under-withheld", 3000, 1000, AllowanceEnd::kNormal, 0},
      {"over-withheld", 0, 100, AllowanceEnd::kExhausted, 1},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const AllowanceResult r =
        FindAllowances(Paycheck(2000, 0.001f, kSingle, c.target, c.withheld, 1), kNeverAsked);
    EXPECT_EQ(r.end, c.end);
    EXPECT_EQ(r.allowanceCount, c.allowances);
    EXPECT_FLOAT_EQ(r.periodShare, 1000.0f);
    EXPECT_FLOAT_EQ(r.annualWages, 2.0f);
    EXPECT_FLOAT_EQ(r.annualizedNeed, (c.target - c.withheld) / 1000.0f);
    EXPECT_EQ(r.annualWithholding, 0.0f);
    EXPECT_TRUE(std::isfinite(r.extraPerPeriod));
  }
}

}  // namespace
}  // namespace kesta
