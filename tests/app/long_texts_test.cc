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

std::string Screen(const LongTextCase& c, const std::string& tail, int* scrolls) {
  Session s(c.keys(tail));
  c.store(s, tail);
  s.Run(c.start);
  *scrolls = s.console().screen().scrolls();
  return s.Screen();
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

}  // namespace
}  // namespace kesta
