#include "framework/field_entry.h"

#include <gtest/gtest.h>

#include <vector>

#include "console/keys.h"
#include "numbers/formats.h"
#include "support/session.h"

namespace kesta {
namespace {

using testing::Session;

// A small page of three amount fields, as screens 2 to 4 lay them out.
constexpr EntryField kFields[] = {
    {5, 40, "FIRST:", &Record::ClientSalary},
    {6, 39, "SECOND:", &Record::SpouseSalary},
    {7, 40, "THIRD:", &Record::AdditionalSalary},
};

// One page run: the stored texts, the keys, and which fields were read in
// which order (each step that reads reports itself through `before`).
struct PageRun {
  PageRun(const KeyScript& keys, std::vector<std::string> stored, const std::string& command,
          EntryLayout layout = {})
      : s(keys), page(s.program(), kFields, layout) {
    for (size_t i = 0; i < stored.size(); ++i) page.Text(i) = stored[i];
    s.work().PageCommand = command;
    page.before = [this](size_t i, bool reads) {
      if (reads) read.push_back(i);
      steps.push_back(i);
    };
  }
  void Enter() {
    page.DrawFields();
    page.CopyPrevious();
    try {
      page.Enter();
      finished = true;
    } catch (const ScriptEnd&) {
    }
  }
  std::vector<std::string> Texts() { return {page.Text(0), page.Text(1), page.Text(2)}; }

