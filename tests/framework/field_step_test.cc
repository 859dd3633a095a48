#include "framework/field_step.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/session.h"

namespace kesta {
namespace {

using testing::Session;

// A walk over four fields whose steps end as a script says (then "on" once
// the script is used up); every step reports its field and whether it was
// forced.
struct Visit {
  int field;
  bool forced;
  bool operator==(const Visit&) const = default;
};

struct WalkRun {
  std::vector<Visit> visits;
  bool completed = false;
};

WalkRun Walk(const FieldWalk& walk, std::vector<StepEnd> ends, int from = 0) {
  WalkRun run;
  size_t next = 0;
  run.completed = WalkFields(from, 4, walk, [&](int field, bool forced) {
    run.visits.push_back({field, forced});
    return next < ends.size() ? ends[next++] : StepEnd::On();
  });
  return run;
}

TEST(FieldStep, WalkGoesWhereEachEndSays) {
  const FieldWalk same{.first = FirstBack::kSame};
  const FieldWalk on{.first = FirstBack::kOn};
  const FieldWalk named{.backTo = [](int f) { return f == 2 ? 0 : f; }};
  struct Case {
    const char* what;
    const FieldWalk* walk;
    std::vector<StepEnd> ends;
    int from;
    std::vector<Visit> visits;
  };
  const StepEnd back = StepEnd::Back();
  const StepEnd again = StepEnd::Again();
  const Case cases[] = {
      {"R goes to the field above, not forced",
       &same,
       {StepEnd::On(), StepEnd::On(), back},
       0,
       {{0, false}, {1, false}, {2, false}, {1, false}, {2, false}, {3, false}}},
      {"R in a first field reads it again, forced",
       &same,
       {back},
       0,
       {{0, false}, {0, true}, {1, false}, {2, false}, {3, false}}},
      {"R in a first field goes on",
       &on,
       {back},
       0,
       {{0, false}, {1, false}, {2, false}, {3, false}}},
      {"a walk started further down goes above its start",
       &same,
       {back},
       2,
       {{2, false}, {1, false}, {2, false}, {3, false}}},
      {"a refused field is read again, forced that once only",
       &same,
       {again, again, StepEnd::On(), back},
       0,
       {{0, false},
        {0, true},
        {0, true},
        {1, false},
        {0, false},
        {1, false},
        {2, false},
        {3, false}}},
      {"a table names where R goes",
       &named,
       {StepEnd::On(), StepEnd::On(), back},
       0,
       {{0, false}, {1, false}, {2, false}, {0, false}, {1, false}, {2, false}, {3, false}}},
      {"a step jumps, to the end too",
       &same,
       {StepEnd::To(3), StepEnd::To(4)},
       0,
       {{0, false}, {3, false}}},
  };
  for (const Case& c : cases) {
    const WalkRun run = Walk(*c.walk, c.ends, c.from);
    EXPECT_TRUE(run.completed) << c.what;
    EXPECT_EQ(run.visits, c.visits) << c.what;
  }
}

TEST(FieldStep, RInAFirstFieldThatGoesOutLeavesTheWalk) {
  const WalkRun out =
      Walk({.first = FirstBack::kOut}, {StepEnd::On(), StepEnd::Back(), StepEnd::Back()});
  EXPECT_FALSE(out.completed);
  EXPECT_EQ(out.visits, (std::vector<Visit>{{0, false}, {1, false}, {0, false}}));
}

// One line read at a spot over an offered text, on rows 5 and 6 of dots; the
// line, or the screen where the keys ran out.
struct LineRun {
  LineRun(const KeyScript& keys, const FieldSpot& spot, std::string offered, std::string previous)
      : s(keys) {
    s.console().WriteAt(5, 1, std::string(79, '.'));
    s.console().WriteAt(6, 1, std::string(79, '.'));
    try {
      line = ReadField(s.console(), spot, offered, previous);
    } catch (const ScriptEnd&) {
    }
  }
  Session s;
  FieldLine line;
};

TEST(FieldStep, EmptyKeepsThePreviousTextAndCapitalRGoesBack) {
  const FieldSpot covered{.row = 5, .col = 70, .blanks = 4};
  const FieldSpot plain{.row = 5, .col = 11, .offerCol = 10, .offer = Offer::kPlain};
  struct Case {
    const char* what;
    const FieldSpot* spot;
    const char* typed;
    const char* offered;
    const char* previous;
    FieldLine line;
  };
  const Case cases[] = {
      {"a typed line is the text", &covered, "12", "7", "7", {"12", "12", false}},
      {"an empty line keeps the previous text", &covered, "", "7", "7", {"7", "7", false}},
      {"R restores the previous text", &covered, "R", "7", "7", {"R", "7", true}},
      // A covered offer is taken as typed again by an empty line.
      {"an offered R is the command", &covered, "", "R", "R", {"R", "R", true}},
      {"a plain empty line is empty", &plain, "", "R", "R", {"", "R", false}},
      {"a number offered in another form", &plain, "", "1,234.50", "1234.5", {"", "1234.5", false}},
      {"lower-case r is a text", &plain, "r", "7", "7", {"r", "r", false}},
  };
  for (const Case& c : cases) {
    LineRun run(KeyScript().Line(c.typed), *c.spot, c.offered, c.previous);
    EXPECT_EQ(run.line.typed, c.line.typed) << c.what;
    EXPECT_EQ(run.line.text, c.line.text) << c.what;
    EXPECT_EQ(run.line.back, c.line.back) << c.what;
  }
}

TEST(FieldStep, CoveredOfferIsCutAtTheRowEndAndBlankedByTheFirstKey) {
  // Offered at 70 with five blanks: twelve characters, cut at column 80, so
  // the row below keeps its dots; the first key typed blanks all of it.
  const FieldSpot spot{.row = 5, .col = 70, .blanks = 5};
  LineRun shown(KeyScript(), spot, "1234567", "1234567");
  EXPECT_EQ(shown.s.At(5, 69, 12), ".1234567    ");
  EXPECT_EQ(shown.s.At(6, 1, 3), "...");
  LineRun typed(KeyScript().Type("9"), spot, "1234567", "1234567");
  EXPECT_EQ(typed.s.At(5, 69, 12), ".9          ");
}

TEST(FieldStep, TheFirstKeyBlanksWhatStandsInTheFieldAndNothingElse) {
  // Row 5 is dots; the field's room is eight cells from 10. A prompt from 11
  // writes over the offer; without one, the offer's sign position at 10 is
  // the field's.
  const FieldSpot prompted{.row = 5,
                           .col = 11,
                           .blanks = 2,
                           .offerCol = 10,
                           .offer = Offer::kPlain,
                           .prompt = "P: ",
                           .room = 8};
  const FieldSpot signed_{.row = 5, .col = 11, .offerCol = 10, .offer = Offer::kPlain, .room = 8};
  const FieldSpot covered{.row = 5, .col = 11, .blanks = 2, .roomCol = 10, .room = 8};
  struct Case {
    const char* what;
    const FieldSpot* spot;
    const char* standing;  // written at 11 before the step
    const char* offered;
    const char* typed;
    const char* row;  // columns 9 to 18 where the keys ran out
  };
  const Case cases[] = {
      {"the offer stands where the spot says, the prompt over it", &prompted, "", " 1,234", "",
       ". P: 34  ."},
      {"the first key blanks the offer after the prompt", &prompted, "", " 1,234", "9",
       ". P: 9   ."},
      {"and an offered minus sign before the entry point", &signed_, "", "-1,234", "9",
       ". 9      ."},
      {"a refused answer left in the room goes too", &signed_, "REFUSED", "", "9", ". 9      ."},
      {"a covered offer shorter than what stands there", &covered, "REFUSED", "7", "9",
       ". 9      ."},
      // Until a key is typed, the offer shows alone, not over the older text.
      {"an offer is written over a clean field", &covered, "REFUSED", "7", "", ". 7      ."},
  };
  for (const Case& c : cases) {
    Session s(KeyScript().Type(c.typed));
    s.console().WriteAt(5, 1, std::string(79, '.'));
    s.console().WriteAt(5, 11, c.standing);
    try {
      ReadField(s.console(), *c.spot, c.offered, c.offered);
    } catch (const ScriptEnd&) {
    }
    EXPECT_EQ(s.At(5, 9, 10), c.row) << c.what;
    EXPECT_EQ(s.At(5, 19, 61), std::string(61, '.')) << c.what;
  }
}

}  // namespace
}  // namespace kesta
