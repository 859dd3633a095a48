#include "paystub/paystub_block.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "numbers/formats.h"
#include "support/session.h"
#include "tax/allowances.h"

namespace kesta {
namespace {

using testing::Session;

// The five field texts of a block, in field order.
using Texts = std::array<std::string, 5>;

// One call of the block entry on a paycheck the caller has prepared.
struct BlockRun {
  BlockRun(const KeyScript& keys, const Texts& stored, const std::string& command, float target,
           float block = 0)
      : s(keys),
        in{.person = block == 1 ? PaystubPerson::kSpouse : PaystubPerson::kClient},
        texts{stored[0], stored[1], stored[3], stored[4]} {
    Working& w = s.work();
    s.record().MaritalStatus = stored[2];
    w.PageCommand = command;
    w.paystub.PrepaymentTarget = target;
    w.tax.RegularTax = 1234;  // the search sets it to 0 except after a stop
  }
  void Enter() {
    try {
      exit = EnterPaystubBlock(s.program(), in, texts);
      finished = true;
    } catch (const ScriptEnd&) {
    }
  }
  Texts Now() {
    return {texts.PeriodIncomeText, texts.PeriodsPerYearText, s.record().MaritalStatus,
            texts.AmountWithheldText, texts.PeriodsRemainingText};
  }
  // Columns 59 to 69 of the value rows.
  std::string Value(int row) { return s.At(row, 59, 11); }

