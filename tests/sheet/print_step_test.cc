#include "sheet/print_step.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "batch/report.h"
#include "record/shared_block.h"
#include "sheet/sheet_fixture.h"
#include "support/golden.h"

namespace kesta {
namespace {

using testing::Enters;
using testing::ScreenRow;
using testing::Session;

void FourNotes(Record& r) { testing::EnterFourNotes(r); }

TEST(PrintStep, ThePageAndItsDefaults) {
  Session s{KeyScript()};
  FourNotes(s.record());
  s.record().PrintPaystubAnswer = "N";
  s.work().printStep.PrintColumnsPrevious = "3";
  s.Run(Place::kPrintStep);
  // Each print step offers one column and the paystub analysis again.
  EXPECT_SCREEN(s.Screen(), "print_step");
  EXPECT_EQ(s.record().PrintPaystubAnswer, "Y");
}

// The fields of the print step and their "R" rules: the keys from the start
// of the step, the texts they leave, and the field read when the keys run out
// (its row; the notes are typed from column 11, the answers from 53, and the
// continue prompt leaves the cursor on row 22).
struct PrintCase {
  const char* name;
  KeyScript keys;
  const char* notes[4];
  const char* columns;
  const char* answer;
  int row;
};

TEST(PrintStep, FieldsAndTheirRedoRules) {
  PrintCase cases[] = {
      {"empty lines keep everything",
       Enters(6),
       {"FIRST", "SECOND", "THIRD", "FOURTH"},
       "1",
       "Y",
       22},
      {"a period erases a note",
       KeyScript().Enter().Line(".").Line("NEW 3"),
       {"FIRST", "", "NEW 3", "FOURTH"},
       "",
       "Y",
       15},
      {"R in note 1 reads it again",
       KeyScript().Line("ONE").Line("R"),
       {"ONE", "SECOND", "THIRD", "FOURTH"},
       "",
       "Y",
       12},
      {"R in note 3 goes back to note 2",
       KeyScript().Enter().Line("TWO").Line("R"),
       {"FIRST", "TWO", "THIRD", "FOURTH"},
       "",
       "Y",
       13},
      // Note 4 offers the text it had when the page was drawn.
      {"R at the columns goes back to note 4, which offers its older text",
       Enters(3).Line("NEW 4").Line("R").Enter(),
       {"FIRST", "SECOND", "THIRD", "FOURTH"},
       "1",
       "Y",
       17},
      {"columns 0 and 5 are asked again; a fraction is taken",
       Enters(4).Line("0").Line("5").Line("2.5"),
       {"FIRST", "SECOND", "THIRD", "FOURTH"},
       "2.5",
       "Y",
       18},
      {"a letter counts 0",
       Enters(4).Line("X"),
       {"FIRST", "SECOND", "THIRD", "FOURTH"},
       "X",
       "Y",
       17},
      {"the answer y is asked again, N is taken",
       Enters(5).Line("y").Line("N"),
       {"FIRST", "SECOND", "THIRD", "FOURTH"},
       "1",
       "N",
       22},
      {"R at the answer goes back to the columns",
       Enters(4).Line("4").Line("R"),
       {"FIRST", "SECOND", "THIRD", "FOURTH"},
       "4",
       "Y",
       17},
      {"E reads the notes again, the answer offered as last given",
       KeyScript().Line("ONE").Enter().Enter().Enter().Enter().Line("N").Type("XE"),
       {"ONE", "SECOND", "THIRD", "FOURTH"},
       "1",
       "N",
       12},
  };
  for (PrintCase& c : cases) {
    Session s(c.keys);
    FourNotes(s.record());
    s.Run(Place::kPrintStep);
    SCOPED_TRACE(c.name);
    const Record& r = s.record();
    EXPECT_EQ(r.NoteLine1, c.notes[0]);
    EXPECT_EQ(r.NoteLine2, c.notes[1]);
    EXPECT_EQ(r.NoteLine3, c.notes[2]);
    EXPECT_EQ(r.NoteLine4, c.notes[3]);
    EXPECT_EQ(r.PrintColumnsText, c.columns);
    EXPECT_EQ(r.PrintPaystubAnswer, c.answer);
    EXPECT_EQ(s.console().screen().row(), c.row);
    const int col = c.row == 22 ? 1 : (c.row >= 17 ? 53 : 11);
    EXPECT_EQ(s.console().screen().col(), col);
    EXPECT_EQ(s.terminal().bells, 0);
    EXPECT_EQ(s.console().screen().scrolls(), 0);
  }
}

TEST(PrintStep, OnlyATypedPeriodErasesANote) {
  // A note that is itself "." (as a client file may hold it) is kept by an
  // empty line.
  Session s(KeyScript().Enter().Enter());
  FourNotes(s.record());
  s.record().NoteLine2 = ".";
  s.Run(Place::kPrintStep);
  EXPECT_EQ(s.record().NoteLine2, ".");
  EXPECT_EQ(s.At(13, 11, 2), ". ");
}

TEST(PrintStep, RedoOffersTheOlderNoteAndEditRedrawsTheNotes) {
  // Note 4 given a new text, then "R" at the columns: where note 4 is read
  // again the older text is offered, and shows alone.
  Session redo(Enters(3).Line("NEW NOTE 4").Line("R"));
  FourNotes(redo.record());
  redo.Run(Place::kPrintStep);
  EXPECT_EQ(redo.At(15, 1, 22), " LINE 4:  FOURTH      ");

  // "E": the notes page redrawn from the notes as entered.
  Session edit(KeyScript().Line("ONE").Line(".").Enter().Enter().Line("3").Line("N").Type("E"));
  FourNotes(edit.record());
  edit.Run(Place::kPrintStep);
  EXPECT_EQ(edit.At(12, 1, 20), "  NOTES:  ONE       ");
  EXPECT_EQ(edit.At(13, 11, 10), Blanks(10));
  EXPECT_EQ(edit.At(17, 53, 1), "3");
  EXPECT_EQ(edit.At(18, 53, 1), "N");
  EXPECT_EQ(edit.At(21, 17, 47), "(C)ONTINUE  (E)DIT NOTES  (M) TO RETURN TO MENU");
}

TEST(PrintStep, TheContinuePromptLeaves) {
  struct Case {
    const char* key;
    Place to;
  } cases[] = {{"M", Place::kSpreadsheetMenu}, {"C", Place::kReportHandOver}};
  for (const Case& c : cases) {
    KeyScript keys = Enters(6);
    keys.Type("q").Type(c.key);
    Session s(keys);
    EXPECT_EQ(PrepareReportPrint(s.program()), c.to) << c.key;
  }
}

// The number of columns typed at the print step is the number the page
// prints: the whole columns it holds, a fraction not rounded up.
TEST(PrintStep, TheColumnsTypedAreTheColumnsPrinted) {
  const struct {
    const char* typed;
    int printed;
  } cases[] = {{"1", 1}, {"1.5", 1}, {"2.5", 2}, {"3.99", 3}, {"4", 4}};
  for (const auto& c : cases) {
    Session s(Enters(4).Line(c.typed).Line("N").Type("C"));
    s.Run(Place::kPrintStep);
    ASSERT_TRUE(s.handedOver) << c.typed;
    const BlockRead handed = ReadBlock(s.handedOver->block);
    ASSERT_TRUE(handed.record) << handed.error;
    std::istringstream page(PrintedAnalysis(*handed.record, s.platform()));
    std::string heading, net;
    for (std::string line; std::getline(page, line);) {
      if (line.find("COLUMN 1") != std::string::npos) heading = line;
      if (line.starts_with("    NET TAXABLE INCOME")) net = line;
    }
    std::string columns = Blanks(27), amounts = "    NET TAXABLE INCOME.... ";
    for (int k = 1; k <= c.printed; ++k) {
      columns += "  COLUMN " + std::to_string(k);
      amounts += "      0.00";
    }
    EXPECT_EQ(heading, columns) << c.typed;
    EXPECT_EQ(net, amounts) << c.typed;
  }
}

}  // namespace
}  // namespace kesta
