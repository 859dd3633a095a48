#include "entry/screen_three.h"

#include <gtest/gtest.h>

#include "app/spreadsheet_menu.h"
#include "console/keys.h"
#include "support/golden.h"
#include "support/session.h"
#include "tax/return_computation.h"

namespace kesta {
namespace {

using testing::ScreenRow;
using testing::Session;

TEST(TotalIncome, SumsTheIncomeTextsInDoubleAndStoresItInEveryColumn) {
  struct Case {
    const char* what;
    std::string Record::*a;
    const char* aText;
    std::string Record::*b;
    const char* bText;
    std::string Record::*c;
    const char* cText;
    float total;
  } cases[] = {
      {"salaries", &Record::ClientSalary, "300", &Record::SpouseSalary, "200", &Record::FarmIncome,
       "", 500},
      {"alimony paid lowers it", &Record::ClientSalary, "300", &Record::AlimonyIncome, "-50",
       &Record::OtherIncome, "x", 250},
      {"the unasked texts", &Record::UnaskedIncomeSubtraction, "40", &Record::UnaskedIncomeAddition,
       "15", &Record::DividendIncome, "1,000", -24},
      // In double 2^24 + 1 + 1 is 16777218; summed in float it would stay 2^24.
      {"a sum in double", &Record::ClientSalary, "16777216", &Record::SpouseSalary, "1",
       &Record::InterestIncome, "1", 16777218},
      // Two sums, each rounded where it is stored: 2^24 + 1 rounds to 2^24
      // before the business income is added, and 2^24 + 1 rounds down again.
      {"rounded between the two sums", &Record::ClientSalary, "16777216", &Record::SpouseSalary,
       "1", &Record::BusinessIncome, "1", 16777216},
  };
  for (const Case& c : cases) {
    Record r;
    r.ColTotalIncome[0] = 7;
    r.*c.a = c.aText;
    r.*c.b = c.bText;
    r.*c.c = c.cText;
    ComputeReturnTotalIncome(r);
    EXPECT_EQ(r.TotalIncome, c.total) << c.what;
    for (int col = 1; col <= 4; ++col) EXPECT_EQ(r.ColTotalIncome[col], c.total) << c.what;
    EXPECT_EQ(r.ColTotalIncome[0], 7) << c.what;
  }
}

TEST(ScreenThree, DisplayPassWritesEveryTextOverTheOldScreen) {
  Session s{KeyScript()};
  for (int r = 1; r <= 25; ++r) s.console().WriteAt(r, 1, std::string(80, '#'));
  s.Run(Place::kScreenThree);
  // Over a screen of "#": row 22 is cleared to column 78.
  EXPECT_SCREEN(s.Screen(), "screen_three_display");
}

TEST(ScreenThree, AnEditPassReadsAtTheEntryPoint) {
  Session s(KeyScript().Enter());
  s.record().MovingExpense = "12.5";
  s.work().PageCommand = "E";
  try {
    ShowScreenThree(s.program());
  } catch (const ScriptEnd&) {
  }
  EXPECT_SCREEN(s.WaitScreen(1), "screen_three_entry");
}

TEST(ScreenThree, AnIraAbove4000RingsAndIsReadAgain) {
  struct Case {
    const char* what;
    const char* stored;
    const char* command;
    KeyScript keys;
    const char* ira;
    int bells;
  } cases[] = {
      {"exactly 4000 is accepted", "", "E", KeyScript().Enter().Enter().Line("4000"), "4000", 0},
      {"one cent more rings and is read again", "", "E",
       KeyScript().Enter().Enter().Line("4000.01").Line("3999"), "3999", 1},
      {"an empty answer keeps the refused amount: refused again", "", "E",
       KeyScript().Enter().Enter().Line("5000").Enter().Line("1"), "1", 2},
      {"a stored amount above the limit stops the display pass", "4500", "",
       KeyScript().Line("-4500"), "-4500", 1},
  };
  for (const Case& c : cases) {
    KeyScript keys = c.keys;
    for (int i = 0; i < 6; ++i) keys.Enter();
    Session s(keys);
    s.record().IraContributions = c.stored;
    s.work().PageCommand = c.command;
    try {
      ShowScreenThree(s.program());
    } catch (const ScriptEnd&) {
    }
    EXPECT_EQ(s.record().IraContributions, c.ira) << c.what;
    EXPECT_EQ(s.terminal().bells, c.bells) << c.what;
  }
}

// The agent's way through: menu, screen 1 to 3, F1 in the middle of screen 3,
// back to screen 1 from the menu.
TEST(ScreenThree, F1InTheMiddleKeepsEveryFieldForScreenOne) {
  KeyScript keys = KeyScript().Type("11").Type("E").Line("AL").Line("BO").Line("I").Line("3");
  keys.Type("N").Type("E").Line("3000").Line("2000");
  for (int i = 0; i < 11; ++i) keys.Enter();
  keys.Type("N").Type("E").Line("120").Type("45").F(1);  // in screen 3's second field
  keys.Type("1");
  Session s(keys);
  s.Run(Place::kMainMenu);
  EXPECT_EQ(s.record().MovingExpense, "120");
  EXPECT_EQ(s.record().EmployeeBusinessExpense, "");
  EXPECT_EQ(s.record().ClientSalary, "3000");
  EXPECT_EQ(s.record().TotalIncome, 5000);
  // Screen 1 again, in a display pass, with the values as they were.
  EXPECT_EQ(s.At(8, 38, 4), "  AL");
  EXPECT_EQ(s.At(9, 38, 4), "  BO");
  EXPECT_EQ(s.At(10, 38, 3), "  I");
  EXPECT_EQ(s.At(12, 38, 3), "  3");
  EXPECT_EQ(s.At(25, 23, 11), "(E)DIT PAGE");
  EXPECT_EQ(s.work().MenuChoice, SpreadsheetChoice::kEnter);
  EXPECT_EQ(s.work().PageCommand, "");
}

TEST(ScreenThree, TotalIncomeWaitsForScreenThree) {
  // A salary changed on screen 2 and F1: the total keeps its old value until
  // screen 3 is entered.
  Session s(KeyScript().Type("11N").Type("E").Line("700").F(1));
  s.Run(Place::kMainMenu);
  EXPECT_EQ(s.record().ClientSalary, "700");
  EXPECT_EQ(s.record().TotalIncome, 0);
  Session on(KeyScript().Type("11N").Type("E").Line("700").F(1).Type("1NN"));
  on.Run(Place::kMainMenu);
  EXPECT_EQ(on.record().TotalIncome, 700);
  EXPECT_EQ(on.At(3, 19, 20), "DATA ENTRY SCREEN 3 ");
}

}  // namespace
}  // namespace kesta