  Session s;
  PaystubInput in;
  PaystubTexts texts;  // the caller's texts, typed over by the block
  PaystubExit exit = PaystubExit::kComputed;
  bool finished = false;
};

// 2,000 a month, single, 1,000 withheld with 6 months to go, 3,000 to prepay:
// one allowance, 21 dollars more per month.
const Texts kMonthly = {"2000", "12", "S", "1000", "6"};
constexpr float kMonthlyTarget = 3000;

TEST(PaystubBlock, EntryPassChecksAndRedo) {
  struct Case {
    const char* name;
    Texts stored;
    KeyScript keys;
    int bells;
    Texts after;
  };
  const Case kCases[] = {
      {"Enter keeps every previous text", kMonthly,
       KeyScript().Enter().Enter().Enter().Enter().Enter(), 0, kMonthly},
      {"periods 0 rings and is asked again", kMonthly,
       KeyScript().Enter().Line("0").Line("12").Enter().Enter().Enter(), 1, kMonthly},
      {"R in periods reads the income again",
       kMonthly,
       KeyScript().Line("2500").Line("R").Line("1800").Enter().Enter().Enter().Enter(),
       0,
       {"1800", "12", "S", "1000", "6"}},
      {"R in the status reads the periods again", kMonthly,
       KeyScript().Enter().Line("24").Line("R").Line("12").Enter().Enter().Enter(), 0, kMonthly},
      {"a status other than S or M is asked again without a bell", kMonthly,
       KeyScript().Enter().Enter().Line("X").Enter().Line("S").Enter().Enter(), 0, kMonthly},
      // The refused amount is recorded before the check, so Enter repeats it.
      {"withheld above the target rings, offering the refused amount",
       kMonthly,
       KeyScript().Enter().Enter().Enter().Line("4000").Enter().Line("900").Enter(),
       2,
       {"2000", "12", "S", "900", "6"}},
      {"R in the remaining periods reads the withheld amount again",
       kMonthly,
       KeyScript().Enter().Enter().Enter().Line("700").Line("R").Line("800").Enter(),
       0,
       {"2000", "12", "S", "800", "6"}},
      {"more periods remaining than the year has rings",
       kMonthly,
       KeyScript().Enter().Enter().Enter().Enter().Line("13").Line("5"),
       1,
       {"2000", "12", "S", "1000", "5"}},
      {"no period remaining rings", kMonthly,
       KeyScript().Enter().Enter().Enter().Enter().Line("0").Enter(), 1, kMonthly},
      // The check against the periods per year holds for a restored value too.
      {"R restoring 13 remaining of 12 rings",
       {"2000", "12", "S", "1000", "13"},
       KeyScript().Enter().Enter().Enter().Enter().Line("R").Line("6"),
       1,
       kMonthly},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    BlockRun run(c.keys, c.stored, "E", kMonthlyTarget);
    run.Enter();
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exit, PaystubExit::kComputed);
    EXPECT_EQ(run.s.terminal().bells, c.bells);
    EXPECT_EQ(run.Now(), c.after);
    // Every value ends up shown in its form in columns 59 to 69.
    EXPECT_EQ(run.Value(7), "    " + Picture("######,", ParseNumber(c.after[0])));
    EXPECT_EQ(run.Value(8), "        " + Picture("###", ParseNumber(c.after[1])));
    EXPECT_EQ(run.Value(9), "          S");
    EXPECT_EQ(run.Value(10), "    " + Picture("######,", ParseNumber(c.after[3])));
    EXPECT_EQ(run.Value(11), "        " + Picture("###", ParseNumber(c.after[4])));
  }
}

TEST(PaystubBlock, EntryPassComputesTheAllowancesAndShowsTheSpouseSevenRowsLower) {
  for (float block : {0.0f, 1.0f}) {
    SCOPED_TRACE(block);
    const int base = block == 0 ? 7 : 14;
    BlockRun run(KeyScript().Enter().Enter().Enter().Enter().Enter(), kMonthly, "E", kMonthlyTarget,
                 block);
    run.Enter();
    ASSERT_TRUE(run.finished);
    const Working& w = run.s.work();
    EXPECT_EQ(run.Value(base), "      2,000");
    EXPECT_EQ(run.Value(base + 1), "         12");
    EXPECT_EQ(run.Value(base + 2), "          S");
    EXPECT_EQ(run.Value(base + 3), "      1,000");
    EXPECT_EQ(run.Value(base + 4), "          6");
    EXPECT_EQ(w.paystub.AllowanceCount, 1);
    EXPECT_FLOAT_EQ(w.paystub.ExtraPerPeriod, 20.6f);
    EXPECT_EQ(w.paystub.AnnualWithholding, 3752.8f);
    EXPECT_EQ(w.paystub.PrepaymentTarget, 4000);  // the annualized need
    EXPECT_EQ(w.paystub.MaritalIndex, 1);
    EXPECT_EQ(w.paystub.AmountWithheld, 1000);
    EXPECT_EQ(w.paystub.PeriodsRemaining, 6);
    EXPECT_EQ(w.tax.RegularTax, 0);
    EXPECT_EQ(w.paystub.PaystubPreviousText, kMonthly);
  }
}

TEST(PaystubBlock, AnIncomeTypedWithACommaShowsItsValueBeforeTheComma) {
  BlockRun run(KeyScript().Line("12,000").Enter().Enter().Enter().Enter(), kMonthly, "E",
               kMonthlyTarget);
  run.Enter();
  ASSERT_TRUE(run.finished);
  EXPECT_EQ(run.Value(7), "         12");
  // 12 a month is 144 a year, below the table's first threshold: nothing is
  // withheld (12,000 a month would withhold thousands).
  EXPECT_EQ(run.s.work().paystub.AnnualWithholding, 0);
}

TEST(PaystubBlock, EmptyStatusIsMarriedWhileTheStoredStatusStaysEmpty) {
  struct Case {
    const char* name;
    std::string command;
    KeyScript keys;
  };
  const Case kCases[] = {
      {"entry pass", "E", KeyScript().Enter().Enter().Enter().Enter().Enter()},
      {"display pass", "", KeyScript()},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    BlockRun run(c.keys, {"2000", "12", "", "1000", "6"}, c.command, kMonthlyTarget);
    run.s.record().ClientMaritalStatus = "";
    run.Enter();
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.Value(9), "          M");
    EXPECT_EQ(run.s.record().MaritalStatus, "M");
    EXPECT_EQ(run.s.record().ClientMaritalStatus, "");
    EXPECT_EQ(run.s.work().paystub.MaritalIndex, 2);
  }
}

