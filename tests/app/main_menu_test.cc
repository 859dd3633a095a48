#include "app/main_menu.h"

#include <gtest/gtest.h>

#include <cstring>

#include "app/hand_over.h"
#include "console/keys.h"
#include "record/shared_block.h"
#include "support/golden.h"
#include "support/session.h"

namespace kesta {
namespace {

using testing::Session;

TEST(MainMenu, ShowsEveryTextAtItsPlace) {
  Session s{KeyScript()};
  s.Run(Place::kMainMenu);
  EXPECT_SCREEN(s.Screen(), "main_menu");
  EXPECT_EQ(s.console().screen().scrolls(), 0);
  EXPECT_TRUE(s.console().IsEnabled(9));
  EXPECT_FALSE(s.console().IsEnabled(1));
  EXPECT_EQ(s.work().calc.CalculatorRow, 1);
  EXPECT_EQ(s.work().calc.CalculatorColumn, 61);
}

TEST(MainMenu, ResetsAllDataAndIgnoresOtherKeys) {
  Session s(KeyScript().Type("7a\r").Key(key::kUp).Type("5"));
  s.record().ClientName = "OLD";
  s.record().ReportReturnFlag = 1;
  s.record().ColInterest[2] = 5;
  s.work().MenuChoice = SpreadsheetChoice::kEdit;
  s.work().tax.TaxableIncome = 30000;
  s.Run(Place::kMainMenu);
  Record expected;
  expected.FederalMenuMark = 1;
  EXPECT_TRUE(s.record() == expected);
  EXPECT_EQ(s.work().MenuChoice, SpreadsheetChoice::kNone);
  EXPECT_EQ(s.work().tax.TaxableIncome, 0);
  // Every key waited at the same menu: the screen never changed.
  for (size_t i = 1; i < s.terminal().waits.size(); ++i) {
    EXPECT_EQ(s.WaitScreen(i), s.WaitScreen(0)) << "after key " << i;
  }
}

TEST(MainMenu, ChoiceOneResetsAgainAndSetsTheClientDefaults) {
  Session s(KeyScript().Type("1"));
  s.Run(Place::kMainMenu);
  EXPECT_EQ(s.record().ClientName, "ANY CLIENT");
  EXPECT_EQ(s.record().AgentName, "ANY GOOD AGENT");
  EXPECT_EQ(s.record().FilingStatus, "J");
  EXPECT_EQ(s.record().ExemptionCount, "2");
  EXPECT_EQ(s.record().FederalMenuMark, 0);
}

TEST(MainMenu, ChoiceFourHandsTheBlockToTheSuiteMenu) {
  Session s(KeyScript().Type("4"));
  s.record().SuiteEntryFlag = 1;
  s.record().ReportReturnFlag = 1;
  s.Run(Place::kMainMenu);
  ASSERT_TRUE(s.handedOver);
  EXPECT_EQ(s.handedOver->program, "vamel");
  BlockRead block = ReadBlock(s.handedOver->block);
  ASSERT_TRUE(block.record);
  Record expected;
  expected.FederalMenuMark = 1;
  EXPECT_TRUE(*block.record == expected);
}

TEST(MainMenu, ChoiceFourEndsTheProgramWhenTheSuiteMenuCannotStart) {
  // With the spreadsheet menu's handler in force, as after any analysis: the
  // failure would only show its message and come back to a menu whose
  // "Finished" can never finish.
  struct Case {
    const char* what;
    bool missing;
    std::optional<FailureCode> execFailure;
    FailureCode code;
  } cases[] = {{"not there", true, std::nullopt, FailureCode::kFileNotFound},
               {"would not start", false, FailureCode::kDeviceIo, FailureCode::kDeviceIo}};
  for (const Case& c : cases) {
    Session s(KeyScript().Type("4"));
    s.record().SuiteEntryFlag = 1;
    s.program().errors = ErrorHandler::kFile;
    if (c.missing) s.platform().missing = {"vamel"};
    s.platform().execFailure = c.execFailure;
    try {
      s.Run(Place::kMainMenu);
      ADD_FAILURE() << c.what << ": the program went on";
    } catch (const SuiteMenuUnreachable& u) {
      EXPECT_EQ(u.failure.code, c.code) << c.what;
    }
  }
}

TEST(StartUp, TheTwoFlagsChooseTheFirstPlace) {
  struct Case {
    float suite, report;
    Place first;
  } cases[] = {
      {0, 0, Place::kEnd},
      {0, 1, Place::kEnd},
      {1, 0, Place::kMainMenu},
      {1, 1, Place::kSpreadsheetMenu},
  };
  for (const Case& c : cases) {
    Session s{KeyScript()};
    s.record().SuiteEntryFlag = c.suite;
    s.record().ReportReturnFlag = c.report;
    EXPECT_EQ(StartUp(s.program()), c.first) << c.suite << "," << c.report;
    // Start-up itself draws nothing.
    EXPECT_EQ(s.Screen().find_first_not_of(" \n"), std::string::npos);
  }
}

}  // namespace
}  // namespace kesta
