// The table of the sheet's rows: what the screen, the page and the table for a
// spreadsheet program each take from an entry must be there, and a row's
// figure is the one the sheet shows.
#include "tax/sheet_rows.h"

#include <gtest/gtest.h>

#include <string>

namespace kesta {
namespace {

// The screen's labels are 22 characters filled out with dots; two have 21,
// and the 22nd position keeps the dot of the label written before. The page
// prints its labels in a 22-character margin.
TEST(SheetRows, EveryLabelFillsItsMargin) {
  for (const SheetRow& row : kSheetRows) {
    if (row.screenLabel != nullptr) {
      const std::string label = row.screenLabel;
      const bool shorter = label == "ITEM/STND DEDUCTION.." || label == "PRIOR WITHHOLDINGS...";
      EXPECT_EQ(label.size(), shorter ? 21u : 22u) << label;
      EXPECT_GE(row.screenRow, 2) << label;
      EXPECT_LE(row.screenRow, 24) << label;
    }
    if (row.pageLabel != nullptr) {
      EXPECT_EQ(std::string(row.pageLabel).size(), 22u) << row.pageLabel;
      EXPECT_EQ(row.pageLabel[21], '.') << row.pageLabel;
    }
  }
}

// Whatever is printed or put in the table is formed by a picture, or is a
// text; a row of the record names its row.
TEST(SheetRows, EveryFigureHasWhatItsWalkersNeed) {
  for (const SheetRow& row : kSheetRows) {
    const std::string name = row.header != nullptr      ? row.header
                             : row.pageLabel != nullptr ? row.pageLabel
                                                        : row.screenLabel;
    EXPECT_TRUE(row.header != nullptr || row.pageLabel != nullptr || row.screenLabel != nullptr);
    EXPECT_EQ(row.figure == Figure::kRow || row.figure == Figure::kSubtracted, row.row != nullptr)
        << name;
    if (row.pageLabel != nullptr) {
      EXPECT_NE(row.picture, nullptr) << name;
    }
    if (IsTextRow(row)) {
      EXPECT_EQ(row.picture, nullptr) << name;
    }
  }
}

TEST(SheetRows, APaystubFigureStandsOnlyWhereThePersonPrepays) {
  Record r;
  r.ColClientTaxToPrepay = {0, 500, 0, -5, 1};
  r.ColClientPeriodSalary = {0, 1000, 1000, 1000, 1000};
  r.ColClientMaritalStatus = {"", "S", "S", "S", ""};
  const ReturnFigures ret = ReturnFiguresOf(r);
  const SheetRow& salary = kSheetRows[kRowClientPeriodSalary];
  const SheetRow& status = kSheetRows[kRowClientMaritalStatus];
  const SheetRow& tax = kSheetRows[kRowClientTaxToPrepay];
  EXPECT_EQ(SheetAmount(salary, r, 1, ret), 1000);
  EXPECT_EQ(SheetText(status, r, 1), "S");
  EXPECT_EQ(SheetText(status, r, 4), "");
  for (int c : {2, 3}) {
    EXPECT_FALSE(SheetAmount(salary, r, c, ret)) << c;
    EXPECT_FALSE(SheetText(status, r, c)) << c;
    EXPECT_TRUE(SheetAmount(tax, r, c, ret)) << "the tax to prepay itself stands: " << c;
  }
  // The spouse's figures follow the spouse's tax to prepay, not the client's.
  r.ColSpouseTaxToPrepay[2] = 300;
  r.ColSpousePeriodSalary[2] = 700;
  EXPECT_EQ(SheetAmount(kSheetRows[kRowSpousePeriodSalary], r, 2, ret), 700);
}

TEST(SheetRows, RowsWithoutAFieldAreWorkedOutFromTheOthers) {
  Record r;
  r.ColClientFicaSalary[2] = 40000;
  r.ColClientDeferred[2] = 3000;
  r.ColItemizedDeductions = {0, 6000, 0, 6000, 0};
  r.ColStandardDeduction = {0, 0, 3760, 0, 3760};
  r.ColMonthlyTakeHome = {0, 3500, 3400, 3500, 3900};
  r.ColRegularTax[2] = 1000;
  r.ColSelfEmploymentTax[2] = 250;
  const ReturnFigures ret = ReturnFiguresOf(r);
  EXPECT_EQ(SheetAmount(kSheetRows[kRowClientGross], r, 2, ret), 37000);
  EXPECT_EQ(SheetAmount(kSheetRows[kRowDeductionUsed], r, 1, ret), 6000);
  EXPECT_EQ(SheetAmount(kSheetRows[kRowDeductionUsed], r, 2, ret), 3760);
  EXPECT_EQ(SheetText(kSheetRows[kRowDeductionMark], r, 1), "IT");
  EXPECT_EQ(SheetText(kSheetRows[kRowDeductionMark], r, 2), "ST");
  EXPECT_EQ(SheetAmount(kSheetRows[kRowNetTax], r, 2, ret), 1250);
  // Against column 1, which shows none.
  EXPECT_FALSE(SheetAmount(kSheetRows[kRowMonthlyChange], r, 1, ret));
  EXPECT_EQ(SheetAmount(kSheetRows[kRowMonthlyChange], r, 2, ret), -100);
  EXPECT_EQ(SheetAmount(kSheetRows[kRowMonthlyChange], r, 4, ret), 400);
}

}  // namespace
}  // namespace kesta
