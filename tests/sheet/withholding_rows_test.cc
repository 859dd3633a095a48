// Rows 13 to 24 of the sheet: the client's and the spouse's paystub blocks run
// silently through the allowance search, the skipped blocks, the forced reads
// of a display pass, the stop at ten, and the totals.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "sheet/sheet_fixture.h"
#include "sheet/spreadsheet.h"

namespace kesta {
namespace {

using testing::KeepEveryField;
using testing::Mark;
using testing::RegisterWholeReturn;
using testing::ScreenRow;
using testing::Session;
using testing::ValueAt;

struct TotalsCase {
  const char* name;
  std::function<void(Record&)> change;
  std::function<void(Session&)> check;
};

const TotalsCase kTotalsCases[] = {
    {"the client prepays nothing", [](Record& r) { r.ColClientTaxToPrepay.fill(0); },
     [](Session& s) {
       const Record& r = s.record();
       for (const Row* row :
            {&r.ColClientPeriodSalary, &r.ColClientPeriodsPerYear, &r.ColClientPeriodsRemaining,
             &r.ColClientPriorWithholding, &r.ColClientExtraPerPeriod,
             &r.ColClientWithholdingPerPeriod, &r.ColClientOverWithheld}) {
         EXPECT_EQ((*row)[1], 0);
       }
       EXPECT_EQ(r.ColClientAllowances[1], 1);
       EXPECT_EQ(r.ColClientMaritalStatus[1], "S");
       // Rows 14 to 17 stay as the cleared screen left them; the spouse follows.
       for (int row = 14; row <= 17; ++row) EXPECT_EQ(s.Row(row), Blanks(80)) << row;
       EXPECT_EQ(ValueAt(s, 20, 1), "      9   ");
       // 0 + 2,000 - 11,780.
       EXPECT_EQ(ValueAt(s, 23, 1, 11), "  9,780.00-");
     }},
    {"a negative spouse prepayment", [](Record& r) { r.ColSpouseTaxToPrepay.fill(-500); },
     [](Session& s) {
       EXPECT_EQ(s.record().ColSpouseTaxToPrepay[1], -500);
       EXPECT_EQ(s.record().ColSpousePeriodSalary[1], 0);
       EXPECT_EQ(s.record().ColSpouseAllowances[1], 9);
       EXPECT_EQ(ValueAt(s, 18, 1), "   -500.00");
       for (int row = 19; row <= 22; ++row) EXPECT_EQ(s.Row(row), Blanks(80)) << row;
       // 3,000 - 500 - 11,780.
       EXPECT_EQ(ValueAt(s, 23, 1, 11), "  9,280.00-");
     }},
    {"prepayments equal to the net tax", [](Record& r) { r.ColClientTaxToPrepay.fill(9780); },
     [](Session& s) { EXPECT_EQ(ValueAt(s, 23, 1, 11), "      0.00+"); }},
    // Column 2's client is paid every two weeks and is to prepay 2,600 more:
    // 100 more withheld each of 26 periods, 216.67 less a month.
    {"a raise of the withholding in one column",
     [](Record& r) {
       r.ColClientPeriodSalary.fill(1500);
       r.ColClientPeriodsPerYear.fill(26);
       r.ColClientPeriodsRemaining.fill(26);
       r.ColClientPriorWithholding.fill(0);
       r.ColClientMaritalStatus.fill("M");
       r.ColClientTaxToPrepay.fill(8000);
       r.ColClientTaxToPrepay[2] = 10600;
     },
     [](Session& s) {
       const Record& r = s.record();
       EXPECT_NEAR(r.ColClientExtraPerPeriod[2] - r.ColClientExtraPerPeriod[1], 100, 0.001);
       EXPECT_EQ(ValueAt(s, 24, 1), Blanks(10));
       EXPECT_EQ(ValueAt(s, 24, 2), "   -216.67");
       EXPECT_EQ(ValueAt(s, 24, 3), "      0.00");
     }},
    // Column 2's client earns 6982.0244 a month, 4,982.0244 more: the same
    // withholding leaves 4982.02490234375 more a month, just short of half a
    // cent, shown as it rounds.
    {"a monthly change just short of half a cent",
     [](Record& r) { r.ColClientPeriodSalary[2] = Single(ParseNumber("6982.0244")); },
     [](Session& s) {
       const Record& r = s.record();
       EXPECT_EQ(r.ColClientWithholdingPerPeriod[2], r.ColClientWithholdingPerPeriod[1]);
       EXPECT_EQ(Single(r.ColMonthlyTakeHome[2] - r.ColMonthlyTakeHome[1]), 4982.02490234375f);
       EXPECT_EQ(ValueAt(s, 24, 2), "  4,982.02");
     }},
};

TEST(SheetWithholding, BlocksAndTotalsOfADisplayPass) {
  for (const TotalsCase& c : kTotalsCases) {
    Session s{KeyScript()};
    RegisterWholeReturn(s);
    c.change(s.record());
    s.Run(Place::kSpreadsheet);
    SCOPED_TRACE(c.name);
    EXPECT_EQ(s.terminal().bells, 0);
    c.check(s);
  }
}

// A stored value that fails a check stops the display pass at its field.
struct ForcedCase {
  const char* name;
  std::function<void(Record&)> change;
  int row;
  const char* label;
  int bells;
  const char* offered;  // what the field shows from 13c + 10
};

const ForcedCase kForcedCases[] = {
    {"client periods per year 0", [](Record& r) { r.ColClientPeriodsPerYear[1] = 0; }, 15,
     "PERIODS IN YEAR.......", 1, " 0 "},
    {"spouse periods per year 0", [](Record& r) { r.ColSpousePeriodsPerYear[1] = 0; }, 20,
     "PERIODS IN YEAR.......", 1, " 0 "},
    {"periods remaining 0", [](Record& r) { r.ColClientPeriodsRemaining[1] = 0; }, 15,
     "PERIODS REMAINING.....", 0, " 0 "},
    {"a marital status other than M or S", [](Record& r) { r.ColSpouseMaritalStatus[1] = "X"; }, 20,
     "MARITAL STATUS (S/M)..", 0, " X        "},
    {"prior withholdings above the tax to prepay",
     [](Record& r) { r.ColClientPriorWithholding[1] = 3500; }, 15, "PRIOR WITHHOLDINGS...", 1,
     " 3500      "},
};

TEST(SheetWithholding, ADisplayPassReadsAFieldThatFailsItsCheck) {
  for (const ForcedCase& c : kForcedCases) {
    Session s{KeyScript()};
    RegisterWholeReturn(s);
    c.change(s.record());
    s.Run(Place::kSpreadsheet);
    SCOPED_TRACE(c.name);
    EXPECT_EQ(s.At(c.row, 1, 22).substr(0, std::string(c.label).size()), c.label);
    EXPECT_EQ(s.console().screen().row(), c.row);
    EXPECT_EQ(s.console().screen().col(), ValueColumn(1) + 1);
    EXPECT_EQ(s.terminal().bells, c.bells);
    EXPECT_EQ(s.work().sheet.SheetColumn, 1);
    EXPECT_EQ(ValueAt(s, c.row, 1, static_cast<int>(std::string(c.offered).size())), c.offered);
  }
}

}  // namespace
}  // namespace kesta

