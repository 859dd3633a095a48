#include "entry/screen_two.h"

#include <gtest/gtest.h>

#include <cstring>

#include "entry/screen_three.h"
#include "support/golden.h"
#include "support/session.h"

namespace kesta {
namespace {

using testing::ScreenRow;
using testing::Session;

TEST(AmountPages, EveryLabelEndsInColumn57AndStandsOnItsRow) {
  struct Page {
    Place at;
    std::span<const EntryField> fields;
  } pages[] = {{Place::kScreenTwo, ScreenTwoFields()}, {Place::kScreenThree, ScreenThreeFields()}};
  for (const Page& page : pages) {
    Session s{KeyScript()};
    s.Run(page.at);
    int row = 0;
    for (const EntryField& f : page.fields) {
      const int len = static_cast<int>(f.label.size());
      EXPECT_EQ(f.labelCol + len - 1, 57) << f.label;
      EXPECT_EQ(s.At(f.row, f.labelCol, len), f.label);
      EXPECT_EQ(s.At(f.row, 58, 12), "       0.00 ") << f.label;
      EXPECT_GT(f.row, row) << "page order";
      row = f.row;
    }
  }
  EXPECT_EQ(ScreenTwoFields().size(), 13u);
  EXPECT_EQ(ScreenThreeFields().size(), 9u);
}

TEST(ScreenTwo, DisplayPassWritesEveryTextOverTheOldScreen) {
  Session s{KeyScript()};
  for (int r = 1; r <= 25; ++r) s.console().WriteAt(r, 1, std::string(80, '#'));
  s.record().ClientSalary = "1234.5";
  s.record().AlimonyIncome = "-50";
  s.Run(Place::kScreenTwo);
  // Over a screen of "#": row 22 is cleared to column 77, and the label line's
  // plain number is covered by the picture from column 58.
  EXPECT_SCREEN(s.Screen(), "screen_two_display");
  EXPECT_EQ(s.terminal().waits.size(), 1u);
}

TEST(ScreenTwo, RInTheInterestIncomeReadsTheAdditionalSalaryAgain) {
  KeyScript keys = KeyScript().Type("E").Enter().Enter().Line("7").Line("R").Line("77").Line("8");
  for (int i = 0; i < 9; ++i) keys.Enter();
  Session s(keys);
  s.record().InterestIncome = "5";
  s.Run(Place::kScreenTwo);
  EXPECT_EQ(s.record().AdditionalSalary, "77");
  EXPECT_EQ(s.record().InterestIncome, "8");
  EXPECT_EQ(s.At(25, 29, 6), "(E)DIT");
  EXPECT_SCREEN(s.WaitScreen(1), "screen_two_entry");
  // Reading the additional salary again: the interest field has its previous
  // text back, and the entry point offers the 7 just typed.
  EXPECT_EQ(ScreenRow(s.WaitScreen(7), 8).substr(57, 12), "       5.00 ");
  EXPECT_EQ(ScreenRow(s.WaitScreen(7), 7).substr(58, 2), "7 ");
}

TEST(ScreenTwo, F3InTheMiddleOfAnEditPassDisplaysTheRest) {
  Session s(KeyScript()
                .Type("E")
                .Line("100")
                .Type("2")
                .F(3)
                .Type("0")
                .Enter()  // the spouse's salary is finished normally
                .Type("E")
                .Line("300"));  // a new "E" reads from the first field again
  s.program().console.EnableKey(3);
  s.program().console.BindKey(3, [&] { s.work().PageCommand = ""; });
  s.record().AdditionalSalary = "9";
  s.Run(Place::kScreenTwo);
  // The wait after F3's field: the page prompt, with the rest only displayed.
  const std::string atPrompt = s.WaitScreen(9);
  EXPECT_EQ(ScreenRow(atPrompt, 25).substr(28, 22), "(E)DIT  (N)EXT  (B)ACK");
  EXPECT_EQ(ScreenRow(atPrompt, 6).substr(57, 12), "      20.00 ");
  EXPECT_EQ(ScreenRow(atPrompt, 7).substr(57, 12), "       9.00 ");
  EXPECT_EQ(s.record().SpouseSalary, "20");
  EXPECT_EQ(s.record().ClientSalary, "300");
}

}  // namespace
}  // namespace kesta