TEST(PaystubBlock, RInTheIncomeLeavesForTheAnnualAmountWithoutComputing) {
  for (float block : {0.0f, 1.0f}) {
    SCOPED_TRACE(block);
    BlockRun run(KeyScript().Line("R"), kMonthly, "E", 50, block);
    run.s.record().ClientPrepayText = "3000";
    run.s.record().SpousePrepayText = "2500";
    run.Enter();
    ASSERT_TRUE(run.finished);
    const Working& w = run.s.work();
    EXPECT_EQ(run.exit, PaystubExit::kBackToAmount);
    EXPECT_EQ(w.paystub.PaystubTypedText, "R");
    EXPECT_EQ(run.texts.PeriodIncomeText, "2000");
    EXPECT_EQ(run.Value(block == 0 ? 7 : 14), "      2,000");
    EXPECT_EQ(w.paystub.PrepaymentTarget, block == 0 ? 3000 : 2500);
    EXPECT_EQ(block == 0 ? w.screenFive.ClientPrepayPrevious : w.screenFive.SpousePrepayPrevious,
              block == 0 ? "3000" : "2500");
    EXPECT_EQ(w.paystub.AllowanceCount, 0);
    EXPECT_EQ(w.tax.RegularTax, 1234);
  }
}

TEST(PaystubBlock, DisplayPassShowsTheStoredValuesAndChecksNothing) {
  // 1,500 withheld against 1,000 to prepay: withholding exhausted at 14.
  BlockRun run(KeyScript(), {"2000", "0", "", "1500", "-2"}, "", 1000);
  run.s.record().ClientMaritalStatus = "S";
  run.s.record().MaritalStatus = "M";  // the display pass takes the stored one
  run.s.printer().text.clear();
  run.s.work().quick.QuickCalcMode = 1;
  run.s.work().quick.HardcopyChoice = "Y";
  run.Enter();
  ASSERT_TRUE(run.finished);
  const Working& w = run.s.work();
  EXPECT_EQ(run.s.terminal().bells, 0);
  EXPECT_EQ(run.Value(8), "          0");
  EXPECT_EQ(run.Value(9), "          S");
  EXPECT_EQ(run.Value(10), "      1,500");
  EXPECT_EQ(run.Value(11), "         -2");
  // Periods 0 and remaining -2 are computed as 0.001 and 1.
  EXPECT_EQ(w.paystub.PeriodShare, 1.0f / 0.001f);
  EXPECT_EQ(w.paystub.PeriodsRemaining, 1);
  EXPECT_EQ(w.paystub.MaritalIndex, 1);
  // Every line is printed but the status line.
  EXPECT_EQ(run.s.printer().text,
            "                   INCLUDABLE PERIOD GROSS INCOME: 2000 \n"
            "                       NUMBER OF PERIODS PER YEAR: .001 \n"
            "             AMOUNT ALREADY OR OTHERWISE WITHHELD: 1500 \n"
            "        NUMBER OF PAY PERIODS REMAINING THIS YEAR: 1 \n");
}

TEST(PaystubBlock, DisplayPassTakesAStoredStatusOtherThanSOrMAsMarried) {
  BlockRun run(KeyScript(), kMonthly, "", kMonthlyTarget, 1);
  run.s.record().SpouseMaritalStatus = "X";
  run.Enter();
  ASSERT_TRUE(run.finished);
  EXPECT_EQ(run.Value(16), "          M");
  EXPECT_EQ(run.s.work().paystub.MaritalIndex, 2);
  EXPECT_EQ(run.s.record().SpouseMaritalStatus, "X");
}

TEST(PaystubBlock, EntryPassPrintsEachFieldOnceItIsAccepted) {
  BlockRun run(
      KeyScript().Line("2100.5").Line("0").Line("12").Line("M").Line("5000").Line("900").Line("6"),
      kMonthly, "E", kMonthlyTarget);
  run.s.work().quick.QuickCalcMode = 1;
  run.s.work().quick.HardcopyChoice = "Y";
  run.Enter();
  ASSERT_TRUE(run.finished);
  EXPECT_EQ(run.s.terminal().bells, 2);
  EXPECT_EQ(run.s.printer().text,
            "                   INCLUDABLE PERIOD GROSS INCOME: 2100.5 \n"
            "                       NUMBER OF PERIODS PER YEAR: 12 \n"
            "                                   MARITAL STATUS: M\n"
            "             AMOUNT ALREADY OR OTHERWISE WITHHELD: 900 \n"
            "        NUMBER OF PAY PERIODS REMAINING THIS YEAR: 6 \n");
}

// 5,000 a month, single, 500 to prepay: more than ten allowances would be
// needed.
const Texts kHigh = {"5000", "12", "S", "0", "12"};