namespace kesta {
namespace {

// An entry pass of column 1 up to the client's periods per year.
KeyScript ToClientPeriods() {
  KeyScript keys;
  keys.Type("1");
  KeepEveryField(keys, kClientPeriodsPerYear);
  return keys;
}

TEST(SheetWithholding, RefusedPaycheckValuesAreReadAgain) {
  KeyScript keys = ToClientPeriods();
  keys.Line("0");  // periods per year: bell
  const size_t perYearAgain = Mark(keys);
  keys.Line("26");
  keys.Line("27");  // periods remaining above 26: bell
  const size_t remainingAgain = Mark(keys);
  keys.Line("13");
  keys.Line("m");  // stored as typed, refused without a bell
  const size_t maritalAgain = Mark(keys);
  Session s(keys);
  RegisterWholeReturn(s);
  s.Run(Place::kSpreadsheet);
  EXPECT_EQ(s.terminal().bells, 2);
  EXPECT_EQ(ScreenRow(s.WaitScreen(perYearAgain), 15).substr(0, 22), "PERIODS IN YEAR.......");
  EXPECT_EQ(ScreenRow(s.WaitScreen(remainingAgain), 15).substr(0, 22), "PERIODS REMAINING.....");
  EXPECT_EQ(ScreenRow(s.WaitScreen(maritalAgain), 15).substr(0, 22), "MARITAL STATUS (S/M)..");
  EXPECT_EQ(ScreenRow(s.WaitScreen(maritalAgain), 15).substr(ValueColumn(1), 2), "m ");
  EXPECT_EQ(s.record().ColClientPeriodsPerYear[1], 26);
  EXPECT_EQ(s.record().ColClientPeriodsRemaining[1], 13);
  EXPECT_EQ(s.record().ColClientMaritalStatus[1], "m");
}

TEST(SheetWithholding, AnEmptyMaritalStatusCountsAsMarriedAndStaysEmpty) {
  Session married{KeyScript()};
  RegisterWholeReturn(married);
  married.record().ColClientMaritalStatus.fill("M");
  married.Run(Place::kSpreadsheet);
  Session empty{KeyScript()};
  RegisterWholeReturn(empty);
  empty.record().ColClientMaritalStatus.fill("");
  empty.Run(Place::kSpreadsheet);
  EXPECT_EQ(empty.record().ColClientMaritalStatus[1], "");
  EXPECT_EQ(empty.record().ColClientAllowances[1], married.record().ColClientAllowances[1]);
  EXPECT_EQ(empty.record().ColClientWithholdingPerPeriod[1],
            married.record().ColClientWithholdingPerPeriod[1]);
  // The single table of the registered return gives another result.
  EXPECT_NE(married.record().ColClientWithholdingPerPeriod[1], 333.33f);
}

// 5,000 a month, single, 500 to prepay, nothing withheld, 12 months left: the
// search reaches an eleventh allowance. At ten the table withholds 9,980 a
// year, 9,480 more than the 500 needed: 790 over-withheld each month, 831.67
// withheld in all.
void HighEarner(Record& r) {
  r.ColClientPeriodSalary.fill(5000);
  r.ColClientPeriodsPerYear.fill(12);
  r.ColClientPeriodsRemaining.fill(12);
  r.ColClientPriorWithholding.fill(0);
  r.ColClientTaxToPrepay.fill(500);
  r.ColClientMaritalStatus.fill("S");
}

TEST(SheetWithholding, StopAtTenOnlyInAnEntryPass) {
  KeyScript keys;
  keys.Type("1");
  KeepEveryField(keys, kClientPriorWithholding + 1);
  const size_t question = Mark(keys);
  keys.Line("Y");
  KeepEveryField(keys, kPaystubFields);  // the spouse's block
  Session s(keys);
  RegisterWholeReturn(s);
  HighEarner(s.record());
  s.Run(Place::kSpreadsheet);
  EXPECT_EQ(ScreenRow(s.WaitScreen(question), 25).substr(22, 32),
            "WILL BE > 10, STOP AT 10 (Y/N)? ");
  const Record& r = s.record();
  EXPECT_EQ(r.ColClientAllowances[1], 10);
  EXPECT_EQ(r.ColClientExtraPerPeriod[1], 0);
  EXPECT_NEAR(r.ColClientOverWithheld[1], 790, 0.001);
  // Still there after the spouse's block of the same column, at the option
  // line.
  EXPECT_EQ(s.At(25, 18, 16), "(P)RINT ANALYSIS");
  EXPECT_EQ(ValueAt(s, 16, 1, 12), "    790.00OV");
  EXPECT_EQ(ValueAt(s, 17, 1), "    831.67");
  // 500 + 2,000 + 12 x 790 - 11,780.
  EXPECT_EQ(ValueAt(s, 23, 1, 11), "    200.00+");

  // A later display pass asks nothing: the count goes on and nothing stays
  // over-withheld. At 30 allowances the table withholds 282 a year, 218 less
  // than needed: 18.17 more each month.
  Session again{KeyScript()};
  again.program().data = s.program().data;
  again.work().PageCommand = "N";  // as screen 5's page key leaves it before registration
  again.work().sheet.SheetEditMode = false;
  again.Run(Place::kSpreadsheet);
  EXPECT_EQ(again.record().ColClientAllowances[1], 30);
  EXPECT_EQ(again.record().ColClientOverWithheld[1], 0);
  EXPECT_EQ(ValueAt(again, 16, 1, 12), "     18.17AD");
  EXPECT_EQ(again.terminal().waits.size(), 1u);  // only the option line waited
  EXPECT_EQ(again.At(25, 18, 16), "(P)RINT ANALYSIS");
}

TEST(SheetWithholding, RedoInAForcedReadMakesTheRestOfTheColumnAnEntryPass) {
  KeyScript keys;
  keys.Line("R");  // the forced periods per year of column 2
  const size_t salary = Mark(keys);
  keys.Enter().Line("12");  // the period salary kept, the periods per year mended
  KeepEveryField(keys, kSpousePriorWithholding - kClientPeriodsPerYear);
  Session s(keys);
  RegisterWholeReturn(s);
  s.record().ColClientPeriodsPerYear[2] = 0;
  s.Run(Place::kSpreadsheet);
  // Back to the period salary of column 2, read as in an entry pass.
  const std::string atSalary = s.WaitScreen(salary);
  EXPECT_EQ(ScreenRow(atSalary, 14).substr(0, 22), "PERIOD SALARY.........");
  EXPECT_TRUE(s.work().sheet.SheetEditMode);
  // The display pass ended with column 2: the option line, columns 3 and 4
  // never drawn.
  EXPECT_EQ(s.At(25, 18, 16), "(P)RINT ANALYSIS");
  EXPECT_EQ(ValueAt(s, 2, 3), Blanks(10));
  EXPECT_EQ(ValueAt(s, 2, 4), Blanks(10));
}

}  // namespace
}  // namespace kesta
