#include "framework/page_prompt.h"

#include <gtest/gtest.h>

#include "entry/screen_one.h"
#include "entry/screen_three.h"
#include "entry/screen_two.h"
#include "support/session.h"

namespace kesta {
namespace {

using testing::Session;

// The page prompts of screens 1 to 3: refused keys (lower case and others)
// change nothing, "E" draws the page again, "N" and "B" leave.
TEST(PagePrompt, EachPageLeavesByItsTable) {
  struct Case {
    Place (*page)(Program&);
    const char* keys;
    Place to;
    bool cleared;
  } cases[] = {
      {ShowScreenOne, "xenN", Place::kScreenTwo, true},
      {ShowScreenOne, "B", Place::kSpreadsheetMenu, false},
      {ShowScreenTwo, "xbB", Place::kScreenOne, true},
      {ShowScreenTwo, "nN", Place::kScreenThree, true},
      {ShowScreenThree, "xB", Place::kScreenTwo, true},
      {ShowScreenThree, "enN", Place::kScreenFour, true},
  };
  for (const Case& c : cases) {
    Session s(KeyScript().Type(c.keys));
    // Screen 1 needs a filing status to get past; screen 3 computes the total
    // income on entry.
    s.record().FilingStatus = "J";
    s.record().ClientSalary = "10";
    s.work().PageCommand = "Q";
    EXPECT_EQ(c.page(s.program()), c.to) << c.keys;
    EXPECT_EQ(s.Screen().find_first_not_of(" \n") == std::string::npos, c.cleared) << c.keys;
    // Screen 1's "N" starts screen 2 in a display pass; the others keep the key.
    const std::string keys = c.keys;
    const bool emptied = c.page == ShowScreenOne && c.to == Place::kScreenTwo;
    EXPECT_EQ(s.work().PageCommand, emptied ? "" : keys.substr(keys.size() - 1)) << c.keys;
    if (c.page == ShowScreenThree) {
      EXPECT_EQ(s.record().TotalIncome, 10) << c.keys;
    }
  }
}

}  // namespace
}  // namespace kesta
