// The printed page is the sheet at the moment of printing: along every way to
// the print step (an entry pass answered "Y" or "N" at the stop-at-ten
// question, a display pass after it, a retrieve, a round trip to the report
// program, a display pass stopped at a field), each amount of the page the
// report program prints from the block it is handed is the amount the sheet
// shows in that cell, and the column's answers are those of its last pass.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/main_menu.h"
#include "batch/report.h"
#include "numbers/formats.h"
#include "record/shared_block.h"
#include "sheet/sheet_fixture.h"

namespace kesta {
namespace {

namespace fs = std::filesystem;
using testing::KeepEveryField;
using testing::Mark;
using testing::RegisterWholeReturn;
using testing::ScreenRow;
using testing::Session;

// An amount as text without its separators and blanks: the page may drop the
// thousands separators where the sheet has room for them.
std::string Bare(std::string text) {
  std::erase_if(text, [](char c) { return c == ',' || c == ' '; });
  return text;
}

// The printed rows in their order, each with its label and four slots.
struct PrintedRow {
  std::string label;
  std::vector<std::string> slots;
};

std::vector<PrintedRow> PrintedRows(const std::string& page) {
  std::vector<PrintedRow> rows;
  std::istringstream in(page);
  for (std::string line; std::getline(in, line);) {
    // A row's label fills the margin with dots.
    if (line.size() < 26 || line.substr(0, 4) != "    " || line[25] != '.') continue;
    line.resize(67, ' ');
    PrintedRow row{line.substr(4, 22), {}};
    for (int k = 0; k < 4; ++k) row.slots.push_back(Bare(line.substr(27 + 10 * k, 10)));
    rows.push_back(row);
  }
  return rows;
}

// The slot of column c of the n-th printed row (from 0) with that label.
std::string Slot(const std::vector<PrintedRow>& rows, const std::string& label, int c, int n = 0) {
  for (const PrintedRow& row : rows) {
    if (row.label == label && n-- == 0) return row.slots[c - 1];
  }
  ADD_FAILURE() << "no row " << label;
  return "?";
}

// What a screen of the sheet shows in column c of a row, without the mark
// after its amount (IT, ST, AD, OV), which goes to `mark`.
std::string Cell(const std::string& screen, int row, int c, std::string* mark = nullptr) {
  std::string text = Bare(ScreenRow(screen, row).substr(ValueColumn(c) - 1, 13));
  const bool marked = text.size() >= 2 && std::isalpha(static_cast<unsigned char>(text.back()));
  if (mark != nullptr) *mark = marked ? text.substr(text.size() - 2) : "";
  return marked ? text.substr(0, text.size() - 2) : text;
}

// A screen of the sheet and the cells it shows: its columns, rows 2 to
// `lastRow`.
struct View {
  std::string screen;
  std::vector<int> columns = {1, 2, 3, 4};
  int lastRow = 24;
};

// Every amount of the page in the view's cells against the view.
void ExpectPageShows(const std::string& page, const View& view) {
  const std::vector<PrintedRow> printed = PrintedRows(page);
  ASSERT_EQ(printed.size(), 27u) << "every row of the page, the paystub rows among them\n" << page;
  for (int c : view.columns) {
    SCOPED_TRACE("column " + std::to_string(c));
    const auto same = [&](int row, const char* label, int n = 0) {
      if (row <= view.lastRow) {
        EXPECT_EQ(Slot(printed, label, c, n), Cell(view.screen, row, c)) << label;
      }
    };
    same(2, "CLIENT'S GROSS SALARY.");
    same(3, "SPOUSE'S GROSS SALARY.");
    same(4, "TOTAL OTHER INCOME....");
    same(5, "ALL IRA DEDUCTIONS....");
    same(6, "TSA - CLIENT ONLY.....");
    same(7, "TSA - SPOUSE ONLY.....");
    // Row 8 holds the deduction the column uses; the page holds both.
    std::string mark;
    const std::string deduction = Cell(view.screen, 8, c, &mark);
    EXPECT_EQ(Slot(printed, "ITEMIZED DEDUCTIONS...", c), mark == "IT" ? deduction : "0.00");
    EXPECT_EQ(Slot(printed, "STANDARD DEDUCTION....", c), mark == "ST" ? deduction : "0.00");
    same(9, "NET TAXABLE INCOME....");
    same(10, "BUSINESS TAX CREDITS..");
    same(11, "SELF-EMPLOYMENT TAX...");
    // Row 12: the net tax in whole dollars, the bracket right after it.
    const std::string net = Slot(printed, "NET TAX...............", c);
    const std::string row12 = ScreenRow(view.screen, 12).substr(ValueColumn(c) - 1, 13);
    EXPECT_EQ(Bare(Picture("######,", ParseNumber(net))), Bare(row12.substr(0, 7)));
    EXPECT_EQ(Slot(printed, "TAX BRACKET...........", c), Bare(row12.substr(7, 6)));
    // Each person's paystub rows, the client's first: the added or the
    // over-withheld amount on the row the sheet's mark names.
    for (int person = 0; person < 2; ++person) {
      const int top = 13 + 5 * person;
      same(top, person == 0 ? "CLIENT TAX TO PREPAY.." : "SPOUSE TAX TO PREPAY..");
      same(top + 1, "PERIOD SALARY.........", person);
      if (top + 2 > view.lastRow) continue;
      same(top + 2, "CLAIM ALLOWANCES......", person);
      const std::string added = Cell(view.screen, top + 3, c, &mark);
      const std::string none = added.empty() ? "" : "0.00";
      EXPECT_EQ(Slot(printed, "ADD PER PERIOD........", c, person), mark == "OV" ? none : added);
      EXPECT_EQ(Slot(printed, "OVERWITHHELD/PERIOD...", c, person), mark == "OV" ? added : none);
      same(top + 4, "FOR TOTAL WITHHOLDING.", person);
    }
    same(23, "TAX DUE(-)/REFUND(+)..");
    same(24, "MONTHLY INCOME CHANGE.");
  }
}

// The print step from the option line: the notes kept, four columns with
// the paystub analysis, then the hand-over.
KeyScript& PrintFourColumns(KeyScript& keys) {
  return keys.Enter().Enter().Enter().Enter().Line("4").Line("Y").Type("C");
}

// The page the report program prints from the block a run handed over.
std::string PageHandedOver(Session& s) {
  if (!s.handedOver) return "(no hand-over)";
  BlockRead handed = ReadBlock(s.handedOver->block);
  if (!handed.record) return "(damaged block: " + handed.error + ")";
  return PrintedAnalysis(*handed.record, s.platform());
}

// Column 3's client of the registered return earns 5,000 a month (single, 12
// months left, nothing withheld) and is to prepay 500: the search reaches an
// eleventh allowance. "Y" stops it at ten, 790.00 over-withheld each month;
// "N" and a display pass go on to 30.
void HighEarnerInColumnThree(Record& r) {
  r.ColClientTaxToPrepay[3] = 500;
  r.ColClientPeriodSalary[3] = 5000;
  r.ColClientPeriodsPerYear[3] = 12;
  r.ColClientPeriodsRemaining[3] = 12;
  r.ColClientPriorWithholding[3] = 0;
  r.ColClientMaritalStatus[3] = "S";
}

// The display pass of the registered return, then an entry pass of column 3
// answered `answer`, to the option line after it.
KeyScript EntryPassOfColumnThree(const char* answer) {
  KeyScript keys;
  keys.Type("3");
  KeepEveryField(keys, kClientPriorWithholding + 1);
  keys.Line(answer);
  return KeepEveryField(keys, kPaystubFields);
}

struct SheetRun {
  std::unique_ptr<Session> session;
  size_t moment = 0;  // the wait whose screen is the sheet at the moment of printing
};

// `file`, when given, stands as CLIENT.FED on drive A:.
SheetRun RegisteredRun(KeyScript keys, size_t moment, const std::string& file = "") {
  SheetRun run{std::make_unique<Session>(keys), moment};
  if (!file.empty()) run.session->platform().drives.Put("CLIENT.FED", file);
  RegisterWholeReturn(*run.session);
  HighEarnerInColumnThree(run.session->record());
  run.session->Run(Place::kSpreadsheet);
  return run;
}

// An entry pass answered `answer`, printed from its option line.
SheetRun PrintedAfterEntryPass(const char* answer) {
  KeyScript keys = EntryPassOfColumnThree(answer);
  const size_t moment = Mark(keys);
  keys.Type("P");
  return RegisteredRun(PrintFourColumns(keys), moment);
}

// The client file the entry pass answered "Y" leaves, saved from the menu.
std::string SavedAfterAYes() {
  KeyScript keys = EntryPassOfColumnThree("Y");
  keys.Type("M").Type("4").Line("CLIENT");
  SheetRun run = RegisteredRun(keys, 0);
  return run.session->platform().drives.Text("CLIENT.FED").value_or("(not saved)");
}

// A retrieve of `file` from the spreadsheet menu, then `then`.
SheetRun AfterARetrieve(const std::string& file, const std::function<size_t(KeyScript&)>& then) {
  KeyScript keys;
  keys.Type("5").Line("CLIENT");
  const size_t moment = then(keys);
  SheetRun run{std::make_unique<Session>(keys), moment};
  run.session->platform().drives.Put("CLIENT.FED", file);
  run.session->Run(Place::kSpreadsheetMenu);
  return run;
}

// The screen of the sheet a display pass after a retrieve of `file` shows.
std::string ShownAfterARetrieve(const std::string& file) {
  SheetRun run = AfterARetrieve(file, [](KeyScript& k) {
    k.Type("2");
    return Mark(k);
  });
  return run.session->Screen();
}

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

struct Outcome {
  std::string page;
  std::vector<View> views;
  // Column 3's client answer as the analysis holds it once it has printed.
  std::optional<StopAtTen> held;
};

struct PathCase {
  const char* name;
  std::function<Outcome()> run;
  StopAtTen held;
};

const fs::path kTests = fs::path(__FILE__).parent_path().parent_path();

const PathCase kPaths[] = {
    {"an entry pass answered Y",
     [] {
       SheetRun run = PrintedAfterEntryPass("Y");
       Session& s = *run.session;
       EXPECT_EQ(ScreenRow(s.WaitScreen(run.moment), 16).substr(ValueColumn(3) - 1, 12),
                 "    790.00OV");
       return Outcome{PageHandedOver(s),
                      {View{s.WaitScreen(run.moment)}},
                      s.work().sheet.HeldAnswers[3]->client};
     },
     StopAtTen::kStop},
    {"an entry pass answered N",
     [] {
       SheetRun run = PrintedAfterEntryPass("N");
       Session& s = *run.session;
       return Outcome{PageHandedOver(s),
                      {View{s.WaitScreen(run.moment)}},
                      s.work().sheet.HeldAnswers[3]->client};
     },
     StopAtTen::kGoOn},
    {"a display pass after a Y",
     [] {
       KeyScript keys = EntryPassOfColumnThree("Y");
       keys.Type("M").Type("2");
       const size_t moment = Mark(keys);
       keys.Type("P");
       SheetRun run = RegisteredRun(PrintFourColumns(keys), moment);
       Session& s = *run.session;
       return Outcome{
           PageHandedOver(s), {View{s.WaitScreen(moment)}}, s.work().sheet.HeldAnswers[3]->client};
     },
     StopAtTen::kGoOn},
    // The file keeps the rows of an entry pass answered "Y"; after a retrieve
    // the sheet shows every column as its display pass works it out, and the
    // print step works them out so.
    {"a retrieve then print",
     [] {
       const std::string file = SavedAfterAYes();
       SheetRun run =
           AfterARetrieve(file, [](KeyScript& k) { return Mark(PrintFourColumns(k.Type("3"))); });
       Session& s = *run.session;
       return Outcome{PageHandedOver(s),
                      {View{ShownAfterARetrieve(file)}},
                      s.work().sheet.HeldAnswers[3]->client};
     },
     StopAtTen::kGoOn},
    {"a retrieve, a display pass, then print",
     [] {
       const std::string file = SavedAfterAYes();
       SheetRun run = AfterARetrieve(file, [](KeyScript& k) {
         k.Type("2");
         const size_t moment = Mark(k);
         PrintFourColumns(k.Type("P"));
         return moment;
       });
       Session& s = *run.session;
       return Outcome{PageHandedOver(s),
                      {View{s.WaitScreen(run.moment)}},
                      s.work().sheet.HeldAnswers[3]->client};
     },
     StopAtTen::kGoOn},
    // The report program hands the block back; printed again from the menu,
    // the page is the one printed before, the sheet as it was shown then.
    {"a print round trip, then print again",
     [] {
       SheetRun first = PrintedAfterEntryPass("Y");
       const std::string firstPage = PageHandedOver(*first.session);
       KeyScript keys;
       PrintFourColumns(keys.Type("3"));
       Session again(keys);
       again.record() = ReadBlock(first.session->handedOver->block).record.value();
       again.Run(StartUp(again.program()));
       const std::string page = PageHandedOver(again);
       EXPECT_EQ(page, firstPage);
       return Outcome{page,
                      {View{first.session->WaitScreen(first.moment)}},
                      again.work().sheet.HeldAnswers[3]->client};
     },
     StopAtTen::kStop},
    // Column 2's client has no pay periods in the year: the display pass
    // stops there and F1 leaves for the menu, whose "3" prints. Columns 1
    // and 2 up to the field are the sheet as it stands; columns 3 and 4 are
    // what the sheet shows once the field is answered.
    {"a display pass stopped at a forced read",
     [] {
       const auto stuck = [](const KeyScript& keys) {
         SheetRun run{std::make_unique<Session>(keys), 0};
         RegisterWholeReturn(*run.session);
         HighEarnerInColumnThree(run.session->record());
         run.session->record().ColClientPeriodsPerYear[2] = 0;
         run.session->Run(Place::kSpreadsheetMenu);
         return run;
       };
       KeyScript keys;
       keys.Type("2");
       const size_t moment = Mark(keys);
       PrintFourColumns(keys.F(1).Type("3"));
       SheetRun run = stuck(keys);
       Session& s = *run.session;
       EXPECT_EQ(ScreenRow(s.WaitScreen(moment), 15).substr(0, 22), "PERIODS IN YEAR.......");
       SheetRun answered = stuck(KeyScript().Type("2").Line("12"));
       EXPECT_EQ(answered.session->At(25, 18, 16), "(P)RINT ANALYSIS");
       return Outcome{PageHandedOver(s),
                      {View{s.WaitScreen(moment), {1}}, View{s.WaitScreen(moment), {2}, 14},
                       View{answered.session->Screen(), {3, 4}}},
                      s.work().sheet.HeldAnswers[3]->client};
     },
     StopAtTen::kGoOn},
};

TEST(PageIsTheSheet, AlongEveryWayToThePrintStep) {
  for (const PathCase& path : kPaths) {
    SCOPED_TRACE(path.name);
    const Outcome got = path.run();
    for (const View& view : got.views) ExpectPageShows(got.page, view);
    EXPECT_EQ(got.held, path.held);
  }
}

// A retrieve replaces the columns' rows: the answers of the passes before it
// go with them.
TEST(PageIsTheSheet, ARetrieveForgetsTheAnswers) {
  KeyScript keys = EntryPassOfColumnThree("Y");
  keys.Type("M").Type("5").Line("CLIENT");
  SheetRun run = RegisteredRun(keys, 0, ReadAll(kTests / "batch" / "data" / "EQUAL.FED"));
  ASSERT_EQ(run.session->record().ClientName, "KIM AND SAM") << "the file was retrieved";
  for (int c = 1; c <= 4; ++c) EXPECT_FALSE(run.session->work().sheet.HeldAnswers[c]) << c;
}

// The client files the federal analysis saved, in the tests' data, retrieved
// and printed straight from the menu: the page is the sheet that a display
// pass shows after the same retrieve.
TEST(PageIsTheSheet, AfterARetrieveOfSavedFiles) {
  for (const fs::path& file :
       {kTests / "batch" / "data" / "EQUAL.FED", kTests / "batch" / "data" / "DIFFERENT.FED",
        kTests / "files" / "data" / "CLIENT1.FED"}) {
    SCOPED_TRACE(file.filename().string());
    SheetRun run = AfterARetrieve(ReadAll(file),
                                  [](KeyScript& k) { return Mark(PrintFourColumns(k.Type("3"))); });
    ExpectPageShows(PageHandedOver(*run.session), View{ShownAfterARetrieve(ReadAll(file))});
  }
}

}  // namespace
}  // namespace kesta

namespace kesta {
namespace {

// A pass left before its end (F1 at a field) leaves the column as it was:
// here registered again from the 1040 (F2 during an entry pass), the interest
// now 5,000, and left at the first field of the entry pass that follows. No
// column is worked out since the registration, so the print step works each
// out: the total other income is the new interest, not what the sheet last
// worked out.
TEST(PageIsTheSheet, APassLeftBeforeItsEndHoldsNothing) {
  KeyScript keys;
  keys.Type("2").Type("1");  // the display pass, then an entry pass of column 1
  keys.F(2).Type("x");       // registration again, column 1 an entry pass
  PrintFourColumns(keys.F(1).Type("3"));
  Session s(keys);
  RegisterWholeReturn(s);
  s.record().InterestIncome = "5000";
  s.Run(Place::kSpreadsheetMenu);
  const std::vector<PrintedRow> printed = PrintedRows(PageHandedOver(s));
  ASSERT_FALSE(printed.empty());
  for (int c = 1; c <= 4; ++c) {
    EXPECT_EQ(Slot(printed, "TOTAL OTHER INCOME....", c), "5000.00") << c;
  }
}

}  // namespace
}  // namespace kesta
