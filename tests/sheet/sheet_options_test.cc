// The end of a column, the option line, and the function keys while the sheet
// runs: F3 ends a pass after the current column, F2 refills the sheet and
// keeps an entry pass an entry pass.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "console/keys.h"
#include "framework/function_keys.h"
#include "sheet/sheet_fixture.h"
#include "sheet/spreadsheet.h"

namespace kesta {
namespace {

using testing::Mark;
using testing::RegisterWholeReturn;
using testing::ScreenRow;
using testing::Session;
using testing::ValueAt;

const std::string kOptionLine = Blanks(17) + "(P)RINT ANALYSIS  EDIT COLUMN (1-4)  OR (M)ENU";

TEST(SheetOptions, TheOptionLineTakesOnlyItsKeys) {
  struct Case {
    const char* name;
    KeyScript keys;
    std::optional<Place> result;
    float column;
  } cases[] = {
      {"menu after ignored keys", KeyScript().Type("m7p").Enter().Key(key::kUp).Type("M"),
       Place::kSpreadsheetMenu, 0},
      {"print", KeyScript().Type("P"), Place::kPrintStep, 0},
      {"edit a column", KeyScript().Type("x3"), std::nullopt, 3},
  };
  for (Case& c : cases) {
    Session s(c.keys);
    s.console().WriteAt(25, 1, std::string(80, '#'));
    std::optional<Place> got = ShowSheetOptions(s.program());
    SCOPED_TRACE(c.name);
    EXPECT_EQ(got, c.result);
    EXPECT_EQ(s.work().sheet.SheetColumn, c.column);
    EXPECT_TRUE(s.work().sheet.SheetEditMode);
    EXPECT_EQ(s.work().PageCommand, c.keys.keys().back());
    // Every key waited at the same option line; the ignored ones changed nothing.
    for (const std::string& screen : s.terminal().waits) {
      EXPECT_EQ(ScreenRow(screen, 25), kOptionLine + "#################");
    }
    if (!c.result) {
      // 75 blanks, then the hint at column 27.
      EXPECT_EQ(s.Row(25), Blanks(26) + "USE (R) TO REDO PRIOR INPUTS" + Blanks(21) + "#####");
    }
  }
}

TEST(SheetOptions, FThreeInAnEntryPassShowsTheRestOfTheColumn) {
  KeyScript keys;
  keys.Type("2").F(3).Line("41000");  // F3 while the FICA salary is typed
  const size_t options = Mark(keys);
  keys.Type("2");
  Session s(keys);
  ArmMenuKeys(s.program());
  RegisterWholeReturn(s);
  s.Run(Place::kSpreadsheet);
  // The typed amount counts, every other field of the column is only shown.
  EXPECT_EQ(s.record().ColClientFicaSalary[2], 41000);
  const std::string atOptions = s.WaitScreen(options);
  EXPECT_EQ(ScreenRow(atOptions, 25).substr(0, 63), kOptionLine);
  EXPECT_EQ(ScreenRow(atOptions, 2).substr(ValueColumn(2) - 1, 10), " 38,000.00");
  EXPECT_EQ(s.terminal().bells, 0);
  // "2" starts an entry pass of column 2 as usual.
  EXPECT_EQ(s.At(2, 1, 22), "CLIENT'S FICA SALARY..");
  EXPECT_EQ(s.console().screen().row(), 2);
  EXPECT_EQ(s.console().screen().col(), ValueColumn(2) + 1);
  EXPECT_TRUE(s.work().sheet.SheetEditMode);
}

TEST(SheetOptions, FThreeInADisplayPassEndsItAfterTheCurrentColumn) {
  KeyScript keys;
  keys.F(3).Line("12");  // at the forced periods per year of column 2
  Session s(keys);
  ArmMenuKeys(s.program());
  RegisterWholeReturn(s);
  s.record().ColClientPeriodsPerYear[2] = 0;
  s.Run(Place::kSpreadsheet);
  EXPECT_EQ(s.At(25, 1, 63), kOptionLine);
  EXPECT_EQ(ValueAt(s, 23, 2, 11), "  6,780.00-");
  for (int c : {3, 4}) EXPECT_EQ(ValueAt(s, 2, c), Blanks(10)) << c;
  EXPECT_TRUE(s.work().sheet.SheetEditMode);
  EXPECT_EQ(s.work().sheet.SheetSkipFlag, 0);
}

TEST(SheetOptions, FTwoDuringAnEntryPassRefillsAndEditsColumnOne) {
  KeyScript keys;
  keys.Type("3").F(2);  // at column 3's first field
  const size_t warning = Mark(keys);
  keys.Type("x");
  Session s(keys);
  ArmMenuKeys(s.program());
  RegisterWholeReturn(s);
  s.record().ColInterest = {0, 1, 2, 3, 4};
  s.Run(Place::kSpreadsheet);
  EXPECT_EQ(ScreenRow(s.WaitScreen(warning), 17).substr(25, 27), "TO BAIL OUT - PRESS F1 NOW!");
  // Registered again, then column 1 read field by field on a fresh screen.
  EXPECT_EQ(s.record().ColInterest, (Row{0, 1200, 1200, 1200, 1200}));
  EXPECT_EQ(s.At(2, 1, 22), "CLIENT'S FICA SALARY..");
  EXPECT_EQ(s.console().screen().col(), ValueColumn(1) + 1);
  EXPECT_EQ(ValueAt(s, 9, 2), Blanks(10));
}

}  // namespace
}  // namespace kesta
