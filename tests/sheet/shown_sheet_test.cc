// The printed page against the sheet: after a retrieve, the page the print
// step hands over to the report program shows every row as the sheet's display
// pass shows it, though no sheet was shown before the print.
#include "sheet/shown_sheet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "numbers/forms.h"
#include "record/shared_block.h"
#include "sheet/report.h"
#include "sheet/sheet_fields.h"
#include "support/session.h"

namespace kesta {
namespace {

namespace fs = std::filesystem;
using testing::Session;

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The client files the federal analysis saved, in the tests' data.
const fs::path kTests = fs::path(__FILE__).parent_path().parent_path();
const fs::path kFixtures[] = {kTests / "batch" / "data" / "EQUAL.FED",
                              kTests / "batch" / "data" / "DIFFERENT.FED",
                              kTests / "files" / "data" / "CLIENT1.FED"};

// The page printed after a retrieve: the spreadsheet menu's "5", then its "3"
// straight to the print step, four columns with the paystub analysis, "C".
std::string PrintedAfterARetrieve(const fs::path& file) {
  Session s(KeyScript()
                .Type("5")
                .Line("CLIENT")
                .Type("3")
                .Enter()
                .Enter()
                .Enter()
                .Enter()
                .Line("4")
                .Line("Y")
                .Type("C"));
  s.platform().drives.Put("CLIENT.FED", ReadAll(file));
  s.Run(Place::kSpreadsheetMenu);
  if (!s.handedOver) return "(no hand-over)";
  BlockRead handed = ReadBlock(s.handedOver->block);
  if (!handed.record) return "(damaged block: " + handed.error + ")";
  return PrintedAnalysis(*handed.record, s.platform());
}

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

// The slots of the n-th printed row (from 0) with that label.
std::vector<std::string> Slots(const std::vector<PrintedRow>& rows, const std::string& label,
                               int n = 0) {
  for (const PrintedRow& row : rows) {
    if (row.label == label && n-- == 0) return row.slots;
  }
  ADD_FAILURE() << "no row " << label;
  return std::vector<std::string>(4);
}

TEST(ShownSheet, ThePrintedRowsAreTheRowsTheSheetShowsAfterARetrieve) {
  for (const fs::path& file : kFixtures) {
    SCOPED_TRACE(file.filename().string());
    const std::vector<PrintedRow> printed = PrintedRows(PrintedAfterARetrieve(file));
    ASSERT_EQ(printed.size(), 27u) << "every row of the page, the paystub rows among them";

    Session sheet(KeyScript().Type("5").Line("CLIENT").Type("2"));
    sheet.platform().drives.Put("CLIENT.FED", ReadAll(file));
    sheet.Run(Place::kSpreadsheetMenu);
    ASSERT_EQ(sheet.At(25, 18, 16), "(P)RINT ANALYSIS") << "the display pass ran to its end";
    // Column c of a sheet row, without the mark after its amount (IT, ST, AD,
    // OV), which goes to `mark`.
    auto cell = [&](int row, int c, std::string* mark = nullptr) {
      std::string text = Bare(sheet.At(row, ValueColumn(c), 13));
      const bool marked = text.size() >= 2 && std::isalpha(static_cast<unsigned char>(text.back()));
      if (mark != nullptr) *mark = marked ? text.substr(text.size() - 2) : "";
      return marked ? text.substr(0, text.size() - 2) : text;
    };

    for (int c = 1; c <= 4; ++c) {
      SCOPED_TRACE("column " + std::to_string(c));
      const int k = c - 1;
      // The rows that stand alike on the sheet and on the page.
      const std::pair<const char*, int> alike[] = {
          {"CLIENT'S GROSS SALARY.", 2},  {"SPOUSE'S GROSS SALARY.", 3},
          {"TOTAL OTHER INCOME....", 4},  {"ALL IRA DEDUCTIONS....", 5},
          {"TSA - CLIENT ONLY.....", 6},  {"TSA - SPOUSE ONLY.....", 7},
          {"NET TAXABLE INCOME....", 9},  {"BUSINESS TAX CREDITS..", 10},
          {"SELF-EMPLOYMENT TAX...", 11}, {"TAX DUE(-)/REFUND(+)..", 23},
          {"MONTHLY INCOME CHANGE.", 24}};
      for (const auto& [label, row] : alike) {
        EXPECT_EQ(Slots(printed, label)[k], cell(row, c)) << label;
      }

      // Row 8 holds the deduction the column uses; the page holds both.
      std::string mark;
      const std::string deduction = cell(8, c, &mark);
      EXPECT_EQ(Slots(printed, "ITEMIZED DEDUCTIONS...")[k], mark == "IT" ? deduction : "0.00");
      EXPECT_EQ(Slots(printed, "STANDARD DEDUCTION....")[k], mark == "ST" ? deduction : "0.00");

      // Row 12: the net tax in whole dollars, the bracket right after it.
      const std::string net = Slots(printed, "NET TAX...............")[k];
      EXPECT_EQ(Bare(Picture("######,", ParseNumber(net))), Bare(sheet.At(12, ValueColumn(c), 7)));
      EXPECT_EQ(Slots(printed, "TAX BRACKET...........")[k],
                Bare(sheet.At(12, ValueColumn(c) + 7, 6)));

      // Each person's paystub rows, the client's first: empty on the page
      // where they are on the sheet (no tax to prepay), the added or the
      // over-withheld amount on the row the sheet's mark names.
      for (int person = 0; person < 2; ++person) {
        const int top = 13 + 5 * person;
        const char* prepay = person == 0 ? "CLIENT TAX TO PREPAY.." : "SPOUSE TAX TO PREPAY..";
        EXPECT_EQ(Slots(printed, prepay)[k], cell(top, c)) << prepay;
        EXPECT_EQ(Slots(printed, "PERIOD SALARY.........", person)[k], cell(top + 1, c));
        EXPECT_EQ(Slots(printed, "CLAIM ALLOWANCES......", person)[k], cell(top + 2, c));
        const std::string added = cell(top + 3, c, &mark);
        const std::string none = added.empty() ? "" : "0.00";
        EXPECT_EQ(Slots(printed, "ADD PER PERIOD........", person)[k], mark == "OV" ? none : added);
        EXPECT_EQ(Slots(printed, "OVERWITHHELD/PERIOD...", person)[k], mark == "OV" ? added : none);
        EXPECT_EQ(Slots(printed, "FOR TOTAL WITHHOLDING.", person)[k], cell(top + 4, c));
      }
    }
  }
}

// Where the sheet would stop to ask for a field that its file leaves unusable
// (here column 2's client has a tax to prepay and no pay periods in the
// year), the worked-out rows end there: the columns before and the rows of
// column 2 above that field are the sheet's, the rest as the file holds them.
TEST(ShownSheet, ItEndsWhereTheSheetWouldAskForAField) {
  Record r;
  r.FilingStatus = "I";
  r.ColOtherIncome = {0, 100, 200, 300, 400};
  r.ColTotalOtherIncome = {0, 7, 7, 7, 7};
  r.ColClientTaxToPrepay[2] = 500;
  r.ColClientPeriodSalary[2] = 1000;
  testing::FakePlatform platform;
  const Record shown = ShownSheet(r, platform);
  EXPECT_EQ(shown.ColTotalOtherIncome, (Row{0, 100, 200, 7, 7}));
  EXPECT_EQ(shown.ColStandardDeduction, (Row{0, 2540, 2540, 0, 0}));
}

}  // namespace
}  // namespace kesta
