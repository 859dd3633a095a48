#include "entry/screen_four.h"

#include <gtest/gtest.h>

#include <string>

#include "framework/function_keys.h"
#include "support/golden.h"
#include "support/session.h"

namespace kesta {
namespace {

using testing::ScreenRow;
using testing::Session;

// A joint return with a total income of 38,760 and two exemptions: without
// itemized deductions the taxable income is 38,760 - 3,760 - 3,800 = 31,200
// and the gross tax 3,000 x .11 + 25,000 x .15 + 3,200 x .28 = 4,976 (28%).
void JointReturn(Session& s) {
  s.record().FilingStatus = "J";
  s.record().TotalIncome = 38760;
  s.record().ExemptionCount = "2";
}

// Enter through the eleven fields of an edit pass, with `typed` standing in
// for field `at`.
KeyScript EditPass(int at = -1, const std::string& typed = "") {
  KeyScript k;
  for (int i = 0; i < 11; ++i) {
    if (i == at) {
      k.Line(typed);
    } else {
      k.Enter();
    }
  }
  return k;
}

TEST(ScreenFour, DisplayPassShowsEveryLineAndTheStandardDeduction) {
  Session s(KeyScript{});
  JointReturn(s);
  s.Run(Place::kScreenFour);
  // No itemized deductions: the standard amount replaces the label on row 5.
  EXPECT_SCREEN(s.Screen(), "screen_four_display");
  EXPECT_EQ(s.work().tax.StandardDeduction, 3760);
  EXPECT_EQ(s.record().AmtFieldText, "0");
  EXPECT_EQ(s.work().AmtReturnFlag, 0);
  EXPECT_EQ(s.terminal().waits.size(), 1u);  // nothing was read
}

TEST(ScreenFour, ItemizedDeductionsAboveTheStandardAmountKeepTheirLabel) {
  // Equal to the standard amount the message shows; one cent above it the
  // itemized amount is used. 38,760 - 3,760.01 is 34,999.98828125 in single
  // (the spacing there is 1/256), less 3,800: 31,199.98828125 (formed in
  // double throughout it would have been 31,199.990234375).
  struct Case {
    const char* itemized;
    const char* row5;
    float taxable;
  } cases[] = {
      {"3760", "   STANDARD DEDUCTION IS PREFERRED OVER ITEMIZED: ", 31200},
      {"3760.01", "ITEMIZED DEDUCTIONS (OMIT IF LESS THAN STANDARD):*", 31199.98828125f},
  };
  for (const Case& c : cases) {
    Session s(KeyScript{});
    JointReturn(s);
    s.record().ItemizedDeductions = c.itemized;
    s.Run(Place::kScreenFour);
    EXPECT_EQ(s.At(5, 8, 50), c.row5) << c.itemized;
    EXPECT_EQ(s.work().tax.TaxableIncome, c.taxable) << c.itemized;
  }
}

TEST(ScreenFour, ForeignTaxCreditAboveTheGrossTaxBecomesTheGrossTax) {
  // Typed 9,000 against a gross tax of 4,976; the next edit pass offers the
  // rewritten text at the entry point.
  const KeyScript pass = EditPass(8, "9000");
  Session s(KeyScript(pass).Type("E").Type("\r\r\r\r\r\r\r\r"));
  JointReturn(s);
  s.work().PageCommand = "E";
  s.Run(Place::kScreenFour);
  EXPECT_EQ(s.record().ForeignTaxCredit, " 4976");
  EXPECT_EQ(s.At(16, 59, 6), " 4976 ");
  // The credits took the whole gross tax; the field showed what was typed.
  const std::string atPrompt = s.WaitScreen(pass.keys().size());
  EXPECT_EQ(ScreenRow(atPrompt, 23).substr(12, 21), "NET TAX IS       0.00");
  EXPECT_EQ(ScreenRow(atPrompt, 16).substr(57, 12), "   9,000.00 ");
}

TEST(ScreenFour, ForeignTaxCreditOfZeroIsOfferedEmpty) {
  Session s(EditPass(-1).Type("E").Type("\r\r\r\r\r\r\r\r"));
  JointReturn(s);
  s.record().ForeignTaxCredit = "-3";
  s.work().PageCommand = "E";
  s.Run(Place::kScreenFour);
  // The entry point shows nothing, and Enter left the field empty.
  EXPECT_EQ(s.At(16, 59, 12), std::string(12, ' '));
  EXPECT_EQ(s.record().ForeignTaxCredit, "");
}

TEST(ScreenFour, RInTheSelfEmploymentTaxReadsTheItemizedDeductionsAgain) {
  // Itemized 4,760: taxable 30,200, tax 4,080 + 2,200 x .28 = 4,696. Then "R"
  // at the next field and 2,000, below the standard amount: 4,976 again
  // before the self-employment tax is read again.
  Session s(KeyScript().Line("4760").Line("R").Line("2000"));
  JointReturn(s);
  s.work().PageCommand = "E";
  s.Run(Place::kScreenFour);
  EXPECT_EQ(ScreenRow(s.WaitScreen(5), 7).substr(12, 23), "GROSS TAX IS   4,696.00");
  EXPECT_EQ(ScreenRow(s.WaitScreen(5), 5).substr(7, 50),
            "ITEMIZED DEDUCTIONS (OMIT IF LESS THAN STANDARD):*");
  // The itemized label is written again before it is read.
  EXPECT_EQ(ScreenRow(s.WaitScreen(7), 5).substr(7, 50),
            "ITEMIZED DEDUCTIONS (OMIT IF LESS THAN STANDARD):*");
  EXPECT_EQ(s.At(7, 13, 23), "GROSS TAX IS   4,976.00");
  EXPECT_EQ(s.At(5, 11, 47), "STANDARD DEDUCTION IS PREFERRED OVER ITEMIZED: ");
  EXPECT_EQ(s.terminal().waits.size(), 13u);  // the last wait: the self-employment tax
  EXPECT_EQ(s.record().ItemizedDeductions, "2000");
}

TEST(ScreenFour, TypedAmtCountsForThisPassOnly) {
  // 250 typed over the computed "0": net tax 4,976 + 250 in the AMT bracket.
  // The next pass computes the AMT again and offers "0" at column 59.
  Session s(EditPass(10, "250").Type("E").Type("\r\r\r\r\r\r\r\r\r\r").Enter());
  JointReturn(s);
  s.work().PageCommand = "E";
  s.Run(Place::kScreenFour);
  EXPECT_SCREEN(s.WaitScreen(0), "screen_four_entry");
  const std::string atPrompt = s.WaitScreen(14);
  EXPECT_EQ(ScreenRow(atPrompt, 23).substr(12, 21), "NET TAX IS   5,226.00");
  EXPECT_EQ(ScreenRow(atPrompt, 23).substr(34, 28), "AND EFFECTIVE BRACKET: 21.0%");
  EXPECT_EQ(ScreenRow(atPrompt, 21).substr(57, 12), "     250.00 ");
  // Second pass, at the AMT field.
  EXPECT_EQ(ScreenRow(s.WaitScreen(25), 21).substr(57, 4), " 0  ");
  EXPECT_EQ(s.At(23, 13, 21), "NET TAX IS   4,976.00");
  EXPECT_EQ(s.At(23, 35, 28), "AND EFFECTIVE BRACKET: 28.0%");
  EXPECT_EQ(s.record().AmtFieldText, "0");
}

TEST(ScreenFour, ComputedAmtWithItsLeadingBlankStandsFromColumn58) {
  // Preferences of 101,240: AMT income 140,000, exemption 40,000, tentative
  // tax 21,000, AMT 21,000 - 4,976 = 16,024, shown " 16024" from column 58.
  Session s(KeyScript().Type("\r\r\r\r\r\r\r\r\r\r"));
  JointReturn(s);
  s.record().AmtIncentiveStockOptions = "101240";
  s.work().PageCommand = "E";
  s.Run(Place::kScreenFour);
  EXPECT_EQ(s.At(21, 58, 14), " 16024        ");
  EXPECT_EQ(s.work().tax.AmtTextShift, 1);
}

TEST(ScreenFour, CInTheAmtFieldOpensTheWorksheetWhichComesBackComputed) {
  // Worksheet page 1 in edit mode: the stock options 101,240 in its third
  // field; page 2 shown, "R" returns. The replay reads nothing and shows the
  // AMT of 16,024 and the net tax 21,000 in the AMT bracket.
  KeyScript k = EditPass(10, "C");
  k.Type("E").Enter().Enter().Line("101240");
  for (int i = 3; i < 13; ++i) k.Enter();
  k.Type("N").Type("R");
  Session s(k);
  JointReturn(s);
  s.work().PageCommand = "E";
  s.Run(Place::kScreenFour);
  EXPECT_EQ(s.record().AmtIncentiveStockOptions, "101240");
  // The worksheet's first page, cleared and drawn.
  const std::string worksheet = s.WaitScreen(12);
  EXPECT_EQ(ScreenRow(worksheet, 2).substr(15, 50),
            "ALTERNATIVE MINIMUM TAX CALCULATION (see pub. 909)");
  EXPECT_EQ(ScreenRow(worksheet, 3), std::string(80, ' '));
  // Back on screen 4: drawn again, nothing read, at the prompt.
  EXPECT_EQ(s.terminal().waits.size(), k.keys().size() + 1);
  EXPECT_EQ(s.At(3, 16, 50), "DATA ENTRY SCREEN 4 - DEDUCTIONS, CREDITS, & TAXES");
  EXPECT_EQ(s.At(21, 58, 12), "  16,024.00 ");
  EXPECT_EQ(s.At(23, 13, 21), "NET TAX IS  21,000.00");
  EXPECT_EQ(s.At(23, 35, 28), "AND EFFECTIVE BRACKET: 21.0%");
  EXPECT_EQ(s.At(25, 29, 22), "(E)DIT  (N)EXT  (B)ACK");
  EXPECT_EQ(s.record().AmtFieldText, " 16024");
  EXPECT_EQ(s.work().AmtReturnFlag, 0);
  EXPECT_EQ(s.work().PageCommand, "R");
}

// F1 leaves for the spreadsheet menu where it is on: while the itemized
// deductions are first read, and at the page prompt; from the gross tax line
// to the last field it does nothing.
TEST(ScreenFour, F1IsOffFromTheGrossTaxLineToTheLastField) {
  struct Case {
    const char* what;
    KeyScript keys;
    size_t keysTaken;
    const char* itemized;
    const char* dependentCare;
  } cases[] = {
      {"in the itemized deductions", KeyScript().Type("99").F(1), 3, "", ""},
      {"in the credits, then at the prompt",
       KeyScript().Line("4760").Type("\r\r\r\r\r").Type("1").F(1).Line("2").Type("\r\r\r\r").F(1),
       5 + 5 + 4 + 4 + 1, "4760", "12"},
  };
  for (const Case& c : cases) {
    Session s(c.keys);
    JointReturn(s);
    ArmMenuKeys(s.program());
    s.work().PageCommand = "E";
    try {
      RunScreenFour(s.program());
      ADD_FAILURE() << c.what << ": F1 was not taken";
    } catch (const Jump& j) {
      EXPECT_EQ(j.to, Place::kSpreadsheetMenu) << c.what;
    }
    EXPECT_EQ(s.terminal().taken(), c.keysTaken) << c.what;
    EXPECT_EQ(s.record().ItemizedDeductions, c.itemized) << c.what;
    EXPECT_EQ(s.record().DependentCareCredit, c.dependentCare) << c.what;
  }
}

TEST(ScreenFour, OnlyCapitalNBAndELeaveThePagePrompt) {
  struct Case {
    const char* keys;
    Place next;
    const char* pageCommand;
    bool cleared;
  } cases[] = {
      {"xnN", Place::kScreenFive, "", false},
      {"bB", Place::kScreenThree, "B", true},
      {"eE", Place::kScreenFour, "E", false},
  };
  for (const Case& c : cases) {
    Session s(KeyScript().Type(c.keys));
    JointReturn(s);
    EXPECT_EQ(RunScreenFour(s.program()), c.next) << c.keys;
    EXPECT_EQ(s.work().PageCommand, c.pageCommand) << c.keys;
    EXPECT_EQ(s.Row(25) == std::string(80, ' '), c.cleared) << c.keys;
  }
}

// The return of the end-to-end test, entered headless from the main menu: the stored results, the
// taxable income among them, which no screen shows. 74,250 total income less 2,000 IRA; less 9,800
// itemized and 2 x 1,900: 58,650; tax 330 + 3,750 + 4,760 + 13,650 x .35 = 13,617.50; less the
// credit of 480.
TEST(ScreenFour, WholeReturnFromTheMainMenu) {
  KeyScript k;
  k.Type("11E").Line("LEE").Line("KIM AND SAM").Line("J").Line("2");
  k.Type("NE").Line("42000").Line("31000").Enter().Line("1250");
  for (int i = 0; i < 9; ++i) k.Enter();
  k.Type("NE").Enter().Enter().Line("2000");
  for (int i = 0; i < 6; ++i) k.Enter();
  k.Type("NE").Line("9800");
  for (int i = 0; i < 5; ++i) k.Enter();
  k.Line("480");
  for (int i = 0; i < 4; ++i) k.Enter();
  Session s(k);
  s.Run(Place::kMainMenu);
  EXPECT_EQ(s.terminal().taken(), k.keys().size());
  EXPECT_EQ(s.record().TotalIncome, 74250);
  EXPECT_EQ(s.work().tax.AdjustedGrossIncome, 72250);
  EXPECT_EQ(s.work().tax.StandardDeduction, 0);
  EXPECT_EQ(s.work().tax.ItemizedDeductionAllowed, 9800);
  EXPECT_EQ(s.work().tax.TaxableIncome, 58650);
  EXPECT_EQ(s.work().tax.RegularTax, 13617.5f);
  EXPECT_EQ(s.record().TotalCredits, 480);
  EXPECT_EQ(s.record().NetTax, 13137.5f);
  EXPECT_EQ(s.work().tax.MarginalRate, 0.35f);
  EXPECT_EQ(s.At(25, 29, 22), "(E)DIT  (N)EXT  (B)ACK");
}

TEST(ScreenFour, AnAmountShowsAsItsValueRoundsOnEveryPage) {
  // The salary as screen 2 shows it, from the typed text, and the adjusted
  // gross income as screen 4 shows it, a single: each rounded from the value
  // itself, so a single just short of a half cent shows as the typed amount.
  struct Case {
    const char* salary;
    const char* ira;
    const char* onScreenTwo;
    const char* agi;
  };
  const Case kCases[] = {
      {"1234.5649", "", "   1,234.56 ", "   1,234.56"},       // the single is 1234.56494140625
      {"14728.0049", "", "  14,728.00 ", "  14,728.00"},      // 14728.0048828125
      {"66000.0549", "1000", "  66,000.05 ", "  65,000.05"},  // 65000.0546875
      {"1234.5651", "", "   1,234.57 ", "   1,234.57"},       // 1234.56506347656...
      {"2000.125", "", "   2,000.13 ", "   2,000.13"},        // a true half
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.salary);
    Session s(KeyScript().Type("N").Type("N"));
    s.record().ClientSalary = c.salary;
    s.record().IraContributions = c.ira;
    s.Run(Place::kScreenTwo);
    EXPECT_EQ(ScreenRow(s.WaitScreen(0), 5).substr(57, 12), c.onScreenTwo);
    EXPECT_EQ(s.At(4, 32, 37), std::string("ADJUSTED GROSS INCOME IS: ") + c.agi);
  }
}

TEST(ScreenFour, ValueTooLargeToStoreEndsInErrorCodeSixAndTheSpreadsheetMenu) {
  Session s(KeyScript().Type(" "));
  JointReturn(s);
  s.record().ItemizedDeductions = "1E39";
  s.program().errors = ErrorHandler::kFile;
  s.work().MenuChoice = SpreadsheetChoice::kEnter;
  s.Run(Place::kScreenFour);
  const std::string atError = s.WaitScreen(0);
  EXPECT_EQ(ScreenRow(atError, 10).substr(19, 29), "          CHECK ERROR CODE 6 ");
  EXPECT_EQ(ScreenRow(atError, 15).substr(25, 31), "press any key to continue . . .");
  EXPECT_NE(s.Row(4).find("TAX ANALYSIS & SPREADSHEET MENU"), std::string::npos);
  EXPECT_EQ(s.record().ItemizedDeductions, "1E39");
}

}  // namespace
}  // namespace kesta
