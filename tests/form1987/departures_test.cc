#include "form1987/departures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "numbers/failure.h"

namespace kesta {
namespace {

// A return as screens 1 to 4 take it: the status, the exemptions, a salary
// and the capital gains, moving expenses and itemized deductions as typed.
struct Entries {
  const char* status;
  const char* exemptions;
  const char* salary;
  const char* gains = "";
  const char* moving = "";
  const char* itemized = "";
};

Record RecordOf(const Entries& e) {
  Record r;
  r.FilingStatus = e.status;
  r.ExemptionCount = e.exemptions;
  r.ClientSalary = e.salary;
  r.CapitalGains = e.gains;
  r.MovingExpense = e.moving;
  r.ItemizedDeductions = e.itemized;
  return r;
}

using R = DepartureRule;
using F = DepartureFigure;

struct DepartureCase {
  const char* what;
  Entries entries;
  std::vector<Departure> departures;
};

Departure Tax(R rule, float here, float form, float change) {
  return {.rule = rule, .figure = F::kRegularTax, .here = here, .form = form, .taxChange = change};
}
Departure Agi(R rule, float here, float form, float change, bool itemized = false) {
  return {.rule = rule,
          .figure = F::kAdjustedGrossIncome,
          .here = here,
          .form = form,
          .taxChange = change,
          .itemizedOnForm = itemized};
}

// The program's figures are the schedule's (single: 198 at 1,800, 2,448 at
// 16,800, 5,304 at 27,000, 14,754 at 54,000; joint: 4,080 at 28,000, 8,840
// at 45,000, 24,590 at 90,000); each form figure is worked by hand from the
// 1987 rules, and each rule alone against the program's return.
const DepartureCase kCases[] = {
    // The Tax Table. Single, one exemption: taxable income = salary - 2,540
    // - 1,900.
    {"single 25,000, a line's first amount: 198 + 2,250 + .28 x 8,200 = 4,744 here, "
     "the tax on 25,025 on the form",
     {"I", "1", "29440"},
     {Tax(R::kTaxTable, 4744, 4751, 7)}},
    {"single 25,025, a line's midpoint: the schedule's tax is the Table's",
     {"I", "1", "29465"},
     {}},
    {"single 30,025, a midpoint in the 35 %: 6,354 + 8.75 = 6,362.75, rounded on the form",
     {"I", "1", "34465"},
     {Tax(R::kTaxTable, 6362.75f, 6363, 0.25f)}},
    {"single 49,999, the last line: 5,304 + .35 x 22,999 = 13,353.65 here; 49,975 on the "
     "form, 13,345.25",
     {"I", "1", "54439"},
     {Tax(R::kTaxTable, 13353.65f, 13345, -8.65f)}},
    {"single 50,000: the form too takes the schedule", {"I", "1", "54440"}, {}},
    {"head of household 23,000, a threshold: 3,350 here, 23,025 on the form",
     {"H", "1", "27440"},
     {Tax(R::kTaxTable, 3350, 3357, 7)}},
    {"joint 28,000, two exemptions: 4,080 here, 4,080 + 7 on the form",
     {"J", "2", "35560"},
     {Tax(R::kTaxTable, 4080, 4087, 7)}},
    {"separate 22,500: 4,420 here, 4,420 + 8.75 on the form",
     {"E", "1", "26280"},
     {Tax(R::kTaxTable, 4420, 4429, 9)}},

    // The 28 % maximum. Joint, two exemptions, 6,500 of gain in a taxable
    // income of 70,600: 8,840 + .35 x 25,600 = 17,800 here; on the form the
    // schedule on 64,100 (15,525) and 28 % of 6,500 (1,820).
    {"joint, 6,500 of gain",
     {"J", "2", "71660", "6500"},
     {Tax(R::kCapitalGainRate, 17800, 17345, -455)}},
    // Single 100,000 with 40,000 of gain: 14,754 + .385 x 46,000 = 32,464
    // here; 17,064 on 60,000 and 11,200 on the form.
    {"single, 40,000 of gain in 100,000",
     {"I", "1", "64440", "40000"},
     {Tax(R::kCapitalGainRate, 32464, 28264, -4200)}},
    // Single 60,000 (17,064 here); the part taxed below 28 % is 16,800, so
    // the crossing is a gain of 43,200. Below it, 10,000: 13,354 on 50,000 +
    // 2,800. At it: 2,448 + .28 x 43,200 = 14,544. Above it, 50,000: the form
    // taxes the greater of 10,000 and 16,800 at the schedule, so 14,544 again
    // (the schedule on 10,000 and 28 % of all the gain would be 15,428).
    {"single 60,000, a gain below the crossing",
     {"I", "1", "54440", "10000"},
     {Tax(R::kCapitalGainRate, 17064, 16154, -910)}},
    {"single 60,000, a gain at the crossing",
     {"I", "1", "21240", "43200"},
     {Tax(R::kCapitalGainRate, 17064, 14544, -2520)}},
    {"single 60,000, a gain above the crossing",
     {"I", "1", "14440", "50000"},
     {Tax(R::kCapitalGainRate, 17064, 14544, -2520)}},
    // Single 27,000 tops out at 28 %: the maximum changes nothing (5,304), the
    // Table does: 27,025 gives 5,304 + 8.75.
    {"single 27,000 with a gain: no rate above 28 %",
     {"I", "1", "26440", "5000"},
     {Tax(R::kTaxTable, 5304, 5313, 9)}},
    {"a loss is no gain", {"J", "2", "91560", "-1000"}, {}},

    // The capital loss limit. Single, 60,000 of salary: a loss of up to 3,000
    // counts whole; 3,001 is one dollar too many: 56,999 here, 57,000 on the
    // form, a taxable income of 52,560 against 52,559 at 35 %.
    {"a loss of 2,999", {"I", "1", "60000", "-2999"}, {}},
    {"a loss of 3,000", {"I", "1", "60000", "-3000"}, {}},
    {"a loss of 3,001",
     {"I", "1", "60000", "-3001"},
     {Agi(R::kCapitalLossLimit, 56999, 57000, 0.35f)}},
    // Separate: 1,500. 60,000 - 1,501 = 58,499 against 58,500, a taxable
    // income of 54,719 against 54,720 at 38.5 %: 19,501.81 (19,501.815 cut)
    // against 19,502.20.
    {"separate, a loss of 1,500", {"E", "1", "60000", "-1500"}, {}},
    {"separate, a loss of 1,501",
     {"E", "1", "60000", "-1501"},
     {Agi(R::kCapitalLossLimit, 58499, 58500, 0.39f)}},
    // 30,000 and a loss of 10,000: 20,000 here, 27,000 on the form; 15,560
    // taxed 2,262 against 22,560 taxed 2,448 + .28 x 5,760 = 4,060.80. The
    // Table (15,550 to 15,600: 2,264.25) departs as well.
    {"single 30,000, a loss of 10,000",
     {"I", "1", "30000", "-10000"},
     {Tax(R::kTaxTable, 2262, 2264, 2), Agi(R::kCapitalLossLimit, 20000, 27000, 1798.8f)}},

    // Moving expenses. Single, 60,000 of salary and 2,000 of moving: 58,000
    // here, 60,000 on the form.
    // Without itemizing they are lost: 53,560 taxed 14,600 here, 55,560 taxed
    // 14,754 + .385 x 1,560 = 15,354.60 on the form.
    {"moving expenses, the standard deduction",
     {"I", "1", "60000", "", "2000"},
     {Agi(R::kMovingExpenses, 58000, 60000, 754.6f)}},
    // Itemizing 5,000, the form itemizes 7,000: the same taxable income.
    {"moving expenses of a client who itemizes",
     {"I", "1", "60000", "", "2000", "5000"},
     {Agi(R::kMovingExpenses, 58000, 60000, 0, true)}},
    // 1,000 of itemized deductions, below the standard 2,540 here; 3,000 with
    // the moving on the form: 55,100 taxed 14,754 + .385 x 1,100 = 15,177.50.
    {"moving expenses that make itemizing worth it",
     {"I", "1", "60000", "", "2000", "1000"},
     {Agi(R::kMovingExpenses, 58000, 60000, 577.5f, true)}},
    {"no moving expenses", {"I", "1", "60000", "", "0"}, {}},
};

TEST(Departures, EachRuleAloneAgainstThisProgramsReturn) {
  for (const DepartureCase& c : kCases) {
    SCOPED_TRACE(c.what);
    const ClientDepartures found = FindDepartures(RecordOf(c.entries));
    EXPECT_TRUE(found.hasFilingStatus);
    ASSERT_EQ(found.departures.size(), c.departures.size());
    for (size_t i = 0; i < c.departures.size(); ++i) {
      const Departure& got = found.departures[i];
      const Departure& want = c.departures[i];
      EXPECT_EQ(got.rule, want.rule) << i;
      EXPECT_EQ(got.figure, want.figure) << i;
      EXPECT_FLOAT_EQ(got.here, want.here) << i;
      EXPECT_FLOAT_EQ(got.form, want.form) << i;
      EXPECT_NEAR(got.taxChange, want.taxChange, 0.001f) << i;
      EXPECT_EQ(got.itemizedOnForm, want.itemizedOnForm) << i;
    }
  }
}

TEST(Departures, AStatusCodeOfNoneOfTheFourIsNotChecked) {
  for (const char* code : {"", "X", "j"}) {
    const ClientDepartures found = FindDepartures(RecordOf({code, "1", "29440", "-10000", "2000"}));
    EXPECT_FALSE(found.hasFilingStatus) << '"' << code << '"';
    EXPECT_TRUE(found.departures.empty()) << '"' << code << '"';
  }
}

TEST(Departures, AnAmountTooLargeToStoreIsFailureSix) {
  try {
    FindDepartures(RecordOf({"I", "1", "1E39"}));
    ADD_FAILURE() << "no failure";
  } catch (const Failure& f) {
    EXPECT_EQ(f.code, FailureCode::kOverflow);
  }
}

}  // namespace
}  // namespace kesta
