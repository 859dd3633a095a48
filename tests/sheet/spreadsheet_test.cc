#include "sheet/spreadsheet.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <variant>

#include "framework/function_keys.h"
#include "numbers/formats.h"
#include "record/shared_block.h"
#include "sheet/sheet_fixture.h"
#include "support/golden.h"

namespace kesta {
namespace {

using testing::EnterWholeReturn;
using testing::KeepEveryField;
using testing::ScreenRow;
using testing::Session;
using testing::ValueAt;

// What sheet column c shows on a row of a screen text, 13 characters (the
// widest amount with its marks).
std::string Shown(const std::string& screen, int row, int c) {
  return ScreenRow(screen, row).substr(ValueColumn(c) - 1, 13);
}

TEST(Sheet, AWholeReturnRegisteredShowsFourEqualColumnsThenOneColumnIsChanged) {
  KeyScript keys;
  keys.Type("x");                // at the registration warning
  keys.Type("3").Line("45000");  // column 3: a raise of the client's FICA salary
  KeepEveryField(keys, kSheetFieldCount - 1);
  Session s(keys);
  EnterWholeReturn(s.program().data);
  s.Run(Place::kRegistration);

  // Wait 1: the option line after the display pass of all four columns.
  const std::string display = s.WaitScreen(1);
  EXPECT_SCREEN(display, "sheet_display");
  EXPECT_EQ(ScreenRow(display, 1),
            "DATE:  12-22-2026      ANY CLIENT                         LAST DATE:  12-22-2026");
  for (int row = 2; row <= 23; ++row) {
    for (int c = 2; c <= 4; ++c) {
      EXPECT_EQ(Shown(display, row, c), Shown(display, row, 1)) << "row " << row << " col " << c;
    }
  }
  struct Expected {
    int row;
    const char* label;
    const char* amount;  // column 1, as shown
  } expected[] = {
      {2, "CLIENT'S GROSS SALARY.", " 37,000.00   "},
      {3, "SPOUSE'S GROSS SALARY.", " 25,000.00   "},
      {4, "TOTAL OTHER INCOME....", "  1,200.00   "},
      {5, "ALL IRA DEDUCTIONS....", "      0.00   "},
      {8, "ITEM/STND DEDUCTION...", "  6,000.00IT "},
      {9, "NET TAXABLE INCOME....", " 53,400.00   "},
      {10, "BUSINESS TAX CREDITS..", "      0.00   "},
      {11, "SELF-EMPLOYMENT TAX...", "      0.00   "},
      {12, "NET TAX AND BRACKET...", " 11,780 35.0%"},
      {13, "CLIENT TAX TO PREPAY..", "  3,000.00   "},
      {14, "PERIOD SALARY.........", "  2,000.00   "},
      {15, "CLAIM ALLOWANCES......", "      1      "},
      {16, "ADD OR OVERWITHHELD...", "     20.60AD "},
      {17, "FOR TOTAL WITHHOLDING.", "    333.33   "},
      {18, "SPOUSE TAX TO PREPAY..", "  2,000.00   "},
      {20, "CLAIM ALLOWANCES......", "      9      "},
      {21, "ADD OR OVERWITHHELD...", "      4.38AD "},
      {22, "FOR TOTAL WITHHOLDING.", "    115.38   "},
      // 3,000 + 2,000 prepaid against a net tax of 11,780.
      {23, "TAX DUE(-)/REFUND(+)..", "  6,780.00-  "},
  };
  for (const Expected& e : expected) {
    EXPECT_EQ(ScreenRow(display, e.row).substr(0, 22), e.label) << "row " << e.row;
    EXPECT_EQ(Shown(display, e.row, 1), e.amount) << "row " << e.row;
  }
  EXPECT_EQ(ScreenRow(display, 24),
            "MONTHLY INCOME CHANGE.                   0.00         0.00         0.00         ");
  EXPECT_EQ(ScreenRow(display, 25).substr(0, 63),
            Blanks(17) + "(P)RINT ANALYSIS  EDIT COLUMN (1-4)  OR (M)ENU");
  EXPECT_EQ(s.console().screen().scrolls(), 0);

  // Wait 2: column 3's first field, with the hint on row 25.
  const std::string first = s.WaitScreen(2);
  EXPECT_SCREEN(first, "sheet_entry");
  EXPECT_EQ(ScreenRow(first, 25), Blanks(26) + "USE (R) TO REDO PRIOR INPUTS" + Blanks(26));
  EXPECT_EQ(ScreenRow(first, 2).substr(0, 22), "CLIENT'S FICA SALARY..");
  EXPECT_EQ(ScreenRow(first, 2).substr(ValueColumn(3) - 1, 10), " 40000    ");

  // At the end: the option line again; column 3 changed, the others as before.
  EXPECT_EQ(s.At(25, 18, 16), "(P)RINT ANALYSIS");
  const std::string after = s.Screen();
  for (int row = 2; row <= 23; ++row) {
    for (int c : {1, 2, 4}) {
      EXPECT_EQ(Shown(after, row, c), Shown(display, row, c)) << "row " << row << " col " << c;
    }
  }
  EXPECT_EQ(ValueAt(s, 2, 3), " 42,000.00");
  EXPECT_EQ(ValueAt(s, 9, 3), " 58,400.00");
  // 11,780 + 35% of 5,000.
  EXPECT_EQ(ValueAt(s, 12, 3, 13), " 13,530 35.0%");
  EXPECT_EQ(ValueAt(s, 23, 3, 11), "  8,530.00-");

  const std::set<std::string> changed = {"ColClientFicaSalary",    "ColTotalIncome",
                                         "ColAdjustedGrossIncome", "ColTaxableIncome",
                                         "ColRegularTax",          "ColTaxDueOrRefund"};
  for (const RecordItem& item : kBlockRowItems) {
    if (auto row = std::get_if<Row Record::*>(&item.ref)) {
      const Row& v = s.record().*(*row);
      EXPECT_EQ(v[2], v[1]) << item.name;
      EXPECT_EQ(v[4], v[1]) << item.name;
      EXPECT_EQ(v[3] != v[1], changed.count(item.name) == 1) << item.name;
    } else if (auto text = std::get_if<TextRow Record::*>(&item.ref)) {
      const TextRow& v = s.record().*(*text);
      EXPECT_TRUE(v[1] == v[2] && v[2] == v[3] && v[3] == v[4]) << item.name;
    }
  }
}

}  // namespace
}  // namespace kesta
