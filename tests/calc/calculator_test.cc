#include "calc/calculator.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "app/calculator_key.h"
#include "framework/function_keys.h"
#include "sheet/sheet_fixture.h"
#include "support/golden.h"
#include "support/session.h"

namespace kesta {
namespace {

using testing::RegisterWholeReturn;
using testing::ScreenRow;
using testing::Session;

TEST(Calculator, OpensOverTheMainMenuAtItsPosition) {
  Session s(KeyScript().F(9).Line("12").Line("3").Line("/"));
  s.Run(Place::kMainMenu);
  // Row 1, column value 61: the box from column 65, over the main menu.
  EXPECT_SCREEN(s.Screen(), "calculator_box");
  // At the first line every register showed 0.000.
  EXPECT_SCREEN(s.WaitScreen(1), "calculator_box_first");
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
    bool bound;        // the spreadsheet menu has bound them
    bool armedBefore;  // enabled when the box opened
    bool armed;        // enabled once it is closed
  };
  const Case kCases[] = {{"quick calculations", 1, true, true, false},
                         {"where they were armed", 0, true, true, true},
                         // Screen 4's computed lines and the worksheet have
                         // them off: closing the box arms them all the same.
                         {"where the screen had them off", 0, true, false, true},
                         // A fresh main menu: nothing to lead to yet.
                         {"never bound", 0, false, false, false}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Session s(KeyScript().F(1).Line("5").F(2).Line("Q"));
    Program& p = s.program();
    p.work().quick.QuickCalcMode = c.quick;
    p.work().calc.CalculatorRow = 1;
    p.work().calc.CalculatorColumn = 61;
    if (c.bound) {
      p.console.BindKey(1, [] { throw Jump{Place::kSpreadsheetMenu}; });
      p.console.BindKey(2, [] { throw Jump{Place::kRegistration}; });
    }
    if (c.armedBefore) {
      p.console.EnableKey(1);
      p.console.EnableKey(2);
    }
    RunCalculator(p);  // F1 and F2 are ignored: the lines reach the box
    EXPECT_EQ(s.work().calc.CalcX, 5);
    EXPECT_EQ(p.console.IsEnabled(1), c.armed);
    EXPECT_EQ(p.console.IsEnabled(2), c.armed);
  }
}

// Closed with Q, the box arms F1 and F2 again wherever the spreadsheet menu
// has bound them: from screen 4's computed lines and from the worksheet, F1
// then leads back to the spreadsheet menu with what was typed kept. At the
// main menu of a fresh run they have nowhere to lead, and the keys do nothing.
TEST(Calculator, ClosingArmsF1AndF2AgainOnceTheSpreadsheetMenuHasBoundThem) {
  struct Case {
    const char* name;
    KeyScript keys;
    int row, col;
    const char* shown;
    std::string Record::*typed;  // an entry made before F9, still there
    const char* kept;
  };
  // From the main menu through the spreadsheet menu and the display passes of
  // screens 1 to 3 to screen 4, whose edit pass reads the itemized
  // deductions.
  const auto screenFour = [] { return KeyScript().Type("11").Type("NNNE").Enter(); };
  const Case kCases[] = {
      {"screen 4's computed lines", screenFour().Line("250").F(9).Line("Q").F(1), 4, 25,
       "TAX ANALYSIS & SPREADSHEET MENU", &Record::SelfEmploymentTax, "250"},
      // The credits kept, "C" in the AMT field opens the worksheet; its first
      // page in an edit pass takes the stock options, and page 2 is shown.
      {"worksheet page 2",
       [&] {
         KeyScript k = screenFour();
         for (int i = 1; i < 10; ++i) k.Enter();
         k.Line("C").Type("E").Enter().Enter().Line("120000");
         for (int i = 3; i < 13; ++i) k.Enter();
         return k.Type("N").F(9).Line("Q").F(1);
       }(),
       4, 25, "TAX ANALYSIS & SPREADSHEET MENU", &Record::AmtIncentiveStockOptions, "120000"},
      {"a fresh main menu", KeyScript().F(9).Line("Q").F(2).F(1), 7, 21,
       "FEDERAL 1987 TAX ANALYSIS MENU", &Record::ClientName, ""},
      // Left for the main menu, whose reset empties the client's name.
      {"the main menu after the spreadsheet menu", KeyScript().Type("16").F(9).Line("Q").F(2), 17,
       26, "TO BAIL OUT - PRESS F1 NOW!", &Record::ClientName, ""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Session s(c.keys);
    s.Run(Place::kMainMenu);
    EXPECT_EQ(s.terminal().taken(), c.keys.keys().size());
    EXPECT_EQ(s.At(c.row, c.col, static_cast<int>(std::strlen(c.shown))), c.shown);
    EXPECT_EQ(s.record().*c.typed, c.kept);
  }
}

TEST(Calculator, TheInputLineOnRow25NeverScrolls) {
  Session s(KeyScript().Line("123456789012").Line("0").Line("/").Line("Q"));
  Program& p = s.program();
  p.work().calc.CalculatorRow = 21;
  p.work().calc.CalculatorColumn = 63;
  RunCalculator(p);
  EXPECT_EQ(p.console.screen().scrolls(), 0);
  // At the Enter after Q, the box as it stood.
  const std::string open = s.WaitScreen(18);
  EXPECT_EQ(ScreenRow(open, 21).substr(66, 14), "* / + - Q(uit)");
  // The limit in its overflow form is cut at column 80: nothing of it runs on
  // into the next row.
  EXPECT_EQ(ScreenRow(open, 24).substr(66, 14), "X%10,000,000.0");
  EXPECT_EQ(ScreenRow(open, 25).substr(0, 2), "  ");
  EXPECT_EQ(ScreenRow(open, 25).substr(66, 14), "=>  Q         ");
}

TEST(Calculator, F9InAScreen5FieldOpensTheBoxThereAndKeepsTheTypedText) {
  // Return mode, a display pass, then "E": the client's amount is read. F9
  // in the middle of it, 6 times 7 in the box, then the amount goes on.
  Session s(
      KeyScript().Type("E").Type("12").F(9).Line("6").Line("7").Line("*").Line("Q").Line("00"));
  ArmCalculator(s.program());  // as the menus left it
  s.Run(Place::kScreenFive);
  EXPECT_EQ(s.record().ClientPrepayText, "1200");
  EXPECT_EQ(s.work().calc.CalcX, 42);
  // Row 19, column value 63: the box from column 67, over the screen, while
  // Q was typed; gone afterwards.
  const std::string open = s.WaitScreen(10);
  EXPECT_EQ(ScreenRow(open, 19).substr(66, 14), "* / + - Q(uit)");
  EXPECT_EQ(ScreenRow(open, 22).substr(66, 14), "X       42.000");
  EXPECT_EQ(s.Screen().find("Q(uit)"), std::string::npos);
  EXPECT_EQ(s.At(6, 58, 12), "       1,200");
  EXPECT_EQ(s.console().screen().scrolls(), 0);
}

// The screen and the cursor where a run's keys ran out.
struct Seen {
  std::string text;
  int row, col;
  bool operator==(const Seen&) const = default;
};
std::ostream& operator<<(std::ostream& o, const Seen& s) {
  return o << "cursor " << s.row << "," << s.col << "\n" << s.text;
}

TEST(Calculator, QuitLeavesTheInterruptedScreenAsItWas) {
  struct Case {
    const char* where;
    Place place;
    KeyScript before;  // the keys up to where F9 is pressed
  } cases[] = {
      {"the spreadsheet", Place::kSpreadsheet, KeyScript()},
      {"screen 1 at its page prompt", Place::kScreenOne, KeyScript()},
      {"screen 1 before anything is typed", Place::kScreenOne, KeyScript().Type("E")},
      {"screen 1 with a name half typed", Place::kScreenOne, KeyScript().Type("E").Type("AB")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    auto run = [&](bool calculator) {
      KeyScript keys = c.before;
      if (calculator) keys.F(9).Line("5").Line("Q");
      Session s(keys);
      RegisterWholeReturn(s);
      ArmCalculator(s.program());
      s.Run(c.place);
      if (calculator) {
        EXPECT_EQ(s.work().calc.CalcX, 5);
        EXPECT_NE(s.WaitScreen(c.before.keys().size() + 1).find("Q(uit)"), std::string::npos);
      }
      const Screen& screen = s.console().screen();
      return Seen{screen.Text(), screen.row(), screen.col()};
    };
    EXPECT_EQ(run(true), run(false));
  }
}

TEST(Calculator, ALongInputLineIsKeptWholeOnItsOwnRow) {
  // Screen 1's box: input line on row 23 from column 1, typing from column 5.
  // 240 blanks and 12 are read as 12; the echo never leaves row 23, so the
  // page prompt on row 25 stays.
  const std::string line = std::string(240, ' ') + "12";
  Session s(KeyScript().F(9).Line(line));
  RegisterWholeReturn(s);
  ArmCalculator(s.program());
  s.Run(Place::kScreenOne);
  EXPECT_EQ(s.work().calc.CalcX, 12);
  const std::string opened = s.WaitScreen(1);
  const std::string typed = s.WaitScreen(1 + line.size());
  for (int row = 1; row <= 25; ++row) {
    if (row != 23) {
      EXPECT_EQ(ScreenRow(typed, row), ScreenRow(opened, row)) << row;
    }
  }
  EXPECT_EQ(ScreenRow(typed, 23), "=>  " + line.substr(line.size() - 76));
  EXPECT_EQ(s.console().screen().scrolls(), 0);
}

}  // namespace
}  // namespace kesta
