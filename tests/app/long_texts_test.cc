// A stored or refused entry text may hold up to 255 characters; wherever a
// screen shows one again it is cut at column 80 of its row, so it never runs
// on over the rows below (their labels and values stay as they were).
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "support/session.h"
#include "support/whole_return.h"

namespace kesta {
namespace {

using testing::ScreenRow;
using testing::Session;

struct LongTextCase {
  const char* what;
  Place start;
  // The keys and the stored data of a run, given the tail added to the text.
  std::function<KeyScript(const std::string& tail)> keys;
  std::function<void(Session&, const std::string& tail)> store;
  int row;  // the row the text stands on
  int col;  // where the text starts there
};

// The screen a run ends on, and how often it scrolled and wrapped a text
// past column 80 on the way.
struct Shown {
  std::string screen;
  int scrolls = 0, wraps = 0;
};

Shown RunCase(const LongTextCase& c, const std::string& tail) {
  Session s(c.keys(tail));
  c.store(s, tail);
  s.Run(c.start);
  return {s.Screen(), s.console().screen().scrolls(), s.console().screen().wraps()};
}

std::string Screen(const LongTextCase& c, const std::string& tail, int* scrolls) {
  Shown shown = RunCase(c, tail);
  *scrolls = shown.scrolls;
  return shown.screen;
}

KeyScript NoKeys(const std::string&) { return KeyScript(); }

void FourNotes(Record& r) { testing::EnterFourNotes(r); }

TEST(LongTexts, AShownTextNeverLeavesItsRow) {
  // The tail keeps a number's value: a comma ends the number.
  const std::string tail = "," + std::string(150, 'Z');
  const LongTextCase cases[] = {
      {"a note on the print step's page", Place::kPrintStep, NoKeys,
       [](Session& s, const std::string& t) {
         FourNotes(s.record());
         s.record().NoteLine2 += t;
       },
       13, 11},
      {"the first note written back and drawn again after (E)DIT NOTES", Place::kPrintStep,
       [](const std::string&) {
         KeyScript k;
         for (int i = 0; i < 6; ++i) k.Enter();
         return k.Type("E");
       },
       [](Session& s, const std::string& t) {
         FourNotes(s.record());
         s.record().NoteLine1 += t;
       },
       12, 11},
      {"screen 5's stored period income", Place::kScreenFive, NoKeys,
       [](Session& s, const std::string& t) {
         s.record().NetTax = 4000;
         testing::EnterCouplePaystubs(s.record());
         s.record().ClientStubIncome += t;
       },
       7, 59},
      {"screen 5's stored amount to prepay", Place::kScreenFive, NoKeys,
       [](Session& s, const std::string& t) {
         s.record().NetTax = 4000;
         testing::EnterCouplePaystubs(s.record());
         s.record().SpousePrepayText += t;
       },
       13, 58},
      {"a refused hardcopy answer offered again", Place::kQuickCalcMenu,
       [](const std::string& t) { return KeyScript().Type("1").Line("Z" + t); },
       [](Session&, const std::string&) {}, 16, 48},
  };
  for (const LongTextCase& c : cases) {
    int ordinaryScrolls = 0, longScrolls = 0;
    const std::string ordinary = Screen(c, "", &ordinaryScrolls);
    const std::string shown = Screen(c, tail, &longScrolls);
    EXPECT_EQ(longScrolls, ordinaryScrolls) << c.what;
    for (int row = 1; row <= 25; ++row) {
      std::string got = ScreenRow(shown, row), want = ScreenRow(ordinary, row);
      if (row == c.row) {
        // Before the text its row is as it was; the text runs to column 80.
        EXPECT_EQ(got.substr(0, c.col - 1), want.substr(0, c.col - 1)) << c.what;
        EXPECT_EQ(got.substr(79), "Z") << c.what;
      } else {
        EXPECT_EQ(got, want) << c.what << ", row " << row;
      }
    }
  }
}

// Whether a screen shows an amount in the form of one too wide for its
// picture: "%" and then the number.
bool ShowsWideAmount(const std::string& screen) {
  for (size_t at = screen.find('%'); at != std::string::npos; at = screen.find('%', at + 1)) {
    const char next = at + 1 < screen.size() ? screen[at + 1] : ' ';
    if ((next >= '0' && next <= '9') || next == '$' || next == '-') return true;
  }
  return false;
}

// An amount too wide for its picture is written as "%" and the whole number
// (1E30 is 43 characters so): on the screen it is cut at column 80 and never
// runs on over the row below, nor scrolls the screen from row 24.
TEST(LongTexts, AnAmountTooWideForItsPictureNeverLeavesItsRow) {
  auto store = [](auto set) { return [set](Session& s, const std::string& t) { set(s, t); }; };
  auto amount = [](const std::string& t) { return static_cast<float>(std::stod(t)); };
  const LongTextCase cases[] = {
      {"FARM INCOME on screen 2", Place::kScreenTwo, NoKeys,
       store([](Session& s, const std::string& t) { s.record().FarmIncome = t; }), 16, 58},
      {"the sheet's four columns after registration", Place::kRegistration,
       [](const std::string&) { return KeyScript().Type("x"); },
       store([](Session& s, const std::string& t) {
         testing::EnterWholeReturn(s.program().data);
         s.record().InterestIncome = t;
       }),
       0, 0},
      {"the quick tax's income and tax", Place::kQuickCalcMenu,
       [](const std::string& t) { return KeyScript().Type("1").Line("N").Line(t).Line("I"); },
       store([](Session&, const std::string&) {}), 20, 23},
      {"screen 4's income and gross tax", Place::kScreenFour, NoKeys,
       store([&](Session& s, const std::string& t) {
         testing::EnterWholeReturn(s.program().data);
         s.record().TotalIncome = amount(t);
       }),
       0, 0},
      {"screen 5's net tax", Place::kScreenFive, NoKeys,
       store([&](Session& s, const std::string& t) {
         s.record().NetTax = amount(t);
         testing::EnterCouplePaystubs(s.record());
       }),
       0, 0},
      {"the worksheet's adjusted gross income", Place::kAmtWorksheet, NoKeys,
       store(
           [&](Session& s, const std::string& t) { s.work().tax.AdjustedGrossIncome = amount(t); }),
       6, 25},
      {"the calculator's registers", Place::kMainMenu,
       [](const std::string& t) {
         // The box holds its positive amounts to its limit, not the negative.
         const std::string n = t == "1" ? "1" : "-99999999";
         return KeyScript().F(9).Line(n).Line(n).Line("*").Line(n).Line("*");
       },
       store([](Session&, const std::string&) {}), 0, 0},
  };
  for (const LongTextCase& c : cases) {
    const Shown ordinary = RunCase(c, "1"), wide = RunCase(c, "1E30");
    EXPECT_TRUE(ShowsWideAmount(wide.screen)) << c.what << ": no amount too wide";
    // No text runs on past column 80 that would not with an ordinary amount.
    EXPECT_EQ(wide.wraps, ordinary.wraps) << c.what;
    EXPECT_EQ(wide.scrolls, ordinary.scrolls) << c.what;
    if (c.row == 0) continue;
    // Where the wide amount alone differs, the row below is as it was, and the
    // amount's row keeps what stood before it.
    EXPECT_EQ(ScreenRow(wide.screen, c.row + 1), ScreenRow(ordinary.screen, c.row + 1)) << c.what;
    EXPECT_EQ(ScreenRow(wide.screen, c.row).substr(0, c.col - 1),
              ScreenRow(ordinary.screen, c.row).substr(0, c.col - 1))
        << c.what;
  }
}

}  // namespace
}  // namespace kesta
