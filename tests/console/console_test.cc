#include "console/console.h"

#include <gtest/gtest.h>

#include "console/failure.h"
#include "console/keys.h"
#include "console/script_terminal.h"
#include "shell/place.h"

namespace kesta {
namespace {

struct Rig {
  explicit Rig(const KeyScript& keys, ConsoleSettings s = {.caps = false})
      : term(keys), con(term, printer, s) {}
  ScriptTerminal term;
  MemoryPrinter printer;
  Console con;
};

TEST(ReadLine, EchoesEditsAndReturnsTheLineAsTyped) {
  Rig r(KeyScript().Type(" ab").Key(key::kBackspace).Type("C ").Key(key::kLeft).Enter());
  r.con.PlaceCursor(5, 10);
  std::string line = r.con.ReadLine("NAME: ", false);
  EXPECT_EQ(line, " aC ");
  EXPECT_EQ(r.con.screen().Slice(5, 10, 12), "NAME:  aC   ");
  EXPECT_EQ(r.con.screen().row(), 5);  // no line end
  EXPECT_EQ(r.con.screen().col(), 20);
}

TEST(ReadLine, LineEndMovesToTheNextRow) {
  Rig r(KeyScript().Line("1"));
  r.con.PlaceCursor(7, 3);
  EXPECT_EQ(r.con.ReadLine("", true), "1");
  EXPECT_EQ(r.con.screen().row(), 8);
  EXPECT_EQ(r.con.screen().col(), 1);
}

TEST(ReadLine, StopsAt255CharactersAndNeverScrollsRow25) {
  Rig r(KeyScript().Type(std::string(300, '7')).Enter());
  r.con.PlaceCursor(3, 1);
  EXPECT_EQ(r.con.ReadLine("", false).size(), 255u);

  Rig bottom(KeyScript().Type(std::string(40, 'Z')).Enter());
  bottom.con.PlaceCursor(25, 60);
  EXPECT_EQ(bottom.con.ReadLine("", false).size(), 21u);
  EXPECT_EQ(bottom.con.screen().scrolls(), 0);
}

TEST(AskQuestion, AddsTheQuestionMarkAndTrims) {
  Rig r(KeyScript().Line("  Y  "));
  r.con.PlaceCursor(16, 32);
  EXPECT_EQ(r.con.AskQuestion("HARDCOPY (Y/N)", true), "Y");
  EXPECT_EQ(r.con.screen().Slice(16, 32, 16), "HARDCOPY (Y/N)? ");
}

TEST(Events, AnArmedFunctionKeyIsTakenAndAnUnarmedOneIsAKey) {
  Rig r(KeyScript().F(3).F(4).Type("x"));
  int f3 = 0;
  r.con.BindKey(3, [&] { ++f3; });
  r.con.EnableKey(3);
  EXPECT_EQ(r.con.PollKey(), "");  // the event resumed the screen
  EXPECT_EQ(f3, 1);
  std::string f4 = r.con.PollKey();
  EXPECT_EQ(f4, key::F(4));
  EXPECT_NE(f4, "");
  EXPECT_EQ(r.con.WaitKey(), "x");

  Rig off(KeyScript().F(3).Type("y"));
  off.con.BindKey(3, [&] { ++f3; });
  off.con.DisableKey(3);
  EXPECT_EQ(off.con.PollKey(), key::F(3));
  EXPECT_EQ(f3, 1);
}

TEST(Events, ResumingHandlerDuringEntryKeepsTheTypedText) {
  // F9 covers the entry (as the calculator box would) and returns; F3 only sets
  // its flags. The entry goes on with what was typed.
  Rig r(KeyScript().Type("12").F(9).Type("3").F(3).Type("4").Enter());
  r.con.BindKey(9, [&] { r.con.WriteAt(10, 1, "##########"); });
  r.con.EnableKey(9);
  bool f3 = false;
  r.con.BindKey(3, [&] { f3 = true; });
  r.con.EnableKey(3);
  r.con.PlaceCursor(10, 5);
  EXPECT_EQ(r.con.ReadLine("", false), "1234");
  EXPECT_TRUE(f3);
  EXPECT_EQ(r.con.screen().Slice(10, 5, 4), "1234");
}

TEST(Events, AbandoningHandlerLeavesTheEntryAndMayBeTakenAgain) {
  Rig r(KeyScript().Type("99").F(1).F(1));
  r.con.BindKey(1, [] { throw Jump{Place::kSpreadsheetMenu}; });
  r.con.EnableKey(1);
  EXPECT_THROW(r.con.ReadLine("", false), Jump);
  EXPECT_THROW(r.con.PollKey(), Jump);  // not left marked as running
}

TEST(Events, AHandlerIsNotEnteredAgainWhileItRuns) {
  Rig r(KeyScript().F(9).F(9).Line("Q"));
  int depth = 0, maxDepth = 0;
  r.con.BindKey(9, [&] {
    ++depth;
    maxDepth = std::max(maxDepth, depth);
    std::string inner = r.con.PollKey();  // a second F9 is an ordinary key here
    EXPECT_EQ(inner, key::F(9));
    --depth;
  });
  r.con.EnableKey(9);
  r.con.PollKey();
  EXPECT_EQ(maxDepth, 1);
}

TEST(Keys, CapsLockEmulationStartsWithTheKeyboardLocks) {
  Rig r(KeyScript().Type("aB").Type("aB1"), ConsoleSettings{.caps = true});
  EXPECT_EQ(r.con.WaitKey(), "a");
  EXPECT_EQ(r.con.WaitKey(), "B");
  r.con.SetKeyboardLocks();
  EXPECT_EQ(r.con.WaitKey(), "A");
  EXPECT_EQ(r.con.WaitKey(), "b");
  EXPECT_EQ(r.con.WaitKey(), "1");
}

TEST(Sound, BellAndTonesFollowTheSoundSettingButPausesRun) {
  Rig on(KeyScript(), ConsoleSettings{.sound = true});
  on.con.Bell();
  on.con.Tone(341, 18.2);
  EXPECT_EQ(on.term.bells, 1);
  EXPECT_EQ(on.term.tones.size(), 1u);
  EXPECT_DOUBLE_EQ(on.term.clock, 1.0);

  Rig off(KeyScript(), ConsoleSettings{.sound = false});
  off.con.Bell();
  off.con.Tone(341, 18.2);
  EXPECT_EQ(off.term.bells, 0);
  EXPECT_TRUE(off.term.tones.empty());
  EXPECT_DOUBLE_EQ(off.term.clock, 1.0);
}

TEST(Printer, ListsEndWithALineEndAndFailuresCarryTheirCode) {
  Rig r{KeyScript()};
  r.con.Print("A");
  r.con.Print("B", false);
  EXPECT_EQ(r.printer.text, "A\nB");
  r.printer.failCode = 25;
  try {
    r.con.Print("C");
    FAIL() << "no failure";
  } catch (const Failure& f) {
    EXPECT_EQ(f.code, 25);
  }
}

}  // namespace
}  // namespace kesta
