#include "app/spreadsheet_menu.h"

#include <gtest/gtest.h>

#include <cstring>

#include "app/run.h"
#include "console/keys.h"
#include "support/golden.h"
#include "support/session.h"

namespace kesta {
namespace {

using testing::Session;

struct Text {
  int row, col;
  const char* text;
};

constexpr Text kMenuTexts[] = {
    {1, 62, "F9  >  CALCULATOR"},
    {4, 25, "TAX ANALYSIS & SPREADSHEET MENU"},
    {7, 25, "(1)  ENTER data (form 1040)"},
    {9, 25, "(2)  EDIT spreadsheet"},
    {11, 25, "(3)  PRINT spreadsheet"},
    {13, 25, "(4)  SAVE spreadsheet                          "},
    {15, 25, "(5)  RETRIEVE spreadsheet                          "},
    {17, 25, "(6)  CLEAR|RETURN to FEDERAL MENU"},
    {20, 25, "F1 TO RECALL THIS MENU AT ANY TIME"},
    {21, 25, "F2 FOR SKIP AND REFILL SPREADSHEET"},
    {22, 25, "F3 SKIPS TO BOTTOM OF CURRENT PAGE"},
};

void ExpectTexts(const Session& s, int fromRow) {
  for (const Text& t : kMenuTexts) {
    if (t.row < fromRow) continue;
    EXPECT_EQ(s.At(t.row, t.col, static_cast<int>(std::strlen(t.text))), t.text) << t.text;
  }
}

// Every cell of the screen marked, so that a redraw shows what it covered.
void Mark(Session& s) {
  for (int r = 1; r <= 25; ++r) s.console().WriteAt(r, 1, std::string(80, '#'));
}

TEST(SpreadsheetMenu, ShowsEveryTextArmsTheKeysAndInstallsTheFileHandler) {
  Session s{KeyScript()};
  s.work().PageCommand = "E";
  s.work().sheet.SheetColumn = 3;
  s.work().sheet.SheetEditMode = true;
  Mark(s);
  s.Run(Place::kSpreadsheetMenu);
  // The screen was cleared first: none of the marks stands on it.
  EXPECT_SCREEN(s.Screen(), "spreadsheet_menu");
  EXPECT_EQ(s.program().errors, ErrorHandler::kFile);
  for (int k : {1, 2, 3, 9}) EXPECT_TRUE(s.console().IsEnabled(k)) << "F" << k;
  EXPECT_EQ(s.work().PageCommand, "");
  EXPECT_EQ(s.work().sheet.SheetColumn, 1);
  EXPECT_FALSE(s.work().sheet.SheetEditMode);
  EXPECT_EQ(s.work().calc.CalculatorRow, 1);
  EXPECT_EQ(s.work().calc.CalculatorColumn, 61);
  EXPECT_EQ(s.work().MenuChoice, SpreadsheetChoice::kNone);
  EXPECT_EQ(s.console().screen().scrolls(), 0);
}

TEST(SpreadsheetMenu, KeysOutsideTheTableChangeNothing) {
  Session s(KeyScript().Type("7a0").Enter().Key(key::kUp).Key(key::F(4)).Type(" "));
  s.Run(Place::kSpreadsheetMenu);
  ASSERT_EQ(s.terminal().waits.size(), 8u);
  for (size_t i = 1; i < s.terminal().waits.size(); ++i) {
    EXPECT_EQ(s.WaitScreen(i), s.WaitScreen(0)) << "after key " << i;
  }
}

TEST(SpreadsheetMenu, EachChoiceLeadsToItsPlace) {
  struct Case {
    const char* key;
    SpreadsheetChoice choice;
    Place to;
    bool cleared;
  } cases[] = {
      {"1", SpreadsheetChoice::kEnter, Place::kScreenOne, true},
      {"2", SpreadsheetChoice::kEdit, Place::kSpreadsheet, true},
      {"3", SpreadsheetChoice::kPrint, Place::kPrintStep, false},
      {"4", SpreadsheetChoice::kSave, Place::kClientFile, false},
      {"5", SpreadsheetChoice::kRetrieve, Place::kClientFile, false},
      {"6", SpreadsheetChoice::kClear, Place::kMainMenu, false},
  };
  for (const Case& c : cases) {
    Session s(KeyScript().Type("x").Type(c.key));
    s.work().PageCommand = "E";
    Place at = ShowSpreadsheetMenu(s.program());
    EXPECT_EQ(at, c.to) << c.key;
    EXPECT_EQ(s.work().MenuChoice, c.choice) << c.key;
    EXPECT_EQ(s.Row(4).find("TAX ANALYSIS") == std::string::npos, c.cleared) << c.key;
    EXPECT_EQ(s.work().PageCommand, "") << c.key;
  }
}

TEST(SpreadsheetMenu, TheResumePointsRedrawOnlyTheLowerLinesAndArmNothing) {
  struct Case {
    Place at;
    int fromRow;
  } cases[] = {{Place::kResumeMenuAtSave, 13}, {Place::kResumeMenuAtRetrieve, 15}};
  for (const Case& c : cases) {
    Session s{KeyScript()};
    Mark(s);
    s.work().MenuChoice = SpreadsheetChoice::kSave;
    s.Run(c.at);
    ExpectTexts(s, c.fromRow);
    // Rows above the redraw and the cells beside the lines keep what stood there.
    for (int r = 1; r < c.fromRow; ++r) EXPECT_EQ(s.Row(r), std::string(80, '#')) << r;
    EXPECT_EQ(s.At(c.fromRow, 1, 24), std::string(24, '#'));
    EXPECT_EQ(s.program().errors, ErrorHandler::kNone);
    for (int k : {1, 2, 3, 9}) EXPECT_FALSE(s.console().IsEnabled(k)) << "F" << k;
  }
}

TEST(SpreadsheetMenu, TheResumePointsTakeTheMenuKeys) {
  Session s(KeyScript().Type("95"));
  EXPECT_EQ(ResumeMenuAtRetrieve(s.program()), Place::kClientFile);
  EXPECT_EQ(s.work().MenuChoice, SpreadsheetChoice::kRetrieve);
}

TEST(FunctionKeys, F1AndF2AbandonAScreenF3ResumesIt) {
  struct Case {
    int key;
    Place to;
  } cases[] = {{1, Place::kSpreadsheetMenu}, {2, Place::kRegistration}};
  for (const Case& c : cases) {
    Session s(KeyScript().Type("1").Type("E").Type("NEW").F(c.key));
    try {
      ShowSpreadsheetMenu(s.program());  // arms the keys
      RunPlace(Place::kScreenOne, s.program());
      ADD_FAILURE() << "F" << c.key << " did not leave the screen";
    } catch (const Jump& j) {
      EXPECT_EQ(j.to, c.to);
    }
    // The field being typed keeps its stored text.
    EXPECT_EQ(s.record().AgentName, "");
  }
  Session s(KeyScript().Type("1").Key(key::F(3)));
  s.work().printStep.PrintPromptKey = "Y";
  ShowSpreadsheetMenu(s.program());
  s.work().PageCommand = "E";
  s.work().sheet.SheetEditMode = true;
  s.console().PollKey();  // F3 is taken here and the wait resumes
  EXPECT_EQ(s.work().PageCommand, "");
  EXPECT_EQ(s.work().printStep.PrintPromptKey, "");
  EXPECT_FALSE(s.work().sheet.SheetEditMode);
  EXPECT_EQ(s.work().sheet.SheetSkipFlag, 1);
}

}  // namespace
}  // namespace kesta
