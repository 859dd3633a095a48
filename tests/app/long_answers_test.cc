// An answer may be longer than its field's room: its echo then runs on over
// the rest of the row while it is typed. Once the line is read nothing of the
// echo stays outside the field: the row beyond the field's room shows again
// what it showed before, and the field shows what the screen writes for the
// stored value. The screen is then the one an ordinary answer leaves.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "sheet/sheet_fixture.h"
#include "support/quick_keys.h"
#include "support/session.h"
#include "support/whole_return.h"

namespace kesta {
namespace {

using testing::Enters;
using testing::ScreenRow;
using testing::Session;
using testing::SheetColumnTo;

struct LongAnswerCase {
  const char* what;
  Place start;
  // The keys of a run, given the answer typed at the field.
  std::function<KeyScript(const std::string& answer)> keys;
  std::function<void(Session&)> store;  // the data the run starts from
  std::string ordinary;                 // an answer that fits the field
  std::string longer;                   // the over-long answer
  int row;                              // the field's row
  int col;                              // its room: `width` cells from `col`
  int width;                            // 0: to column 80
  std::string shows;                    // the room once the keys have run out
};

struct Outcome {
  std::string screen;
  int scrolls = 0;
  int cursorRow = 0, cursorCol = 0;  // where the last wait stood
};

Outcome RunWith(const LongAnswerCase& c, const std::string& answer) {
  Session s(c.keys(answer));
  if (c.store) c.store(s);
  s.Run(c.start);
  const Screen& screen = s.console().screen();
  return {s.Screen(), screen.scrolls(), screen.row(), screen.col()};
}

std::string Repeat(const std::string& piece, size_t length) {
  std::string s;
  while (s.size() < length) s += piece;
  return s.substr(0, length);
}

void WholeReturn(Session& s) { testing::RegisterWholeReturn(s); }

void FourNotes(Session& s) { testing::EnterFourNotes(s.record()); }

// The quick withholding without hardcopy, up to the client's amount.
KeyScript QuickWithholding() { return KeyScript().Type("2").Line("N"); }

TEST(LongAnswers, NothingOfTheEchoStaysOutsideTheField) {
  const LongAnswerCase cases[] = {
      {"the sheet's client FICA salary with words after it", Place::kSpreadsheet,
       [](const std::string& a) { return SheetColumnTo(kClientFica).Line(a).Enter(); }, WholeReturn,
       "45000", "45000 PER YEAR", 2, ValueColumn(1), 10, " 42,000.00"},
      {"a paste of 300 characters at the sheet's deferred retirement", Place::kSpreadsheet,
       [](const std::string& a) { return SheetColumnTo(kClientDeferred).Line(a); }, WholeReturn,
       "X", std::string(300, 'X'), 2, ValueColumn(1), 10, " 40,000.00"},
      // The echo went over the other columns and came back as it shrank.
      {"a paste at the sheet's deferred retirement taken back with Backspace", Place::kSpreadsheet,
       [](const std::string& a) { return SheetColumnTo(kClientDeferred).Line(a); }, WholeReturn,
       "1000", std::string(300, 'X') + std::string(300, '\b') + "1000", 2, ValueColumn(1), 10,
       " 39,000.00"},
      {"the sheet's business credits, eleven cells wide", Place::kSpreadsheet,
       [](const std::string& a) { return SheetColumnTo(kBusinessCredits).Line(a); }, WholeReturn,
       "0", "0 CREDITS THIS YEAR, NONE CARRIED OVER", 10, ValueColumn(1), 11, "      0.00 "},
      {"the sheet's period salary", Place::kSpreadsheet,
       [](const std::string& a) { return SheetColumnTo(kClientPeriodSalary).Line(a); }, WholeReturn,
       "2000", "2000 A MONTH BEFORE TAXES AND DEDUCTIONS", 14, ValueColumn(1), 10, "  2,000.00"},
      // Refused and offered again over the other columns; the prior
      // withholding is read on the same row once "S" is taken.
      {"a refused marital status on the sheet, then S", Place::kSpreadsheet,
       [](const std::string& a) { return SheetColumnTo(kClientMaritalStatus).Line(a).Line("S"); },
       WholeReturn, "X", Repeat("MARRIED ", 300), 15, ValueColumn(1), 10, " 1000     "},
      {"300 3s at the number of columns to print, refused, then 2", Place::kPrintStep,
       [](const std::string& a) { return Enters(4).Line(a).Line("2"); }, FourNotes, "5",
       std::string(300, '3'), 17, 53, 0, "2"},
      {"a refused paystub answer offered again, then N", Place::kPrintStep,
       [](const std::string& a) { return Enters(5).Line(a).Line("N"); }, FourNotes, "X",
       Repeat("NO", 300), 18, 53, 0, "N"},
      {"screen 5's annual amount with a comment", Place::kQuickCalcMenu,
       [](const std::string& a) { return QuickWithholding().Line("2500").Line(a); }, nullptr,
       "3000", "3000 PLUS A LONG COMMENT ABOUT THIS", 6, 58, 12, "       3,000"},
      {"screen 5's periods per year with a comment", Place::kQuickCalcMenu,
       [](const std::string& a) {
         return QuickWithholding().Line("2500").Line("500").Line("5000").Line(a);
       },
       nullptr, "26", "26 PERIODS A YEAR, PAID EVERY OTHER FRIDAY", 8, 59, 11, "         26"},
      {"screen 5's estimated total tax with a comment", Place::kQuickCalcMenu,
       [](const std::string& a) { return QuickWithholding().Line(a); }, nullptr, "2500",
       "2500 ESTIMATED FROM LAST YEAR'S RETURN", 4, 57, 14, "        2,500."},
      {"screen 2's salary with a comment", Place::kScreenTwo,
       [](const std::string& a) { return KeyScript().Type("E").Line(a); }, nullptr, "40000",
       "40000 SALARY AND TIPS FROM THE BAKERY", 5, 58, 12, "  40,000.00 "},
      {"screen 4's alternative minimum tax with a comment", Place::kScreenFour,
       [](const std::string& a) {
         KeyScript k;
         for (int i = 0; i < 10; ++i) k.Enter();
         return k.Line(a);
       },
       [](Session& s) {
         s.record().FilingStatus = "J";
         s.record().TotalIncome = 38760;
         s.record().ExemptionCount = "2";
         s.work().PageCommand = "E";
       },
       "250", "250 FROM LAST YEAR'S WORKSHEET, CARRIED OVER", 21, 58, 12, "     250.00 "},
      {"300 Qs at the quick tax's hardcopy question, then N", Place::kQuickCalcMenu,
       [](const std::string& a) { return KeyScript().Type("1").Line(a).Line("N"); }, nullptr, "Q",
       std::string(300, 'Q'), 16, 48, 0, "N"},
      {"the quick tax's taxable income with a comment", Place::kQuickCalcMenu,
       [](const std::string& a) { return KeyScript().Type("1").Line("N").Line(a); }, nullptr,
       "30000", "30000 DOLLARS AND NOT A CENT MORE THAN THAT", 18, 50, 13, "   $30,000.00"},
      {"300 Zs at the quick tax's filing status, then J", Place::kQuickCalcMenu,
       [](const std::string& a) {
         return KeyScript().Type("1").Line("N").Line("30000").Line(a).Line("J");
       },
       nullptr, "Z", std::string(300, 'Z'), 19, 70, 0, "J"},
      {"a refused stop-at-ten answer, then N", Place::kQuickCalcMenu,
       [](const std::string& a) {
         return testing::QuickWithholdingToStopAtTen("N").Line(a).Line("N");
       },
       nullptr, "X", Repeat("NO THANK YOU ", 300), 25, 55, 0, ""},
  };
  for (const LongAnswerCase& c : cases) {
    SCOPED_TRACE(c.what);
    const Outcome ordinary = RunWith(c, c.ordinary);
    const Outcome shown = RunWith(c, c.longer);
    EXPECT_EQ(shown.scrolls, ordinary.scrolls);
    EXPECT_EQ(shown.cursorRow, ordinary.cursorRow);
    EXPECT_EQ(shown.cursorCol, ordinary.cursorCol);
    const int width = c.width > 0 ? c.width : 81 - c.col;
    const std::string room = c.shows + std::string(width - c.shows.size(), ' ');
    // The case itself: the ordinary answer leaves the stored value there.
    EXPECT_EQ(ScreenRow(ordinary.screen, c.row).substr(c.col - 1, width), room);
    for (int row = 1; row <= 25; ++row) {
      const std::string got = ScreenRow(shown.screen, row), want = ScreenRow(ordinary.screen, row);
      if (row != c.row) {
        EXPECT_EQ(got, want) << "row " << row;
        continue;
      }
      const size_t end = static_cast<size_t>(c.col - 1 + width);
      EXPECT_EQ(got.substr(0, c.col - 1), want.substr(0, c.col - 1)) << "before the field";
      EXPECT_EQ(got.substr(c.col - 1, width), room) << "the field";
      EXPECT_EQ(got.substr(end), want.substr(end)) << "beyond the field";
    }
  }
}

}  // namespace
}  // namespace kesta
