#include "quick/quick_withholding.h"

#include <gtest/gtest.h>

#include "support/session.h"

namespace kesta {
namespace {

using testing::ScreenRow;
using testing::Session;

TEST(QuickWithholding, AsksForHardcopyOnRow17ThenClearsTheScreenForTheEstimate) {
  struct Case {
    const char* name;
    KeyScript answers;
    const char* printed;
  };
  const Case kCases[] = {
      {"N prints nothing", KeyScript().Line("N"), ""},
      {"Y starts the copy with an empty line", KeyScript().Line("Y"), "\n"},
      // A refused answer becomes the default, which Enter repeats.
      {"refused answers are asked again", KeyScript().Line("X").Enter().Line("N"), ""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    KeyScript keys = KeyScript().Type("2");
    for (const std::string& k : c.answers.keys()) keys.Key(k);
    Session s(keys);
    s.Run(Place::kQuickCalcMenu);
    ASSERT_EQ(s.terminal().taken(), keys.keys().size());
    // The first answer is typed over the default N in column 48.
    EXPECT_EQ(ScreenRow(s.WaitScreen(1), 17).substr(31, 17), "HARDCOPY (Y/N)? N");
    EXPECT_EQ(s.work().quick.QuickCalcMode, 1);
    EXPECT_EQ(s.work().PageCommand, "");
    EXPECT_EQ(s.printer().text, c.printed);
    EXPECT_EQ(s.Row(17), std::string(80, ' '));
    EXPECT_EQ(s.At(4, 20, 39), "ESTIMATED TOTAL TAX TO BE PREPAID IS:  ");
  }
}

TEST(QuickWithholding, PrinterFaultShowsItsMessageThenTheQuickCalcMenu) {
  Session s(KeyScript().Type("2").Line("Y"));
  s.printer().failCode = FailureCode::kDeviceFault;
  s.Run(Place::kQuickCalcMenu);
  ASSERT_EQ(s.terminal().pauses.size(), 1u);
  EXPECT_EQ(ScreenRow(s.terminal().pauses[0], 20).substr(28, 23), "CHECK FOR PRINTER FAULT");
  EXPECT_EQ(s.At(11, 26, 31), "ALLOWANCE CALCULATION PRESS  2 ");
  EXPECT_EQ(s.work().quick.HardcopyDefault, "N");
}

}  // namespace
}  // namespace kesta
