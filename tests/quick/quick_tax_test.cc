#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "quick/quick_calc.h"
#include "support/golden.h"
#include "support/session.h"

namespace kesta {
namespace {

using testing::ScreenRow;
using testing::Session;

TEST(QuickCalcMenu, ShowsItsTextsAndInstallsItsHandler) {
  Session s(KeyScript().Type("x"));
  s.Run(Place::kQuickCalcMenu);
  EXPECT_SCREEN(s.Screen(), "quick_calc_menu");
  EXPECT_EQ(s.work().quick.QuickCalcMode, 1);
  EXPECT_EQ(s.work().quick.HardcopyDefault, "N");
  EXPECT_EQ(s.program().errors, ErrorHandler::kQuickCalc);
}

TEST(QuickTax, SingleThirtyThousandShowsTheTaxInWholeDollarsAndTheBracket) {
  Session s(KeyScript().Type("1").Line("N").Line("30000").Line("I"));
  s.Run(Place::kQuickCalcMenu);
  EXPECT_SCREEN(s.Screen(), "quick_tax");
  EXPECT_EQ(s.work().tax.RegularTax, 6354.0f);
  EXPECT_EQ(s.work().tax.RegularTaxText, " 6354.00");
  EXPECT_TRUE(s.printer().text.empty());
}

TEST(QuickTax, RefusedHardcopyAnswerBecomesTheDefaultUntilYOrN) {
  Session s(KeyScript().Type("1").Line("X").Enter().Line("Y").Line("1800.50").Line("I"));
  s.Run(Place::kQuickCalcMenu);
  // The wait for the second answer shows the refused one as the default.
  const auto& waits = s.terminal().waits;
  EXPECT_EQ(ScreenRow(waits[3], 16).substr(47, 1), "X");
  EXPECT_EQ(s.work().quick.HardcopyChoice, "Y");
  EXPECT_EQ(s.At(20, 23, 37), "TAX IS     $198 IN A 15 % TAX BRACKET");
  EXPECT_EQ(s.printer().text,
            "              YOUR TAXABLE INCOME IS  $ 1800.5 \n"
            "              FILING STATUS IS SINGLE\n"
            "              YOUR TAX DUE IS $ 198.07 AT 15 % TAX BRACKET\n"
            "\n\n\n\n");
}

TEST(QuickTax, RedoKeepsTheAnswersAndMenuClearsTheIncomeButNotTheStatus) {
  Session s(KeyScript()
                .Type("1")
                .Line("N")
                .Line("54000")
                .Line("J")
                .Type("qR")  // an unknown key is ignored; R redoes
                .Enter()     // the income is kept
                .Enter()     // the status is kept
                .Type("M")
                .Type("1")
                .Enter()  // the hardcopy default is back to N
                .Enter()  // the income is 0 again
                .Enter());
  s.Run(Place::kQuickCalcMenu);
  // After the redo: same income and status, same result.
  const auto& waits = s.terminal().waits;
  const size_t atM = 15;  // keys before M: 1, N Enter, 54000 Enter, J Enter, q, R, Enter, Enter
  EXPECT_EQ(ScreenRow(waits[atM], 20).substr(22, 40), "TAX IS  $11,990 IN A 35 % TAX BRACKET   ");
  // Back at the quick tax after M: the income offered is 0 and the status
  // answer is still J.
  EXPECT_EQ(s.At(16, 48, 1), "N");
  EXPECT_EQ(s.At(18, 50, 13), "        $0.00");
  EXPECT_EQ(s.work().FilingStatusPrevious, "J");
}

TEST(QuickTax, NegativeIncomeGivesANegativeWholeDollarTaxAtRateZero) {
  Session s(KeyScript().Type("1").Line("N").Line("-100").Line("I"));
  s.Run(Place::kQuickCalcMenu);
  EXPECT_EQ(s.At(20, 23, 36), "TAX IS     -$11 IN A 0 % TAX BRACKET");
  EXPECT_EQ(s.work().tax.RegularTaxText, "-11.00");
}

// A large tax is the tax on the screen (in whole dollars, "%" ahead of a
// figure too wide for its field) and on the printed copy (to the cent), on
// both sides of 838,861, where a single times 10 is whole, and of 1,000,000,
// where seven digits hold no cents.
TEST(QuickTax, ALargeTaxIsTheTaxOnTheScreenAndOnPaper) {
  const struct {
    const char* income;
    const char* shown;
    const char* printed;
  } cases[] = {
      {"314409", "$115,011", "115011.46"},          // seven digits gave 115011.5 and $115,012
      {"2194537", "$838,861", "838860.75"},         // below 838,861
      {"2194540", "$838,862", "838861.81"},         // above: "838861.80"
      {"2651000", "%$1,014,599", "1014599.06"},     // from 1,000,000: "10145990"
      {"3839902", "%$1,472,326", "1472326.25"},     // "14723260"
      {"30000000", "%$11,543,964", "11543964.00"},  // whole: "1.154396E+07.00"
  };
  for (const auto& c : cases) {
    Session s(KeyScript().Type("1").Line("Y").Line(c.income).Line("I"));
    s.Run(Place::kQuickCalcMenu);
    const std::string shown = "TAX IS " +
                              std::string(8 - std::min<size_t>(8, std::strlen(c.shown)), ' ') +
                              c.shown + " IN A 38.5 % TAX BRACKET";
    EXPECT_EQ(s.At(20, 23, static_cast<int>(shown.size())), shown) << c.income;
    const std::string printed =
        std::string("YOUR TAX DUE IS $ ") + c.printed + " AT 38.5 % TAX BRACKET\n";
    EXPECT_NE(s.printer().text.find(printed), std::string::npos) << s.printer().text;
  }
}

TEST(QuickTax, RefusedFilingStatusIsAskedAgain) {
  Session s(KeyScript().Type("1").Line("N").Line("1").Line("j").Line("S").Line("H"));
  s.Run(Place::kQuickCalcMenu);
  EXPECT_EQ(s.record().FilingStatus, "H");
  EXPECT_EQ(s.At(20, 23, 37), "TAX IS       $0 IN A 11 % TAX BRACKET");
}

TEST(QuickTax, PrinterFaultShowsItsMessageForAMomentThenTheMenu) {
  Session s(KeyScript().Type("1").Line("Y").Line("100"));
  s.printer().failCode = FailureCode::kDeviceFault;
  s.Run(Place::kQuickCalcMenu);
  ASSERT_EQ(s.terminal().pauses.size(), 1u);
  EXPECT_EQ(ScreenRow(s.terminal().pauses[0], 20).substr(28, 23), "CHECK FOR PRINTER FAULT");
  EXPECT_GT(s.terminal().clock, 0.4);
  EXPECT_LE(s.terminal().clock, 1.0);
  // The quick-calc menu again, its hardcopy default back to N.
  EXPECT_EQ(s.At(13, 28, 22), "RETURN TO FEDERAL MENU");
  EXPECT_EQ(s.work().quick.HardcopyDefault, "N");
}

TEST(QuickTax, OtherFailuresShowTheirCodeAndWaitForAKey) {
  struct Case {
    const char* name;
    std::optional<FailureCode> printerCode;
    const char* income;
    const char* shown;
  } cases[] = {
      {"printer out of paper", FailureCode::kOutOfPaper, "100", "          CHECK ERROR CODE 27 "},
      {"an amount too large to store", std::nullopt, "1E39", "          CHECK ERROR CODE 6 "},
  };
  for (const Case& c : cases) {
    Session s(KeyScript().Type("1").Line("Y").Line(c.income).Type(" "));
    s.printer().failCode = c.printerCode;
    s.Run(Place::kQuickCalcMenu);
    const auto& waits = s.terminal().waits;
    const std::string& atKey = waits[waits.size() - 2];
    EXPECT_EQ(ScreenRow(atKey, 10).substr(19, std::strlen(c.shown)), c.shown) << c.name;
    EXPECT_EQ(ScreenRow(atKey, 15).substr(25, 31), "press any key to continue . . .") << c.name;
    EXPECT_EQ(s.At(13, 28, 22), "RETURN TO FEDERAL MENU") << c.name;
  }
}

}  // namespace
}  // namespace kesta