TEST(PaystubBlock, StopAtTenIsAskedUntilYOrNAndYGivesUpTheTarget) {
  struct Case {
    const char* name;
    KeyScript answers;
    float allowances;
    StopAtTen answer;
  };
  const Case kCases[] = {
      {"Y stops at ten", KeyScript().Line("Y"), 10, StopAtTen::kStop},
      {"N goes on", KeyScript().Line("N"), 30, StopAtTen::kGoOn},
      {"anything else is asked again", KeyScript().Line("y").Enter().Line("Y"), 10,
       StopAtTen::kStop},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    KeyScript keys = KeyScript().Enter().Enter().Enter().Enter().Enter();
    for (const std::string& k : c.answers.keys()) keys.Key(k);
    BlockRun run(keys, kHigh, "E", 500);
    Working& w = run.s.work();
    w.paystub.ExtraPerPeriod = 77;
    w.tax.AdjustedGrossIncome = 60000;
    run.Enter();
    ASSERT_TRUE(run.finished);
    // Every answer was taken (a refused one asks again), the first at column
    // 55 after the question at (25, 23).
    EXPECT_EQ(run.s.terminal().taken(), keys.keys().size());
    const std::string& atFirstAnswer = run.s.WaitScreen(5);
    EXPECT_EQ(testing::ScreenRow(atFirstAnswer, 25).substr(22, 33),
              "WILL BE > 10, STOP AT 10 (Y/N)?  ");
    EXPECT_EQ(run.s.Row(25), std::string(76, ' ') + run.s.Row(25).substr(76));
    EXPECT_EQ(run.s.console().screen().scrolls(), 0);
    EXPECT_EQ(w.paystub.AllowanceCount, c.allowances);
    EXPECT_EQ(w.paystub.StopAtTenAnswer, c.answer);
    if (c.allowances == 10) {
      EXPECT_EQ(Whole(w.paystub.WithholdingGap * w.paystub.PeriodShare), 790);
      EXPECT_EQ(Whole(w.paystub.AnnualWithholding * w.paystub.PeriodShare), 832);
      // A stop gives up the target and the shared results, keeps the tax
      // and the extra amount as they were.
      EXPECT_EQ(w.tax.RegularTax, 1234);
      EXPECT_EQ(w.paystub.ExtraPerPeriod, 77);
      EXPECT_EQ(w.tax.AdjustedGrossIncome, 0);
      EXPECT_EQ(w.paystub.PrepaymentTarget, 0);
      EXPECT_EQ(w.paystub.AmountWithheld, 0);
      EXPECT_EQ(w.paystub.MaritalIndex, 0);
      EXPECT_EQ(w.paystub.PeriodsRemaining, 0);
      EXPECT_EQ(w.paystub.AnnualizedNeed, 0);
    } else {
      EXPECT_EQ(Whole(w.paystub.ExtraPerPeriod), 18);
      EXPECT_EQ(
          Whole(w.paystub.AnnualWithholding * w.paystub.PeriodShare + w.paystub.ExtraPerPeriod),
          42);
      EXPECT_EQ(w.tax.RegularTax, 0);
      EXPECT_EQ(w.tax.AdjustedGrossIncome, 60000);
    }
  }
}

TEST(PaystubBlock, DisplayPassPastTenAnswersItselfAndClearsRow25) {
  BlockRun run(KeyScript(), kHigh, "", 500);
  run.s.record().ClientMaritalStatus = "S";
  run.s.console().WriteAt(25, 1, std::string(80, 'x'));
  run.Enter();
  ASSERT_TRUE(run.finished);
  EXPECT_EQ(run.s.terminal().waits.size(), 0u);
  EXPECT_EQ(run.s.Row(25), std::string(76, ' ') + "xxxx");
  EXPECT_EQ(run.s.work().paystub.AllowanceCount, 30);
  EXPECT_EQ(run.s.work().paystub.StopAtTenAnswer, StopAtTen::kGoOn);
}

TEST(PaystubBlock, APaycheckTooLargeForSinglePrecisionIsTheOverflowFailure) {
  BlockRun run(KeyScript(), {"1E38", "26", "S", "0", "12"}, "", 500);
  run.s.record().ClientMaritalStatus = "S";
  try {
    run.Enter();
    ADD_FAILURE() << "no failure";
  } catch (const Failure& f) {
    EXPECT_EQ(f.code, FailureCode::kOverflow);
  }
}

}  // namespace
}  // namespace kesta
