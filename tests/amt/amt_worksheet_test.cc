#include "amt/amt_worksheet.h"

#include <gtest/gtest.h>

#include <string>

#include "support/golden.h"
#include "support/session.h"

namespace kesta {
namespace {

using testing::ScreenRow;
using testing::Session;

TEST(AmtWorksheet, PageOneLabelsEndInColumn49WithTheAmountsFrom51) {
  Session s(KeyScript{});
  s.work().tax.AdjustedGrossIncome = 38760;
  s.record().AmtCompletedContract = "-5";
  s.record().AmtCharitableAppreciation = "1234.5";
  s.Run(Place::kAmtWorksheet);
  // A negative amount leaves its sign from PlainNumber in column 50.
  EXPECT_SCREEN(s.Screen(), "amt_worksheet_one_display");
  EXPECT_EQ(s.work().AmtReturnFlag, 1);
  EXPECT_EQ(s.record().AmtIncome, 38760 - 5 + 1234.5);
}

TEST(AmtWorksheet, EditPassWithTheWorksheetsOwnRRule) {
  // "R" in the first field restores it and moves on; "R" in the third goes
  // back to the second; an empty line keeps the text.
  KeyScript k = KeyScript().Type("E").Line("R").Line("7").Line("R").Line("8").Line("9").Line(" ");
  for (int i = 0; i < 9; ++i) k.Enter();
  Session s(k);
  s.work().tax.AdjustedGrossIncome = 1000;
  s.record().AmtCompletedContract = "100";
  s.record().AmtIncentiveStockOptions = "3";
  s.record().AmtResearchCost = "20";
  s.Run(Place::kAmtWorksheet);
  const Record& r = s.record();
  EXPECT_EQ(r.AmtCompletedContract, "100");
  EXPECT_EQ(r.AmtInstallmentGain, "8");
  EXPECT_EQ(r.AmtIncentiveStockOptions, "9");
  EXPECT_EQ(r.AmtRealPropertyDepreciation, " ");
  EXPECT_EQ(r.AmtResearchCost, "20");
  EXPECT_EQ(r.AmtIncome, 1000 + 100 + 8 + 9 + 20);
  // The first field was read once; the second three times.
  EXPECT_EQ(s.terminal().waits.size(), 1 + 2 + 2 + 2 + 2 + 2 + 2 + 9 + 1);
  EXPECT_SCREEN(s.WaitScreen(1), "amt_worksheet_one_entry");
  EXPECT_EQ(s.At(24, 33, 15), "(E)DIT  (N)EXT ");
  EXPECT_EQ(s.At(9, 51, 12), "       8.00 ");
}

TEST(AmtWorksheet, PageTwoReplacesPageOneBelowTheIncomeLine) {
  Session s(KeyScript().Type("eN"));
  s.work().tax.AdjustedGrossIncome = 500;
  s.record().AmtNetLoss = "77";
  s.Run(Place::kAmtWorksheet);
  EXPECT_SCREEN(s.Screen(), "amt_worksheet_two_display");
}

TEST(AmtWorksheet, PromptsTakeOnlyTheirCapitals) {
  // Lower-case letters and other keys do nothing: page 1 stays in display
  // (nothing read), page 2 stays until "R".
  Session s(KeyScript().Type("enxN").Type("erbxR"));
  s.Run(Place::kAmtWorksheet);
  EXPECT_EQ(s.terminal().waits.size(), 10u);  // every key a prompt wait, then screen 4
  EXPECT_EQ(ScreenRow(s.WaitScreen(8), 24).substr(29, 24), "(E)DIT  (B)ACK  (R)ETURN");
  EXPECT_EQ(s.At(3, 16, 50), "DATA ENTRY SCREEN 4 - DEDUCTIONS, CREDITS, & TAXES");
}

TEST(AmtWorksheet, BackFromPageTwoShowsPageOneAgainInADisplayPass) {
  Session s(KeyScript().Type("NB"));
  s.record().AmtBadDebtReserves = "42";
  s.Run(Place::kAmtWorksheet);
  EXPECT_EQ(s.At(18, 21, 42),
            "RESERVES FOR BAD DEBT LOSSES: "
            "      42.00 ");
  // Cleared first: page 2's entry mark on row 10 is gone.
  EXPECT_EQ(s.At(10, 1, 7), std::string(7, ' '));
  EXPECT_EQ(s.At(8, 4, 10), "INPUT >>>>");
  EXPECT_EQ(s.work().PageCommand, "");
  EXPECT_EQ(s.At(24, 33, 15), "(E)DIT  (N)EXT ");
}

TEST(AmtWorksheet, ReturnComputesTheAmtWithTheExemptionLeftBehind) {
  // Single, AGI 100,000 and preferences of 100,000: AMT income 200,000.
  // Exemption 8,125: tentative tax 191,875 x .21 = 40,293.75, less the
  // regular tax of 30,000. An exemption left below 0 counts 0: 42,000 less
  // 30,000.
  struct Case {
    float exemption;
    float exemptionAfter;
    float tentative;
    const char* amtText;
  } cases[] = {
      {8125, 8125, 40293.75f, " 10293.75"},
      {-5, 0, 42000, " 12000"},
  };
  for (const Case& c : cases) {
    Session s(KeyScript().Type("NR"));
    s.work().tax.AdjustedGrossIncome = 100000;
    s.record().AmtOilGasIncome = "100000";
    s.work().tax.AmtExemption = c.exemption;
    s.work().tax.RegularTax = 30000;
    EXPECT_EQ(RunAmtWorksheet(s.program()), Place::kScreenFourReplay);
    EXPECT_EQ(s.record().AmtIncome, 200000);
    EXPECT_EQ(s.work().tax.AmtExemption, c.exemptionAfter);
    EXPECT_EQ(s.record().TentativeMinimumTax, c.tentative);
    EXPECT_EQ(s.work().tax.AmtRegularTaxAfterCredits, 30000);
    EXPECT_EQ(s.record().AmtFieldText, c.amtText);
    EXPECT_EQ(s.work().AmtReturnFlag, 1);
    EXPECT_EQ(s.work().PageCommand, "R");
    // "R" cleared the screen for screen 4.
    EXPECT_EQ(s.Row(2), std::string(80, ' '));
  }
}

}  // namespace
}  // namespace kesta
