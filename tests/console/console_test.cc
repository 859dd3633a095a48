#include "console/console.h"

#include <gtest/gtest.h>

#include <functional>
#include <string_view>

#include "console/keys.h"
#include "framework/place.h"
#include "numbers/failure.h"
#include "support/script_terminal.h"
#include "support/session.h"

namespace kesta {
namespace {

using testing::ScreenRow;

struct Rig {
  explicit Rig(const KeyScript& keys, ConsoleSettings s = {.caps = CapsLock::kOff})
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

TEST(ReadLine, KeepsEveryCharacterTo255AndEchoesItsEndOnItsOwnRow) {
  // 100 characters from column 61 (room for 20): the echo shows the last 20,
  // Backspace brings the earlier ones back into view; the rows around stay.
  std::string typed;
  for (int i = 0; i < 100; ++i) typed += static_cast<char>('0' + i % 10);
  Rig r(KeyScript().Type(typed).Key(key::kBackspace).Enter());
  for (int row : {4, 5, 6}) r.con.WriteAt(row, 1, std::string(80, '#'));
  r.con.PlaceCursor(5, 61);
  EXPECT_EQ(r.con.ReadLine("", false), typed.substr(0, 99));
  const std::string ahead(60, '#');
  EXPECT_EQ(ScreenRow(r.term.waits[100], 5), ahead + typed.substr(80));
  EXPECT_EQ(r.con.screen().Row(5), ahead + typed.substr(79, 20));
  EXPECT_EQ(r.con.screen().Row(4), std::string(80, '#'));
  EXPECT_EQ(r.con.screen().Row(6), std::string(80, '#'));
  EXPECT_EQ(r.con.screen().col(), 81);  // after the text, as if at its end

  // Short again: the freed cells are blanked and the cursor follows the text.
  Rig back(KeyScript().Type(std::string(30, 'x')).Type(std::string(25, '\b')).Enter());
  back.con.WriteAt(3, 1, std::string(80, '#'));
  back.con.PlaceCursor(3, 71);
  EXPECT_EQ(back.con.ReadLine("", false), std::string(5, 'x'));
  EXPECT_EQ(back.con.screen().Row(3), std::string(70, '#') + "xxxxx" + std::string(5, ' '));
  EXPECT_EQ(back.con.screen().col(), 76);

  Rig r255(KeyScript().Type(std::string(300, '7')).Enter());
  r255.con.PlaceCursor(3, 1);
  EXPECT_EQ(r255.con.ReadLine("", false).size(), 255u);
  EXPECT_EQ(r255.term.bells, 45);  // every key past 255 refused aloud

  Rig bottom(KeyScript().Type(std::string(40, 'Z')).Enter());
  bottom.con.PlaceCursor(25, 60);
  EXPECT_EQ(bottom.con.ReadLine("", false).size(), 40u);
  EXPECT_EQ(bottom.con.screen().scrolls(), 0);
  EXPECT_EQ(bottom.con.screen().Row(24), std::string(80, ' '));
}

TEST(ReadLine, TheFirstTypedCharacterBlanksTheCoveredCells) {
  struct Case {
    const char* what;
    KeyScript keys;
    std::string row;  // columns 11 to 30 when the keys ran out
  } cases[] = {
      {"nothing typed", KeyScript(), "OLD VALUE      #####"},
      {"one character", KeyScript().Type("N"), "N              #####"},
      {"typed and taken back", KeyScript().Type("NE").Key(key::kBackspace).Key(key::kBackspace),
       "               #####"},
  };
  for (const Case& c : cases) {
    Rig r(c.keys);
    r.con.WriteAt(2, 1, std::string(80, '#'));
    r.con.WriteAt(2, 11, "OLD VALUE" + std::string(6, ' '));
    r.con.PlaceCursor(2, 11);
    EXPECT_THROW(r.con.ReadLine("", false, {11, 25}), ScriptEnd) << c.what;
    EXPECT_EQ(r.con.screen().Slice(2, 11, 20), c.row) << c.what;
    EXPECT_EQ(r.con.screen().Slice(2, 1, 10), std::string(10, '#')) << c.what;
  }
}

TEST(ReadLine, AKeyThatCannotBeStoredRingsTheBellAndIsNotTaken) {
  struct Case {
    const char* what;
    std::string key;
    int bells;
  } cases[] = {
      {"a two-byte character", "\xc3\xa9", 1},
      {"a three-byte character", "\xe2\x82\xac", 1},
      {"a four-byte character", "\xf0\x9f\x98\x80", 1},
      {"a byte above ASCII", "\xe9", 1},
      {"Escape", key::kEscape, 1},
      {"Tab", key::kTab, 1},
      {"a control character", "\x01", 1},
      {"DEL", "\x7f", 1},
      {"an arrow key, which is passed over", key::kLeft, 0},
  };
  for (const Case& c : cases) {
    Rig r(KeyScript().Type("A").Key(c.key).Type("B").Enter());
    r.con.PlaceCursor(4, 1);
    EXPECT_EQ(r.con.ReadLine("", false), "AB") << c.what;
    EXPECT_EQ(r.term.bells, c.bells) << c.what;
    EXPECT_EQ(r.con.screen().Slice(4, 1, 3), "AB ") << c.what;
  }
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

TEST(Keys, TheCapsSettingDecidesWhatALetterBecomesOnceTheLocksAreSet) {
  struct Case {
    CapsLock caps;
    const char* after;  // "aB1" typed once the locks are set
  } cases[] = {
      {CapsLock::kUpper, "AB1"},
      {CapsLock::kShift, "Ab1"},
      {CapsLock::kOff, "aB1"},
  };
  for (const Case& c : cases) {
    Rig r(KeyScript().Type("aB").Type("aB1").Key("\xc3\xa9"), ConsoleSettings{.caps = c.caps});
    std::string before = r.con.WaitKey();
    before += r.con.WaitKey();
    EXPECT_EQ(before, "aB") << c.after;  // nothing changes before the locks
    r.con.SetKeyboardLocks();
    std::string after;
    for (int i = 0; i < 3; ++i) after += r.con.WaitKey();
    EXPECT_EQ(after, c.after);
    EXPECT_EQ(r.con.WaitKey(), "\xc3\xa9");  // a key wait passes anything else on
  }
}

TEST(Keys, TheHeldCapsLockChangesTheTwentySixLettersOfEachCaseAndNoOtherCharacter) {
  // Every ASCII character, the neighbours of the letters among them ("@", "[",
  // "`", "{"), typed once the locks are set; what each becomes is read from
  // the two alphabets, not from character arithmetic.
  constexpr std::string_view kLower = "abcdefghijklmnopqrstuvwxyz";
  constexpr std::string_view kUpper = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  auto upper = [&](char c) {
    const size_t i = kLower.find(c);
    return i == std::string_view::npos ? c : kUpper[i];
  };
  auto inverted = [&](char c) {
    const size_t u = kUpper.find(c);
    return u == std::string_view::npos ? upper(c) : kLower[u];
  };
  auto same = [](char c) { return c; };
  struct Case {
    CapsLock caps;
    std::function<char(char)> becomes;
  } cases[] = {
      {CapsLock::kUpper, upper},
      {CapsLock::kShift, inverted},
      {CapsLock::kOff, same},
  };
  std::string all;
  for (int c = 0; c < 128; ++c) all += static_cast<char>(c);
  for (const Case& c : cases) {
    Rig r(KeyScript().Type(all), ConsoleSettings{.caps = c.caps});
    r.con.SetKeyboardLocks();
    for (char typed : all) {
      EXPECT_EQ(r.con.WaitKey(), std::string(1, c.becomes(typed)))
          << "character " << static_cast<int>(typed) << " with caps setting "
          << static_cast<int>(c.caps);
    }
  }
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
  r.printer.failCode = FailureCode::kDeviceFault;
  try {
    r.con.Print("C");
    FAIL() << "no failure";
  } catch (const Failure& f) {
    EXPECT_EQ(CodeNumber(f.code), 25);
  }
}

// The printing of one screen is bounded from one wait for the user to the
// next: the console says so to the printer at every key it waits for, a line
// entry's keys too, and never between two print lists.
TEST(Printer, EveryWaitForTheUserStartsTheNextScreensPrinting) {
  struct Recorder : Printer {
    void Write(std::string_view text) override { seen += text; }
    void NextScreen() override { seen += '|'; }
    std::string seen;
  } printer;
  ScriptTerminal term(KeyScript().Type("K").Line("AB"));
  Console con(term, printer);
  con.Print("1", false);
  con.Print("2", false);
  con.WaitKey();
  con.Print("3", false);
  con.ReadLine("", false);
  con.Print("4", false);
  EXPECT_EQ(printer.seen, "12|3|||4");
}

}  // namespace
}  // namespace kesta
