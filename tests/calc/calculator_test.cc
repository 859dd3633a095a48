#include "calc/calculator.h"

#include <gtest/gtest.h>

#include <string>

#include "shell/function_keys.h"
#include "support/session.h"

namespace kesta {
namespace {

using testing::ScreenRow;
using testing::Session;

TEST(Calculator, OpensOverTheMainMenuAtItsPosition) {
  Session s(KeyScript().F(9).Line("12").Line("3").Line("/"));
  s.Run(Place::kMainMenu);
  // Row 1, column value 61: the box from column 65.
  EXPECT_EQ(s.At(1, 65, 14), "* / + - Q(uit)");
  EXPECT_EQ(s.At(2, 65, 14), "W        0.000");
  EXPECT_EQ(s.At(3, 65, 14), "Y        0.000");
  EXPECT_EQ(s.At(4, 65, 14), "X        4.000");
  EXPECT_EQ(s.At(5, 65, 15), "=>             ");
  // At the first line every register showed 0.000.
  EXPECT_EQ(ScreenRow(s.WaitScreen(1), 4).substr(64, 14), "X        0.000");
  EXPECT_EQ(ScreenRow(s.WaitScreen(1), 5).substr(64, 4), "=>  ");
}

TEST(Calculator, ALineThatIsNoCommandIsNotRedrawn) {
  Session s(KeyScript().F(9).Line("7").Line("A"));
  s.Run(Place::kMainMenu);
  EXPECT_EQ(s.At(5, 65, 5), "=>  A");
  EXPECT_EQ(s.At(4, 65, 14), "X        7.000");
}

TEST(Calculator, RegistersStayUntilTheMainMenuResets) {
  // Closed and opened again over the quick-calc menu: 7 is still there.
  Session kept(KeyScript().F(9).Line("7").Line("Q").Type("2").F(9));
  kept.Run(Place::kMainMenu);
  EXPECT_EQ(kept.At(4, 65, 14), "X        7.000");
  // Back at the main menu, whose reset empties them.
  Session reset(KeyScript().F(9).Line("7").Line("Q").Type("2").Type("3").F(9));
  reset.Run(Place::kMainMenu);
  EXPECT_EQ(reset.At(4, 65, 14), "X        0.000");
}

TEST(Calculator, F1AndF2AreOffWhileOpenAndArmedOnClosingOutsideTheQuickCalculations) {
  struct Case {
    const char* name;
    float quick;
    bool armed;
  };
  const Case kCases[] = {{"quick calculations", 1, false}, {"elsewhere", 0, true}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Session s(KeyScript().F(1).Line("5").F(2).Line("Q"));
    Program& p = s.program();
    p.work().QuickCalcMode = c.quick;
    p.work().CalculatorRow = 1;
    p.work().CalculatorColumn = 61;
    p.console.EnableKey(1);
    p.console.BindKey(1, [] { throw Jump{Place::kSpreadsheetMenu}; });
    p.console.EnableKey(2);
    p.console.BindKey(2, [] { throw Jump{Place::kRegistration}; });
    RunCalculator(p);  // F1 and F2 are ignored: the lines reach the box
    EXPECT_EQ(s.work().CalcX, 5);
    EXPECT_EQ(p.console.IsEnabled(1), c.armed);
    EXPECT_EQ(p.console.IsEnabled(2), c.armed);
  }
}

TEST(Calculator, TheInputLineOnRow25NeverScrolls) {
  Session s(KeyScript().Line("123456789012").Line("0").Line("/").Line("Q"));
  Program& p = s.program();
  p.work().CalculatorRow = 21;
  p.work().CalculatorColumn = 63;
  RunCalculator(p);
  EXPECT_EQ(p.console.screen().scrolls(), 0);
  EXPECT_EQ(s.At(21, 67, 14), "* / + - Q(uit)");
  // The limit in its overflow form runs on into the next row.
  EXPECT_EQ(s.At(24, 67, 14), "X%10,000,000.0");
  EXPECT_EQ(s.At(25, 1, 2), "00");
  EXPECT_EQ(s.At(25, 67, 14), "=>  Q         ");
}

TEST(Calculator, F9InAScreen5FieldOpensTheBoxThereAndKeepsTheTypedText) {
  // Return mode, a display pass, then "E": the client's amount is read. F9
  // in the middle of it, 6 times 7 in the box, then the amount goes on.
  Session s(
      KeyScript().Type("E").Type("12").F(9).Line("6").Line("7").Line("*").Line("Q").Line("00"));
  ArmCalculator(s.program());  // as the menus left it
  s.Run(Place::kScreenFive);
  EXPECT_EQ(s.record().ClientPrepayText, "1200");
  EXPECT_EQ(s.work().CalcX, 42);
  // Row 19, column value 63: the box from column 67, over the screen.
  EXPECT_EQ(s.At(19, 67, 14), "* / + - Q(uit)");
  EXPECT_EQ(s.At(22, 67, 14), "X       42.000");
  EXPECT_EQ(s.At(6, 58, 12), "       1,200");
  EXPECT_EQ(s.console().screen().scrolls(), 0);
}

}  // namespace
}  // namespace kesta
