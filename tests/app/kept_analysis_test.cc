// When the copy of the analysis in hand is written: from the spreadsheet menu
// on, at the end of every page, and at once when the run ends another way; the
// main menu, which clears the analysis, removes it.
#include "app/kept_analysis.h"

#include <gtest/gtest.h>

#include <new>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "record/shared_block.h"
#include "support/script_terminal.h"
#include "support/session.h"

namespace kesta {
namespace {

using testing::ScreenRow;
using testing::Session;

// Client name and client salary of the copies written, in order (one entry
// for copies in a row that differ in other items only).
std::vector<std::pair<std::string, std::string>> Written(Session& s) {
  std::vector<std::pair<std::string, std::string>> out;
  const std::vector<std::string>& writes = s.platform().copyWrites;
  for (size_t i = 0; i < writes.size(); ++i) {
    // A copy is written only when the analysis changed.
    if (i > 0) {
      EXPECT_NE(writes[i], writes[i - 1]) << "write " << i;
    }
    BlockRead block = ReadBlock(writes[i]);
    EXPECT_TRUE(block.record) << block.error;
    if (!block.record) continue;
    // Every copy brings the analysis back at the spreadsheet menu.
    EXPECT_EQ(block.record->SuiteEntryFlag, 1);
    EXPECT_EQ(block.record->ReportReturnFlag, 1);
    std::pair<std::string, std::string> items{block.record->ClientName, block.record->ClientSalary};
    if (out.empty() || out.back() != items) out.push_back(std::move(items));
  }
  return out;
}

// Screen 1 from the spreadsheet menu: its display pass, then "E" and the
// agent kept, the client named, filing status and exemptions kept.
KeyScript ScreenOneWithClient(KeyScript keys, const char* client) {
  return keys.Type("1E").Enter().Line(client).Enter().Enter();
}

TEST(KeptAnalysis, TheCopyStandsFromTheSpreadsheetMenuAndFollowsEachPage) {
  // Keys the spreadsheet menu ignores, then screen 1, and on screen 2 the
  // client's salary taken before the keys run out within the page.
  Session s(ScreenOneWithClient(KeyScript().Type("1789"), "SMITH").Type("NE").Line("42000"));
  s.KeepCopies();
  s.Run(Place::kMainMenu);
  using W = std::pair<std::string, std::string>;
  EXPECT_EQ(Written(s), (std::vector<W>{{"ANY CLIENT", ""},     // at the spreadsheet menu
                                        {"SMITH", ""},          // at screen 1's page prompt
                                        {"SMITH", "42000"}}));  // as the run ended
  ASSERT_TRUE(s.platform().copy);
  EXPECT_EQ(*s.platform().copy, s.platform().copyWrites.back());
}

TEST(KeptAnalysis, TheMainMenuEndsTheAnalysisInHand) {
  // The analysis cleared at choice 6; the quick calculations hold none.
  Session s(KeyScript().Type("16").Type("2"));
  s.KeepCopies();
  s.Run(Place::kMainMenu);
  EXPECT_FALSE(s.platform().copy);
  EXPECT_EQ(s.platform().copyWrites.size(), 1u);
  EXPECT_NE(s.Screen().find("FEDERAL TAXES OWED PRESS"), std::string::npos) << s.Screen();
}

TEST(KeptAnalysis, ACopyThatCannotBeKeptIsSaidOnceWhereRowTwentyFiveIsFree) {
  // From screen 2's display pass back through screen 1's, both with their
  // prompt on row 25, to the spreadsheet menu; then screen 1 and F1 back.
  auto withDefaults = [](Session& s) {
    s.record().FilingStatus = "J";
    s.record().ExemptionCount = "2";
  };
  for (bool fails : {false, true}) {
    Session s(KeyScript().Type("BB1").F(1));
    withDefaults(s);
    s.platform().copyFails = fails;
    s.KeepCopies().Enter(Place::kSpreadsheetMenu);
    s.Run(Place::kScreenTwo);
    ASSERT_EQ(s.terminal().waits.size(), 5u);
    auto said = [&](size_t wait) {
      return ScreenRow(s.WaitScreen(wait), 25).find(kCopyNotKept) != std::string::npos;
    };
    EXPECT_FALSE(said(0));
    EXPECT_FALSE(said(1));
    EXPECT_EQ(ScreenRow(s.WaitScreen(2), 25).rfind(kCopyNotKept, 0) == 0, fails)
        << ScreenRow(s.WaitScreen(2), 25);
    EXPECT_EQ(ScreenRow(s.WaitScreen(4), 25).find_first_not_of(' '), std::string::npos)
        << ScreenRow(s.WaitScreen(4), 25);
  }
  // The message leaves the cursor where the menu put it.
  Session kept(KeyScript().Type("BB")), notKept(KeyScript().Type("BB"));
  notKept.platform().copyFails = true;
  for (Session* s : {&kept, &notKept}) {
    withDefaults(*s);
    s->KeepCopies().Enter(Place::kSpreadsheetMenu);
    s->Run(Place::kScreenTwo);
  }
  EXPECT_EQ(notKept.Row(25).rfind(kCopyNotKept, 0), 0u);
  EXPECT_EQ(notKept.console().screen().row(), kept.console().screen().row());
  EXPECT_EQ(notKept.console().screen().col(), kept.console().screen().col());
}

// A start does its work on the disk once its menu stands on the screen, and
// lets the block file it came in go only after that: until then the file
// holds the analysis. Keys that run out at the menu are a hang-up right
// there; the copy stands all the same.
TEST(KeptAnalysis, AStartWritesItsCopyOnceItsMenuIsShownAndOnlyThenLetsItsFileGo) {
  struct Case {
    const char* what;
    Place start;
    bool copyFails;
    const char* menu;
    bool kept;  // what the file it came in is told
  } cases[] = {
      {"handed back", Place::kSpreadsheetMenu, false, "TAX ANALYSIS & SPREADSHEET MENU", true},
      {"handed back, no copy can be kept", Place::kSpreadsheetMenu, true,
       "TAX ANALYSIS & SPREADSHEET MENU", false},
      {"to the main menu, which drops a copy", Place::kMainMenu, false,
       "FEDERAL 1987 TAX ANALYSIS MENU", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Session s{KeyScript()};
    s.record().ClientName = "SMITH";
    s.platform().copy = "a copy this program kept before";
    s.platform().copyFails = c.copyFails;
    // What the screen and the file had seen when the hold was taken and the
    // copy written or dropped, and when the file was let go.
    // (An end tries a copy that could not be written once more: that is the
    // end's work, not the start's.)
    std::vector<size_t> shownAtCopy;
    std::vector<bool> handedIn;
    s.platform().onCopy = [&] {
      if (!handedIn.empty()) return;
      EXPECT_TRUE(s.terminal().waits.empty());
      shownAtCopy.push_back(s.terminal().shown.size());
    };
    s.KeepCopies().TakeOver([&](bool kept) {
      EXPECT_TRUE(s.terminal().waits.empty());
      EXPECT_EQ(shownAtCopy, (std::vector<size_t>{1, 1}));
      handedIn.push_back(kept);
    });
    s.Run(c.start);
    EXPECT_EQ(s.platform().holds, 1);
    ASSERT_EQ(s.terminal().shown.size(), 1u);
    EXPECT_NE(s.terminal().shown[0].find(c.menu), std::string::npos) << s.terminal().shown[0];
    EXPECT_EQ(handedIn, std::vector<bool>{c.kept});
    if (c.start == Place::kMainMenu) {
      EXPECT_FALSE(s.platform().copy);
    } else if (!c.copyFails) {
      ASSERT_EQ(s.platform().copyWrites.size(), 1u);
      EXPECT_EQ(ReadBlock(*s.platform().copy).record->ClientName, "SMITH");
    }
  }
}

// A start that ends before its first wait does the work it put off on its
// way out: a hand-over at once, here.
TEST(KeptAnalysis, AStartThatEndsBeforeItsFirstWaitLetsItsFileGoOnTheWayOut) {
  Session s{KeyScript()};
  std::vector<bool> handedIn;
  s.KeepCopies().TakeOver([&](bool kept) { handedIn.push_back(kept); });
  s.Run(Place::kSuiteHandOver);
  ASSERT_TRUE(s.handedOver);
  EXPECT_EQ(handedIn, std::vector<bool>{false});
  EXPECT_TRUE(s.terminal().shown.empty());
}

// A start whose first copy could not be written leaves the file it came in
// (a kept copy taken by `kolvan PATH` stays so); once a later write of the
// same analysis succeeds, the file is let go, so that no stale copy stays
// beside the program's own. After the main menu has cleared that analysis the
// file stays as it was.
TEST(KeptAnalysis, AFileLeftForWantOfACopyGoesOnceACopyIsWritten) {
  for (bool clearedFirst : {false, true}) {
    SCOPED_TRACE(clearedFirst ? "the analysis cleared first" : "the same analysis");
    // F10 mends the state directory; then screen 1 changes the analysis.
    KeyScript keys = KeyScript().F(10);
    if (clearedFirst) keys = keys.Type("6").Type("1");
    Session s(ScreenOneWithClient(keys, "JONES"));
    s.record().ClientName = "SMITH";
    s.record().FilingStatus = "J";
    s.platform().copyFails = true;
    s.console().EnableKey(10);
    s.console().BindKey(10, [&s] { s.platform().copyFails = false; });
    std::vector<bool> handedIn;
    s.KeepCopies().TakeOver([&](bool kept) { handedIn.push_back(kept); });
    s.Run(Place::kSpreadsheetMenu);
    const std::vector<bool> told =
        clearedFirst ? std::vector<bool>{false} : std::vector<bool>{false, true};
    EXPECT_EQ(handedIn, told);
    ASSERT_TRUE(s.platform().copy);
    EXPECT_EQ(ReadBlock(*s.platform().copy).record->ClientName, "JONES") << s.Screen();
  }
}

// A copy removed from under the program (by hand, or by a program of
// another machine that shares the home) is written again at the next wait,
// or at an ending that comes first; while it stands, an unchanged analysis
// is not written again. So too after a start, whose first wait wrote the
// copy that a later one looks for.
TEST(KeptAnalysis, ACopyRemovedFromUnderTheProgramIsWrittenAgain) {
  struct Case {
    bool ending;  // the run ends where the copy is gone
    bool start;   // the run is a start, which writes its copy at its first wait
  } cases[] = {{false, false}, {true, false}, {false, true}, {true, true}};
  for (const Case& c : cases) {
    const bool ending = c.ending;
    SCOPED_TRACE(std::string(ending ? "at an ending" : "at the next wait") +
                 (c.start ? ", after a start" : ""));
    // At the spreadsheet menu: a key it ignores, F10, at which the copy is
    // removed (and, for an ending, the run ends), another key it ignores, and
    // F8, at which the copy is looked for.
    Session s(KeyScript().Type("7").F(10).Type("8").F(8));
    s.console().EnableKey(10);
    s.console().BindKey(10, [&s, ending] {
      s.platform().copy.reset();
      if (ending) throw ScriptEnd{};
    });
    std::optional<bool> there;
    s.console().EnableKey(8);
    s.console().BindKey(8, [&] { there = s.platform().copy.has_value(); });
    std::vector<bool> handedIn;
    if (c.start) s.KeepCopies().TakeOver([&](bool kept) { handedIn.push_back(kept); });
    s.KeepCopies();
    s.Run(Place::kSpreadsheetMenu);
    EXPECT_EQ(handedIn, c.start ? std::vector<bool>{true} : std::vector<bool>{});
    EXPECT_EQ(there, ending ? std::nullopt : std::optional<bool>(true));
    ASSERT_TRUE(s.platform().copy);
    ASSERT_EQ(s.platform().copyWrites.size(), 2u);
    EXPECT_EQ(s.platform().copyWrites[1], s.platform().copyWrites[0]);
  }
}

// A run that ends because memory ran out even for the handler's message
// keeps the copy where memory allows, and the copy's own write running out
// does not take the place of the end in flight: the program still learns of
// failure 7 and keeps the analysis in its block file.
TEST(KeptAnalysis, AnEndOutOfMemoryKeepsTheCopyWhereTheMemoryLeftAllows) {
  for (bool copyRunsOut : {false, true}) {
    // The save's prompt, then F10 twice: a change of the analysis, and
    // memory that runs out, at the prompt and at the handler's message.
    Session s(KeyScript().Type("4").F(10).F(10));
    s.console().EnableKey(10);
    s.console().BindKey(10, [&s, copyRunsOut] {
      s.record().ClientName = "JONES";
      s.platform().copyRunsOutOfMemory = copyRunsOut;
      throw std::bad_alloc();
    });
    s.record().ClientName = "SMITH";
    s.KeepCopies().Enter(Place::kSpreadsheetMenu);
    s.Run(Place::kSpreadsheetMenu);
    ASSERT_TRUE(s.unhandled) << copyRunsOut;
    EXPECT_EQ(s.unhandled->code, FailureCode::kOutOfMemory) << copyRunsOut;
    ASSERT_TRUE(s.platform().copy) << copyRunsOut;
    BlockRead copy = ReadBlock(*s.platform().copy);
    ASSERT_TRUE(copy.record) << copy.error;
    // Written at the handler's message when it can be; the page's copy,
    // whole, when it cannot.
    EXPECT_EQ(copy.record->ClientName, copyRunsOut ? "SMITH" : "JONES");
  }
}

}  // namespace
}  // namespace kesta