  Session s;
  EntryPage page;
  std::vector<size_t> read;   // fields read, in order
  std::vector<size_t> steps;  // field steps, in order
  bool finished = false;
};

TEST(FieldEntry, DisplayPassReadsNothingAndShowsEveryPicture) {
  PageRun run(KeyScript(), {"1234.5", "R", "-50"}, "");
  run.Enter();
  EXPECT_TRUE(run.finished);
  EXPECT_TRUE(run.read.empty());
  EXPECT_EQ(run.steps, (std::vector<size_t>{0, 1, 2}));
  // The label line: label, PlainNumber of the parsed text, Blanks 12 ...
  EXPECT_EQ(run.s.At(5, 40, 6), "FIRST:");
  // ... then the picture over it from column 58.
  EXPECT_EQ(run.s.At(5, 46, 24),
            " 1234.5     "
            "   1,234.50 ");
  // A stored "R" is an ordinary text: it counts 0 and the pass goes on.
  EXPECT_EQ(run.s.At(6, 58, 12), "       0.00 ");
  EXPECT_EQ(run.s.At(7, 58, 12), "      50.00-");
  EXPECT_EQ(run.Texts(), (std::vector<std::string>{"1234.5", "R", "-50"}));
}

TEST(FieldEntry, EnterKeepsAFieldAndCapitalRGoesBackOne) {
  struct Case {
    const char* what;
    KeyScript keys;
    std::vector<std::string> texts;
    std::vector<size_t> read;
    const char* secondPicture;
  } cases[] = {
      {"Enter everywhere keeps the texts",
       KeyScript().Enter().Enter().Enter(),
       {"10", "20", "30"},
       {0, 1, 2},
       "      20.00 "},
      {"a single blank is not empty and counts 0",
       KeyScript().Enter().Line(" ").Enter(),
       {"10", " ", "30"},
       {0, 1, 2},
       "       0.00 "},
      {"R in the third field reads the second again, then the third",
       KeyScript().Enter().Line("21").Line("R").Line("22").Line("33"),
       {"10", "22", "33"},
       {0, 1, 2, 1, 2},
       "      22.00 "},
      {"R in the first field reads it again at once",
       KeyScript().Line("R").Line("11").Enter().Enter(),
       {"11", "20", "30"},
       {0, 0, 1, 2},
       "      20.00 "},
      {"R in the second field goes back to the first",
       KeyScript().Line("12").Line("R").Enter().Line("25").Enter(),
       {"12", "25", "30"},
       {0, 1, 0, 1, 2},
       "      25.00 "},
      {"a lower-case r is a text",
       KeyScript().Enter().Line("r").Enter(),
       {"10", "r", "30"},
       {0, 1, 2},
       "       0.00 "},
      {"a thousands comma ends the number",
       KeyScript().Enter().Line("1,500").Enter(),
       {"10", "1,500", "30"},
       {0, 1, 2},
       "       1.00 "},
      {"negative amounts are accepted",
       KeyScript().Enter().Line("-7.5").Enter(),
       {"10", "-7.5", "30"},
       {0, 1, 2},
       "       7.50-"},
  };
  for (const Case& c : cases) {
    PageRun run(c.keys, {"10", "20", "30"}, "E");
    run.Enter();
    EXPECT_TRUE(run.finished) << c.what;
    EXPECT_EQ(run.Texts(), c.texts) << c.what;
    EXPECT_EQ(run.read, c.read) << c.what;
    EXPECT_EQ(run.s.At(6, 58, 12), c.secondPicture) << c.what;
  }
}

TEST(FieldEntry, TheEntryPointShowsThePreviousTextAndItsBlanks) {
  // The wait for the second field: "20" and 12 blanks from column 59.
  PageRun run(KeyScript().Line("555").Enter().Enter(), {"10", "20", "30"}, "E");
  run.Enter();
  EXPECT_EQ(testing::ScreenRow(run.s.WaitScreen(4), 6).substr(57, 15), " 20            ");
  // The first field after its step: the picture with the new amount.
  EXPECT_EQ(testing::ScreenRow(run.s.WaitScreen(4), 5).substr(57, 12), "     555.00 ");
}

TEST(FieldEntry, RefusedFieldIsReadAgainEvenInADisplayPass) {
  // A stored value that fails its check stops the display pass at that field.
  PageRun run(KeyScript().Line("5000").Line("4000"), {"1", "4000.01", "3"}, "");
  run.page.check = [&](size_t i) {
    if (i != 1 || ParseNumber(run.page.Text(1)) <= 4000) return true;
    run.s.console().Bell();
    return false;
  };
  run.Enter();
  EXPECT_TRUE(run.finished);
  EXPECT_EQ(run.read, (std::vector<size_t>{1, 1}));
  EXPECT_EQ(run.steps, (std::vector<size_t>{0, 1, 1, 1, 2}));
  EXPECT_EQ(run.s.terminal().bells, 2);
  EXPECT_EQ(run.Texts(), (std::vector<std::string>{"1", "4000", "3"}));
  // An empty answer to a refused field gives back the refused text: refused again.
  PageRun empty(KeyScript().Enter().Line("1"), {"1", "4001", "3"}, "");
  empty.page.check = [&](size_t i) { return i != 1 || ParseNumber(empty.page.Text(1)) <= 4000; };
  empty.Enter();
  EXPECT_EQ(empty.read, (std::vector<size_t>{1, 1}));
  EXPECT_EQ(empty.page.Text(1), "1");
}

TEST(FieldEntry, F3DuringAFieldFinishesItAndDisplaysTheRest) {
  PageRun run(KeyScript().Line("11").Type("2").F(3).Line("2").Line("never"), {"10", "20", "30"},
              "E");
  run.s.console().EnableKey(3);
  run.s.console().BindKey(3, [&] { run.s.work().PageCommand = ""; });
  run.Enter();
  EXPECT_TRUE(run.finished);
  EXPECT_EQ(run.read, (std::vector<size_t>{0, 1}));
  EXPECT_EQ(run.steps, (std::vector<size_t>{0, 1, 2}));
  EXPECT_EQ(run.Texts(), (std::vector<std::string>{"11", "22", "30"}));
  EXPECT_EQ(run.s.At(7, 58, 12), "      30.00 ");
}

TEST(FieldEntry, F1DuringAFieldLeavesEveryTextAsItIs) {
  PageRun run(KeyScript().Line("11").Type("99").F(1), {"10", "20", "30"}, "E");
  run.s.console().EnableKey(1);
  run.s.console().BindKey(1, [] { throw Jump{Place::kSpreadsheetMenu}; });
  EXPECT_THROW(run.Enter(), Jump);
  EXPECT_EQ(run.Texts(), (std::vector<std::string>{"11", "20", "30"}));
}

TEST(FieldEntry, WorksheetColumnsAndItsFirstFieldRule) {
  // Picture and entry at 51; "R" in the first field restores it and moves on.
  PageRun run(KeyScript().Line("R").Line("R").Line("1").Line("3").Line("4"), {"-8", "20", "30"},
              "E", kWorksheetLayout);
  run.Enter();
  EXPECT_TRUE(run.finished);
  EXPECT_EQ(run.read, (std::vector<size_t>{0, 1, 0, 1, 2}));
  EXPECT_EQ(run.Texts(), (std::vector<std::string>{"1", "3", "4"}));
  EXPECT_EQ(run.s.At(5, 51, 12), "       1.00 ");
  // The label line: PlainNumber from right after the label and Blanks 10.
  PageRun shown(KeyScript(), {"-8", "20", "30"}, "", kWorksheetLayout);
  shown.Enter();
  EXPECT_EQ(shown.s.At(5, 46, 5), "-8   ");
  EXPECT_EQ(shown.s.At(5, 51, 12), "       8.00-");
}

TEST(FieldEntry, TheReadingPredicateIsAskedAtEveryField) {
  // Screen 4 reads only while AmtReturnFlag is not 1.
  PageRun run(KeyScript().Line("1").Line("2"), {"10", "20", "30"}, "E");
  run.page.reading = [&] {
    return run.s.work().PageCommand == "E" && run.s.work().AmtReturnFlag != 1;
  };
  run.page.check = [&](size_t i) {
    if (i == 0) run.s.work().AmtReturnFlag = 1;
    return true;
  };
  run.Enter();
  EXPECT_EQ(run.read, (std::vector<size_t>{0}));
  EXPECT_EQ(run.Texts(), (std::vector<std::string>{"1", "20", "30"}));
}

}  // namespace
}  // namespace kesta
