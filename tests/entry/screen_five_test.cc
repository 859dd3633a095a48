#include "entry/screen_five.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/golden.h"
#include "support/quick_keys.h"
#include "support/session.h"
#include "support/whole_return.h"

namespace kesta {
namespace {

using testing::Session;

std::string TrimRight(std::string s) {
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

void ExpectPrinted(Session& s, const std::vector<std::string>& lines) {
  std::vector<std::string> got;
  std::istringstream in(s.printer().text);
  for (std::string line; std::getline(in, line);) got.push_back(line);
  EXPECT_EQ(s.printer().text.back(), '\n');
  ASSERT_EQ(got.size(), lines.size()) << s.printer().text;
  for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(got[i], lines[i]) << "printed line " << i + 1;
}

// The quick withholding from the quick-calc menu with hardcopy Y, more than
// ten allowances needed; `stopAtTen` answers the question.
KeyScript QuickMonthly(const std::string& stopAtTen) {
  return testing::QuickWithholdingToStopAtTen("Y").Line(stopAtTen);
}

const std::vector<std::string> kPrintedClient = {
    "",
    "                      JOINT NET TAX TO BE OWED IS: 2500 ",
    "   ANNUAL AMOUNT TO BE PREPAID BY CLIENT'S SALARY: 500",
    "                   INCLUDABLE PERIOD GROSS INCOME: 5000 ",
    "                       NUMBER OF PERIODS PER YEAR: 12 ",
    "                                   MARITAL STATUS: S",
    "             AMOUNT ALREADY OR OTHERWISE WITHHELD: 0 ",
    "        NUMBER OF PAY PERIODS REMAINING THIS YEAR: 12 ",
};

TEST(ScreenFiveQuick, StoppedAtTenShowsTheOverWithholdingAndAddsItToTheTotal) {
  // No spouse amount: only the client is computed.
  Session s(QuickMonthly("Y").Type("N").Enter().Type("N"));
  s.Run(Place::kQuickCalcMenu);
  // Ten allowances and 790 over-withheld; the total is 500 + 790 a month
  // over-withheld for 12 months, of 2,500.
  EXPECT_SCREEN(s.Screen(), "screen_five_quick");
  EXPECT_EQ(s.console().screen().scrolls(), 0);

  std::vector<std::string> printed = kPrintedClient;
  printed.push_back("        ALLOWANCES = 10 WITH  790 OVERWITHHELD AT 832 /PERIOD            ");
  printed.push_back(
      "              TAX PREPAID THROUGH WITHHOLDINGS IS: 9980  OR 399 %            ");
  printed.push_back("");
  ExpectPrinted(s, printed);

  const Record& r = s.record();
  EXPECT_EQ(r.ClientAllowances, 10);
  EXPECT_FLOAT_EQ(r.ClientOverWithheldPerPeriod, 790);
  EXPECT_EQ(r.ClientPeriodsLeft, 12);
  EXPECT_FLOAT_EQ(r.ClientWithholdingPerPeriod, 9980.0f / 12);
  EXPECT_EQ(r.ClientStubIncome, "5000");
  EXPECT_EQ(r.ClientMaritalStatus, "S");
  EXPECT_EQ(s.work().paystub.StopAtTenAnswer, std::nullopt);
  EXPECT_EQ(s.work().calc.CalculatorRow, 19);
  EXPECT_EQ(s.work().calc.CalculatorColumn, 63);
}

TEST(ScreenFiveQuick, GoingOnPastTenAddsDollarsAndTheSpouseIsPrintedWithTheTotal) {
  // The spouse prepays 2,000 from 1,500 every two weeks, married, 500
  // withheld, 13 periods to go: 9 allowances and 4 dollars more.
  Session s(QuickMonthly("N")
                .Type("N")
                .Line("2000")
                .Line("1500")
                .Line("26")
                .Line("M")
                .Line("500")
                .Line("13")
                .Type("N"));
  s.Run(Place::kQuickCalcMenu);
  // The client's 30 allowances and 18 dollars, the spouse's 9 and 4; the
  // total 2,500 of 2,500.
  EXPECT_SCREEN(s.Screen(), "screen_five_quick_couple");

  std::vector<std::string> printed = kPrintedClient;
  for (const char* line : {
           "        ALLOWANCES = 30 AND ADD  18 DOLLARS FOR 42 /PERIOD            ",
           // The client's part prints the total as it stands then.
           "              TAX PREPAID THROUGH WITHHOLDINGS IS: 500  OR 20 %            ",
           "",
           "",
           "   ANNUAL AMOUNT TO BE PREPAID BY SPOUSE'S SALARY: 2000",
           "                   INCLUDABLE PERIOD GROSS INCOME: 1500 ",
           "                       NUMBER OF PERIODS PER YEAR: 26 ",
           "                                   MARITAL STATUS: M",
           "             AMOUNT ALREADY OR OTHERWISE WITHHELD: 500 ",
           "        NUMBER OF PAY PERIODS REMAINING THIS YEAR: 13 ",
           "        ALLOWANCES = 9 AND ADD 4 DOLLARS FOR 115 /PERIOD            ",
           "              TAX PREPAID THROUGH WITHHOLDINGS IS: 2500  OR 100 %",
           "",
       }) {
    printed.push_back(line);
  }
  ExpectPrinted(s, printed);

  const Record& r = s.record();
  EXPECT_EQ(r.ClientAllowances, 30);
  EXPECT_EQ(r.ClientOverWithheldPerPeriod, 0);
  EXPECT_EQ(r.SpouseAllowances, 9);
  EXPECT_EQ(r.SpousePeriodsLeft, 13);
  EXPECT_EQ(r.SpouseMaritalStatus, "M");
  EXPECT_EQ(s.work().screenFive.TaxPrepaidByWithholding, 2500);
  EXPECT_EQ(s.work().screenFive.PrepaidPercent, 100);
}

TEST(ScreenFiveQuick, AnEstimateThatIsNoNumberCountsZero) {
  Session s(KeyScript()
                .Line("abc")
                .Line("3000")
                .Line("2000")
                .Line("12")
                .Line("S")
                .Line("1000")
                .Line("6")
                .Type("N")
                .Enter()
                .Type("N"));
  s.work().quick.QuickCalcMode = 1;
  s.work().quick.HardcopyChoice = "N";
  try {
    RunQuickScreenFive(s.program());
  } catch (const ScriptEnd&) {
  }
  EXPECT_EQ(s.At(4, 57, 14), "            0.");
  EXPECT_EQ(s.record().NetTax, 0.001f);
  EXPECT_EQ(TrimRight(s.Row(12)), "        ALLOWANCES = 1 AND ADD 21 DOLLARS FOR   333 /PERIOD");
  EXPECT_EQ(TrimRight(s.At(22, 14, 67)), "TAX PREPAID THROUGH WITHHOLDINGS IS:   3000  OR 9999 %");
  EXPECT_TRUE(s.printer().text.empty());
}

// Return mode: the stored client record of a couple, shown in a display pass.
void StoreCouple(Record& r, float netTax) {
  r.NetTax = netTax;
  testing::EnterCouplePaystubs(r);
}

TEST(ScreenFiveReturn, DisplayPassShowsAndComputesTheStoredData) {
  Session s{KeyScript()};
  StoreCouple(s.record(), 4000);
  s.Run(Place::kScreenFive);
  // 3,000 + 2,000 prepaid of a net tax of 4,000: 125 %.
  EXPECT_SCREEN(s.Screen(), "screen_five_return");
  EXPECT_TRUE(s.printer().text.empty());
  EXPECT_EQ(s.terminal().waits.size(), 1u);  // only the page prompt waited
  const Record& r = s.record();
  EXPECT_EQ(r.ClientAllowances, 1);
  EXPECT_FLOAT_EQ(r.ClientExtraPerPeriod, 20.6f);
  EXPECT_FLOAT_EQ(r.ClientWithholdingPerPeriod, 3752.8f / 12 + 20.6f);
  EXPECT_EQ(r.ClientPeriodsLeft, 6);
  EXPECT_EQ(r.SpouseAllowances, 9);
  EXPECT_EQ(r.SpousePeriodsLeft, 13);
  EXPECT_EQ(s.work().screenFive.PaystubBlock, PaystubPerson::kClient);
}

TEST(ScreenFiveReturn, TotalAndPercentageLimits) {
  struct Case {
    const char* name;
    float netTax;
    const char* client;
    const char* spouse;
    const char* totalLine;
  };
  const Case kCases[] = {
      {"amounts 1500 and 1000 of 2000", 2000, "1500", "1000",
       "TAX PREPAID THROUGH WITHHOLDINGS IS:   2500  OR 125 %"},
      {"net tax 0 gives the limit", 0, "1000", "",
       "TAX PREPAID THROUGH WITHHOLDINGS IS:   1000  OR 9999 %"},
      {"a total of 0 or less shows 0", 1000, "", "-50",
       "TAX PREPAID THROUGH WITHHOLDINGS IS:   0  OR 0 %"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Session s{KeyScript()};
    StoreCouple(s.record(), c.netTax);
    s.record().ClientPrepayText = c.client;
    s.record().SpousePrepayText = c.spouse;
    s.Run(Place::kScreenFive);
    EXPECT_EQ(TrimRight(s.At(22, 14, 67)), c.totalLine);
  }
}

TEST(ScreenFiveReturn, AnAmountOfZeroClearsOnlyTheOverWithholdingAndThePeriodsLeft) {
  Session s{KeyScript()};
  Record& r = s.record();
  StoreCouple(r, 4000);
  r.ClientPrepayText = "0";
  r.ClientAllowances = 3;
  r.ClientExtraPerPeriod = 7;
  r.ClientWithholdingPerPeriod = 99;
  r.ClientOverWithheldPerPeriod = 5;
  r.ClientPeriodsLeft = 4;
  s.Run(Place::kScreenFive);
  EXPECT_EQ(s.Row(12), std::string(80, ' '));
  EXPECT_EQ(r.ClientOverWithheldPerPeriod, 0);
  EXPECT_EQ(r.ClientPeriodsLeft, 0);
  EXPECT_EQ(r.ClientAllowances, 3);
  EXPECT_EQ(r.ClientExtraPerPeriod, 7);
  EXPECT_EQ(r.ClientWithholdingPerPeriod, 99);
  EXPECT_EQ(r.SpouseAllowances, 9);  // the spouse is computed all the same
}

// Runs the screen by itself and reports where it continues.
struct ScreenRun {
  explicit ScreenRun(const KeyScript& keys) : s(keys) {}
  void Run(bool quick) {
    try {
      at = quick ? RunQuickScreenFive(s.program()) : RunScreenFive(s.program());
      left = true;
    } catch (const ScriptEnd&) {
    }
  }
  Session s;
  Place at = Place::kEnd;
  bool left = false;
};

TEST(ScreenFive, EachPagePromptKeyLeavesForItsModesPlace) {
  // Quick mode reaches its page prompt with nothing to compute: an estimate
  // of 0, no client amount, "N" to the stub prompt, no spouse amount, "N".
  const KeyScript kQuickToPrompt = KeyScript().Enter().Enter().Type("N").Enter().Type("N");
  struct Case {
    const char* name;
    bool quick;
    std::string keys;
    Place at;
  };
  const Case kCases[] = {
      {"return mode N registers", false, "xN", Place::kRegistration},
      {"return mode M to the spreadsheet menu", false, "M", Place::kSpreadsheetMenu},
      {"return mode B to screen 4", false, "nB", Place::kScreenFour},
      {"quick mode N does nothing, M to the quick-calc menu", true, "NM", Place::kQuickCalcMenu},
      {"quick mode B to screen 4", true, "B", Place::kScreenFour},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    KeyScript keys = c.quick ? kQuickToPrompt : KeyScript();
    keys.Type(c.keys);
    ScreenRun run(keys);
    run.s.work().quick.QuickCalcMode = c.quick ? 1 : 0;
    run.Run(c.quick);
    ASSERT_TRUE(run.left);
    EXPECT_EQ(run.at, c.at);
    // Every ignored key wrote the prompt again after the row was blanked.
    const std::string prompt = c.quick ? "EDIT PAGE (E)    OR BACK TO MENU (M)"
                                       : "EDIT PAGE (E)  NEXT PAGE (N)  GO BACK (B)  MENU (M)";
    const std::string& atLastKey = run.s.WaitScreen(run.s.terminal().waits.size() - 1);
    EXPECT_EQ(testing::ScreenRow(atLastKey, 25).substr(c.quick ? 23 : 13, prompt.size()), prompt);
    if (c.at == Place::kScreenFour) {
      EXPECT_EQ(run.s.Screen(), Session(KeyScript()).Screen()) << "the screen is cleared";
    } else {
      EXPECT_EQ(TrimRight(run.s.Row(25)), "") << "the prompt row is blanked";
    }
  }
}

TEST(ScreenFive, EditPageReadsBothPersonsAgainWithTheStubPrompts) {
  // "E" at the page prompt: the client's amount is read; Enter keeps it, the
  // stub is read field by field; "Y" at the stub prompt runs the client again.
  Session s(KeyScript()
                .Type("E")
                .Line("2500")
                .Enter()
                .Enter()
                .Enter()
                .Enter()
                .Enter()
                .Type("xY")
                .Enter()  // amount kept
                .Enter()
                .Enter()
                .Enter()
                .Enter()
                .Enter()
                .Type("N")
                .Line("0")  // the spouse prepays nothing now
                .Type("N"));
  StoreCouple(s.record(), 4000);
  s.Run(Place::kScreenFive);
  const Record& r = s.record();
  EXPECT_EQ(r.ClientPrepayText, "2500");
  EXPECT_EQ(r.SpousePrepayText, "0");
  EXPECT_EQ(r.SpousePeriodsLeft, 0);
  EXPECT_EQ(r.SpouseAllowances, 9);  // kept from the display pass
  // Need (2,500 - 1,000) / 0.5 = 3,000 against 4,284.80 at none: 3 allowances.
  EXPECT_EQ(TrimRight(s.Row(12)), "        ALLOWANCES = 3 AND ADD 26 DOLLARS FOR   250 /PERIOD");
  EXPECT_EQ(TrimRight(s.At(22, 14, 67)), "TAX PREPAID THROUGH WITHHOLDINGS IS:   2500  OR 63 %");
  EXPECT_EQ(TrimRight(s.Row(25)),
            std::string(13, ' ') + "EDIT PAGE (E)  NEXT PAGE (N)  GO BACK (B)  MENU (M)");
  // The stub prompt stood at (25, 32) after each person's entry.
  bool prompted = false;
  for (const std::string& screen : s.terminal().waits) {
    if (testing::ScreenRow(screen, 25).substr(31, 16) == "EDIT STUB (Y/N)?") prompted = true;
  }
  EXPECT_TRUE(prompted);
}

TEST(ScreenFive, RInTheFirstPaystubFieldGoesBackToTheAmountWithoutReloadingTheStub) {
  Session s(KeyScript()
                .Type("E")
                .Line("R")  // in the amount: restored, read again
                .Line("4000")
                .Line("2500")  // recorded before the redo below
                .Line("R")     // periods: back to the income
                .Line("R")     // income: back to the amount
                .Line("3500")
                .Enter()  // the income offered is the 2,500 of the working text
                .Enter()
                .Enter()
                .Enter()
                .Enter()
                .Type("N"));
  StoreCouple(s.record(), 4000);
  s.Run(Place::kScreenFive);
  const Record& r = s.record();
  EXPECT_EQ(r.ClientPrepayText, "3500");
  EXPECT_EQ(r.ClientStubIncome, "2500");
  EXPECT_EQ(TrimRight(s.At(7, 59, 11)), "      2,500");
  EXPECT_EQ(TrimRight(s.At(6, 58, 12)), "       3,500");
}

}  // namespace
}  // namespace kesta
