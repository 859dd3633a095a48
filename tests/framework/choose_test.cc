#include "framework/choose.h"

#include <gtest/gtest.h>

#include "support/session.h"

namespace kesta {
namespace {

using testing::ScreenRow;
using testing::Session;

constexpr std::string_view kPrompt = "(E)DIT  (N)EXT  (B)ACK";

// The calculator (F9) covers the prompt row; a refused key is made visible by
// `onKey`, which scribbles over it. What the row shows at the next wait tells
// whether the prompt was written again.
TEST(Choose, WritesThePromptAgainAsTheScreenAsks) {
  struct Case {
    Redraw redraw;
    const char* afterEvent;    // row 25 from column 29 at the wait after F9
    const char* afterRefusal;  // at the wait after the refused "q"
  };
  const Case cases[] = {
      {Redraw::kEveryWait, "(E)DIT", "(E)DIT"},
      {Redraw::kAfterRefusal, "######", "(E)DIT"},
      {Redraw::kAfterEvent, "(E)DIT", "......"},
      {Redraw::kOnce, "######", "......"},
  };
  for (const Case& c : cases) {
    Session s(KeyScript().F(9).Type("q").Type("E"));
    Console& con = s.console();
    con.EnableKey(9);
    con.BindKey(9, [&] { con.WriteAt(25, 1, std::string(79, '#')); });
    const std::string k = Choose(con, {.row = 25,
                                       .col = 29,
                                       .prompt = kPrompt,
                                       .keys = "ENB",
                                       .redraw = c.redraw,
                                       .onKey = [&](const std::string& key) {
                                         if (key == "q") con.WriteAt(25, 1, std::string(79, '.'));
                                       }});
    EXPECT_EQ(k, "E");
    EXPECT_EQ(ScreenRow(s.WaitScreen(1), 25).substr(28, 6), c.afterEvent)
        << static_cast<int>(c.redraw);
    EXPECT_EQ(ScreenRow(s.WaitScreen(2), 25).substr(28, 6), c.afterRefusal)
        << static_cast<int>(c.redraw);
  }
}

// What the kept item holds while the screen waits, seen from two calculator
// openings after a refused "q".
TEST(Choose, KeepsTheKeyAsTheScreenAsks) {
  struct Case {
    Keep keep;
    std::vector<std::string> seen;
  };
  const Case cases[] = {
      {Keep::kKeys, {"q", "q"}},
      {Keep::kEveryPoll, {"q", ""}},
  };
  for (const Case& c : cases) {
    Session s(KeyScript().Type("q").F(9).F(9).Type("N"));
    std::string kept = "before";
    std::vector<std::string> seen;
    s.console().EnableKey(9);
    s.console().BindKey(9, [&] { seen.push_back(kept); });
    const std::string k =
        Choose(s.console(), {.prompt = kPrompt, .keys = "ENB", .keep = &kept, .keepAs = c.keep});
    EXPECT_EQ(k, "N");
    EXPECT_EQ(kept, "N");
    EXPECT_EQ(seen, c.seen) << static_cast<int>(c.keep);
  }
}

TEST(Choose, TakesOnlyTheOfferedKeysExactly) {
  // Lower case and function keys are refused; nothing is taken from them.
  Session s(KeyScript().Type("e").F(5).Type("1").Type("B"));
  EXPECT_EQ(Choose(s.console(), {.row = 25, .col = 29, .prompt = kPrompt, .keys = "ENB"}), "B");
  EXPECT_EQ(s.At(25, 29, 22), kPrompt);
}

}  // namespace
}  // namespace kesta
