// Rows 2 to 12 of the sheet: the field entry with its previous values and
// "R" targets, the IRA limit, the deduction choice and the tax of a column.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "sheet/sheet_fixture.h"
#include "sheet/spreadsheet.h"
#include "tax/column_rules.h"

namespace kesta {
namespace {

using testing::Mark;
using testing::RegisterWholeReturn;
using testing::ScreenRow;
using testing::Session;
using testing::ValueAt;

// Where the typing of sheet column c stands on a row.
bool ReadingAt(Session& s, int row, int c) {
  const Screen& screen = s.console().screen();
  return screen.row() == row && screen.col() == ValueColumn(c) + 1;
}

TEST(SheetEntry, RedoGoesBackAlongTheTableWithEachFieldsPreviousValue) {
  KeyScript keys;
  keys.Type("1");
  keys.Line("R");  // client's FICA salary: read again
  const size_t ficaAgain = Mark(keys);
  keys.Line("41000");
  keys.Line("R");  // client's deferred retirement: back to the FICA salary
  const size_t ficaOffersTyped = Mark(keys);
  keys.Enter().Line("2000");
  keys.Line("26000");  // spouse's FICA salary
  keys.Line("R");      // spouse's deferred retirement: back to the spouse's FICA
  const size_t spouseOffersOlder = Mark(keys);
  keys.Enter();  // puts the older amount back
  keys.Enter();  // spouse's deferred retirement kept
  const size_t interest = Mark(keys);
  Session s(keys);
  RegisterWholeReturn(s);
  s.Run(Place::kSpreadsheet);

  auto field = [&](size_t wait, int row) {
    const std::string screen = s.WaitScreen(wait);
    return ScreenRow(screen, row).substr(0, 22) + "|" +
           ScreenRow(screen, row).substr(ValueColumn(1) - 1, 8);
  };
  EXPECT_EQ(field(ficaAgain, 2), "CLIENT'S FICA SALARY..| 40000  ");
  EXPECT_EQ(field(ficaOffersTyped, 2), "CLIENT'S FICA SALARY..| 41000  ");
  EXPECT_EQ(field(spouseOffersOlder, 3), "SPOUSE'S FICA SALARY..| 25000  ");
  EXPECT_EQ(field(interest, 4), "INTEREST INCOME.......| 1200   ");
  EXPECT_EQ(ScreenRow(s.WaitScreen(interest), 2).substr(0, 32), "CLIENT'S GROSS SALARY. 39,000.00");
  EXPECT_EQ(ScreenRow(s.WaitScreen(interest), 3).substr(0, 32), "SPOUSE'S GROSS SALARY. 25,000.00");
  EXPECT_EQ(s.record().ColClientFicaSalary[1], 41000);
  EXPECT_EQ(s.record().ColClientDeferred[1], 2000);
  EXPECT_EQ(s.record().ColSpouseFicaSalary[1], 25000);
  EXPECT_EQ(s.terminal().bells, 0);
}

TEST(SheetEntry, TheIraLimitRefusesMoreThanFourThousand) {
  auto toIra = [] {
    KeyScript keys;
    keys.Type("1");
    for (int i = 0; i < 8; ++i) keys.Enter();  // the eight income fields
    return keys;
  };
  {
    KeyScript keys = toIra();
    keys.Line("4000");
    Session s(keys);
    RegisterWholeReturn(s);
    s.Run(Place::kSpreadsheet);
    EXPECT_EQ(s.terminal().bells, 0);
    EXPECT_TRUE(ReadingAt(s, 6, 1));  // on to the client's TSA
    EXPECT_EQ(ValueAt(s, 5, 1), "  4,000.00");
  }
  KeyScript keys = toIra();
  keys.Line("4001");
  const size_t again = Mark(keys);
  keys.Enter();  // the rejected amount, rejected again
  keys.Line("R");
  Session s(keys);
  RegisterWholeReturn(s);
  s.Run(Place::kSpreadsheet);
  EXPECT_EQ(s.terminal().bells, 2);
  EXPECT_EQ(ScreenRow(s.WaitScreen(again), 5).substr(ValueColumn(1) - 1, 6), " 4001 ");
  // "R" leaves 4,001 in the column and goes back to the last income field.
  EXPECT_EQ(s.record().ColIraDeduction[1], 4001);
  EXPECT_EQ(s.At(4, 1, 22), "ANY OTHER INCOME......");
  EXPECT_TRUE(ReadingAt(s, 4, 1));
}

// A display pass of the registered return with one thing changed: what a
// column shows and keeps.
struct DisplayCase {
  const char* name;
  std::function<void(Record&)> change;
  int row;
  int width;
  const char* shown;  // column 1 from 13c + 10
  std::function<void(Session&)> also;
};

const DisplayCase kDisplayCases[] = {
    {"joint tie goes to the standard deduction",
     [](Record& r) { r.ColItemizedDeductions.fill(3760); }, 8, 12, "  3,760.00ST",
     [](Session& s) {
       EXPECT_EQ(s.At(8, 1, 22), "ITEM/STND DEDUCTION...");
       EXPECT_EQ(s.record().ColItemizedDeductions[1], 0);
       EXPECT_EQ(s.record().ColStandardDeduction[1], 3760);
     }},
    {"itemized one dollar above it", [](Record& r) { r.ColItemizedDeductions.fill(3761); }, 8, 12,
     "  3,761.00IT", [](Session& s) { EXPECT_EQ(s.record().ColStandardDeduction[1], 0); }},
    {"separate",
     [](Record& r) {
       r.FilingStatus = "E";
       r.ColItemizedDeductions.fill(0);
     },
     8, 12, "  1,880.00ST", nullptr},
    {"single",
     [](Record& r) {
       r.FilingStatus = "I";
       r.ColItemizedDeductions.fill(0);
     },
     8, 12, "  2,540.00ST", nullptr},
    {"head of household",
     [](Record& r) {
       r.FilingStatus = "H";
       r.ColItemizedDeductions.fill(0);
     },
     8, 12, "  2,540.00ST", nullptr},
    // 63,200 - 6,000 - 3 x 1,900.
    {"three exemptions", [](Record& r) { r.ExemptionCount = "3"; }, 9, 10, " 51,500.00",
     [](Session& s) { EXPECT_EQ(s.record().ColExemptionAmount[1], 5700); }},
    {"income below the deductions",
     [](Record& r) {
       r.ColClientFicaSalary.fill(1000);
       r.ColSpouseFicaSalary.fill(0);
       r.ColClientDeferred.fill(0);
     },
     12, 13, "      0  0.0%",
     [](Session& s) {
       EXPECT_EQ(s.record().ColTaxableIncome[1], 0);
       EXPECT_EQ(s.record().ColRegularTax[1], 0);
     }},
    // AMT income 363,200, whose quarter lies 53,300 above 37,500: no
    // exemption is left, and 21% of it is 76,272, of which 11,780 is the
    // regular tax.
    {"a minimum tax is due", [](Record& r) { r.AmtIncentiveStockOptions = "300000"; }, 12, 13,
     " 76,272 21.0%",
     [](Session& s) {
       EXPECT_EQ(s.record().ColMinimumTax[1], 64492);
       EXPECT_EQ(s.record().AmtIncome, 363200);
       // The second value: 63,200 at 21 percent.
       EXPECT_EQ(s.record().TentativeMinimumTax, 63200 * 0.21f);
     }},
    {"business credits above the column's taxes",
     [](Record& r) { r.ColBusinessCredits.fill(20000); }, 10, 10, " 20,000.00",
     [](Session& s) {
       EXPECT_EQ(s.record().ColTotalCredits[1], 11780);
       // With no regular tax left after the credits, the tentative minimum
       // tax (21% of 63,200 - 40,000) is all minimum tax.
       EXPECT_EQ(ValueAt(s, 12, 1, 13), "  4,872 21.0%");
     }},
    {"the additional salary follows the 1040",
     [](Record& r) {
       r.AdditionalSalary = "500";
       r.ColAdditionalSalary = {0, 7777, 7777, 7777, 7777};
     },
     4, 10, "  1,700.00",
     [](Session& s) {
       EXPECT_EQ(s.record().ColAdditionalSalary, (Row{0, 500, 500, 500, 500}));
     }},
};

TEST(SheetDisplay, EachColumnIsComputedFromItsRows) {
  for (const DisplayCase& c : kDisplayCases) {
    Session s{KeyScript()};
    RegisterWholeReturn(s);
    c.change(s.record());
    s.Run(Place::kSpreadsheet);
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ValueAt(s, c.row, 1, c.width), c.shown);
    EXPECT_EQ(ValueAt(s, c.row, 4, c.width), c.shown);
    if (c.also) c.also(s);
  }
}

TEST(SheetDisplay, TheTaxItemsKeepTheLastColumnsValues) {
  Session s{KeyScript()};
  RegisterWholeReturn(s);
  s.record().ColClientFicaSalary[4] = 140000;
  s.Run(Place::kSpreadsheet);
  // Column 4: 63,200 + 100,000 of adjusted gross income.
  EXPECT_EQ(s.record().AmtIncome, 163200);
  EXPECT_EQ(s.record().TentativeMinimumTax, 163200 * 0.21f);
  EXPECT_EQ(s.work().tax.TaxableIncome, s.record().ColTaxableIncome[4]);
  // The allowance search of the last block leaves the regular tax at 0.
  EXPECT_EQ(s.work().tax.RegularTax, 0);
  EXPECT_EQ(s.work().sheet.SheetColumn, 4);
}

}  // namespace
}  // namespace kesta

