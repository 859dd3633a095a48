#include "entry/screen_one.h"

#include <gtest/gtest.h>

#include <cstring>

#include "support/golden.h"
#include "support/session.h"

namespace kesta {
namespace {

using testing::ScreenRow;
using testing::Session;

// The client defaults of main-menu choice 1.
void Defaults(Session& s) {
  s.record().AgentName = "ANY GOOD AGENT";
  s.record().ClientName = "ANY CLIENT";
  s.record().FilingStatus = "J";
  s.record().ExemptionCount = "2";
}

struct Fields {
  std::string agent, client, status, exemptions;
  bool operator==(const Fields&) const = default;
};
Fields Of(Session& s) {
  const Record& r = s.record();
  return {r.AgentName, r.ClientName, r.FilingStatus, r.ExemptionCount};
}
std::ostream& operator<<(std::ostream& o, const Fields& f) {
  return o << f.agent << "|" << f.client << "|" << f.status << "|" << f.exemptions;
}

TEST(ScreenOne, DisplayPassWithTheDefaults) {
  Session s{KeyScript()};
  Defaults(s);
  s.Run(Place::kScreenOne);
  EXPECT_SCREEN(s.Screen(), "screen_one_display");
  // Nothing was read: the only wait is the page prompt's.
  EXPECT_EQ(s.terminal().waits.size(), 1u);
  EXPECT_EQ(s.record().ScreenOneMark, "C");
  EXPECT_EQ(s.work().calc.CalculatorRow, 19);
  EXPECT_EQ(s.work().calc.CalculatorColumn, -3);
  EXPECT_EQ(s.console().screen().scrolls(), 0);
}

TEST(ScreenOne, EditPassRefusesBadAnswersAndRGoesBackOneField) {
  struct Case {
    const char* what;
    KeyScript keys;
    Fields after;
  } cases[] = {
      {"Enter in every field changes nothing",
       KeyScript().Enter().Enter().Enter().Enter(),
       {"ANY GOOD AGENT", "ANY CLIENT", "J", "2"}},
      {"a lower-case j is refused and read again",
       KeyScript().Enter().Enter().Line("j").Line("H").Line("3"),
       {"ANY GOOD AGENT", "ANY CLIENT", "H", "3"}},
      {"R in the client's name reads the agent's name again",
       KeyScript().Enter().Line("R").Line("AL").Line("BO").Enter().Enter(),
       {"AL", "BO", "J", "2"}},
      {"R in the agent's name reads it again",
       KeyScript().Line("R").Line("AL").Line("BO").Enter().Enter(),
       {"AL", "BO", "J", "2"}},
      {"R in the filing status reads the client's name again",
       KeyScript().Enter().Enter().Line("R").Line("CY").Line("I").Enter(),
       {"ANY GOOD AGENT", "CY", "I", "2"}},
      {"R in the exemptions reads the filing status again",
       KeyScript().Enter().Enter().Enter().Line("R").Line("E").Line("4"),
       {"ANY GOOD AGENT", "ANY CLIENT", "E", "4"}},
      {"-1 exemptions are refused, two and a half accepted",
       KeyScript().Enter().Enter().Enter().Line("-1").Line("2.5"),
       {"ANY GOOD AGENT", "ANY CLIENT", "J", "2.5"}},
      {"a word counts 0 and is accepted",
       KeyScript().Enter().Enter().Enter().Line("TWO").Line("X"),
       {"ANY GOOD AGENT", "ANY CLIENT", "J", "TWO"}},
  };
  for (const Case& c : cases) {
    KeyScript keys = KeyScript().Type("E");
    for (const std::string& k : c.keys.keys()) keys.Key(k);
    Session s(keys);
    Defaults(s);
    s.Run(Place::kScreenOne);
    EXPECT_EQ(Of(s), c.after) << c.what;
    // The pass ended at the page prompt, with every value from column 40.
    EXPECT_EQ(s.At(25, 23, 11), "(E)DIT PAGE") << c.what;
    EXPECT_EQ(s.At(10, 38, 2 + static_cast<int>(c.after.status.size())), "  " + c.after.status)
        << c.what;
  }
}

TEST(ScreenOne, AnEditPassReadsAtTheEntryPointOverTheValue) {
  Session s(KeyScript().Type("E"));
  Defaults(s);
  s.Run(Place::kScreenOne);
  EXPECT_SCREEN(s.WaitScreen(1), "screen_one_entry");
}

TEST(ScreenOne, StoredValuesThatFailTheirChecksStopTheDisplayPass) {
  // As retrieved from a client file: a lower-case status and a negative count.
  // An empty answer gives the refused text back, so only a good value leads on.
  Session s(KeyScript().Enter().Line("I").Enter().Line("0"));
  Defaults(s);
  s.record().FilingStatus = "x";
  s.record().ExemptionCount = "-2";
  s.Run(Place::kScreenOne);
  EXPECT_EQ(Of(s), (Fields{"ANY GOOD AGENT", "ANY CLIENT", "I", "0"}));
  // The refused status stood at the entry point when it was read again.
  EXPECT_EQ(ScreenRow(s.WaitScreen(1), 10).substr(37, 3), "x  ");
  // Enter, I Enter at the status; Enter, 0 Enter at the count; the prompt.
  EXPECT_EQ(s.terminal().waits.size(), 7u);
}

TEST(ScreenOne, TheClientNameIsReadWithFortyBlanksAfterIt) {
  Session s(KeyScript().Type("E").Enter());
  Defaults(s);
  s.console().WriteAt(10, 1, "#######");
  s.Run(Place::kScreenOne);
  // At the client's name: its previous text at column 38 and 40 blanks after
  // it, which stop at column 80: row 10 is left alone.
  EXPECT_EQ(ScreenRow(s.WaitScreen(2), 9).substr(37), "ANY CLIENT" + std::string(33, ' '));
  EXPECT_EQ(ScreenRow(s.WaitScreen(2), 10).substr(0, 7), "#######");
}

TEST(ScreenOne, TypingOverTheShownNameBlanksTheRestOfIt) {
  Session s(KeyScript().Type("E").Type("ABCD").Enter());
  Defaults(s);
  s.Run(Place::kScreenOne);
  EXPECT_EQ(s.record().AgentName, "ABCD");
  // Before the first key the old name stands; with the first key it is gone;
  // after the step only the new name is shown.
  EXPECT_EQ(ScreenRow(s.WaitScreen(1), 8).substr(37), "ANY GOOD AGENT" + std::string(29, ' '));
  EXPECT_EQ(ScreenRow(s.WaitScreen(2), 8).substr(37), "A" + std::string(42, ' '));
  EXPECT_EQ(s.Row(8).substr(37), "  ABCD" + std::string(37, ' '));
}

TEST(ScreenOne, ALongNameIsKeptWholeAndNeverLeavesItsRow) {
  std::string name;
  for (int i = 0; i < 200; ++i) name += static_cast<char>('A' + i % 26);
  // Typed into the agent's name, Enter through the page, then "E" again.
  Session s(KeyScript().Type("E").Type(name).Enter().Enter().Enter().Enter().Type("E"));
  Defaults(s);
  s.Run(Place::kScreenOne);
  EXPECT_EQ(s.record().AgentName, name);
  // Every other row as it stood at the same point of an ordinary pass: at
  // the prompt of the display pass, and at the first key of the edit pass.
  const std::string prompt = s.WaitScreen(0);
  const std::string drawn = s.WaitScreen(1);
  const std::string label = ScreenRow(prompt, 8).substr(0, 37);
  struct Moment {
    const char* what;
    std::string screen;
    std::string fromColumn38;
    std::string ordinary;
  } moments[] = {
      {"the last character typed", s.WaitScreen(201), name.substr(200 - 43), drawn},
      {"the pass at its prompt", s.WaitScreen(205), "  " + name.substr(0, 41), prompt},
      {"the page drawn again for the next pass", s.Screen(), name.substr(0, 43), drawn},
  };
  for (const Moment& m : moments) {
    EXPECT_EQ(ScreenRow(m.screen, 8), label + m.fromColumn38) << m.what;
    for (int row = 1; row <= 25; ++row) {
      if (row != 8) {
        EXPECT_EQ(ScreenRow(m.screen, row), ScreenRow(m.ordinary, row))
            << m.what << ", row " << row;
      }
    }
  }
  EXPECT_EQ(s.console().screen().scrolls(), 0);
}

TEST(ScreenOne, CharactersOutsideAsciiAreRefusedAloud) {
  // A UTF-8 character arrives as one key; the keyboard locks hold letters
  // upper case.
  Session s(
      KeyScript().Type("E").Type("Jos").Key("\xc3\xa9").Type(" M").Key("\xc3\xbc").Line("ller"),
      {.caps = CapsLock::kUpper});
  Defaults(s);
  s.console().SetKeyboardLocks();
  s.Run(Place::kScreenOne);
  EXPECT_EQ(s.record().AgentName, "JOS MLLER");
  EXPECT_EQ(s.terminal().bells, 2);
}

}  // namespace
}  // namespace kesta