namespace kesta {
namespace {

using testing::Mark;
using testing::RegisterWholeReturn;
using testing::ScreenRow;
using testing::Session;

// "R" at the client's tax to prepay goes back to the self-employment tax; taking
// it again must not add it to the column's net tax a second time.
TEST(SheetEntry, RedoThroughTheSelfEmploymentTaxCountsItOnce) {
  KeyScript keys;
  keys.Type("1");
  for (int field = 0; field < 13; ++field) keys.Enter();  // up to the self-employment tax
  keys.Line("1000");
  const size_t first = Mark(keys);  // at the client's tax to prepay
  keys.Line("R");
  keys.Enter();  // the self-employment tax kept
  const size_t again = Mark(keys);
  Session s(keys);
  RegisterWholeReturn(s);
  s.Run(Place::kSpreadsheet);
  EXPECT_EQ(ScreenRow(s.WaitScreen(first), 12).substr(0, 35),
            "NET TAX AND BRACKET... 12,780 35.0%");
  EXPECT_EQ(ScreenRow(s.WaitScreen(again), 12).substr(0, 35),
            "NET TAX AND BRACKET... 12,780 35.0%");
}

TEST(SheetEntry, RInTheSelfEmploymentTaxStandsAsZeroWhileTheCreditsAreReadAgain) {
  KeyScript keys;
  keys.Type("1");
  for (int field = 0; field < 13; ++field) keys.Enter();  // up to the self-employment tax
  keys.Line("R");
  const size_t back = Mark(keys);  // at the business credits again
  Session s(keys);
  RegisterWholeReturn(s);
  s.record().ColSelfEmploymentTax[1] = 700;
  s.Run(Place::kSpreadsheet);
  EXPECT_TRUE(ReadingAt(s, 10, 1));
  EXPECT_EQ(ScreenRow(s.WaitScreen(back), 11).substr(ValueColumn(1) - 1, 10), "      0.00");
  EXPECT_EQ(s.record().ColSelfEmploymentTax[1], 700);
}

}  // namespace
}  // namespace kesta
