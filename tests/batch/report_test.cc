#include "batch/report.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "numbers/formats.h"
#include "sheet/print_step.h"

namespace kesta {
namespace {

// A known block: three columns printed, the fourth holding other values.
Record KnownBlock() {
  Record r;
  r.ClientName = "ANY CLIENT";
  r.AgentName = "ANY GOOD AGENT";
  r.NoteLine1 = "A RAISE IN COLUMN 2, NO CLIENT WITHHOLDING IN COLUMN 3";
  r.NoteLine3 = std::string(26, ' ') + "^ COLUMN 1 ENDS HERE";
  r.NoteLine4 = std::string(75, '=') + "END";
  r.PrintColumns = 3;
  r.PrintColumnsText = "3";
  r.PrintPaystubAnswer = "Y";
  r.ColClientFicaSalary = {0, 40000, 45000, 40000, 1};
  r.ColClientDeferred = {0, 3000, 3000, 3000, 1};
  r.ColSpouseFicaSalary = {0, 25000, 25000, 25000, 1};
  r.ColTotalOtherIncome = {0, 1200, 1200, 1200, 1};
  r.ColIraDeduction = {0, 0, 0, 2000, 1};
  r.ColItemizedDeductions = {0, 6000, 6000, 0, 1};
  r.ColStandardDeduction = {0, 0, 0, 3760, 1};
  r.ColTaxableIncome = {0, 53400, 58400, 55640, 1};
  r.ColBusinessCredits = {0, 0, 250, 0, 1};
  r.ColTotalCredits = {0, 0, 250, 0, 1};
  r.ColSelfEmploymentTax = {0, 0, 0, 1234.5f, 1};
  r.ColRegularTax = {0, 11780, 13530, 12564, 1};
  r.ColBracketPercent = {0, 35, 35, 35, 1};
  r.ColClientTaxToPrepay = {0, 3000, 3000, 0, 1};
  r.ColClientPeriodSalary = {0, 2000, 2000, 0, 1};
  r.ColClientAllowances = {0, 1, 1, 1, 1};
  r.ColClientExtraPerPeriod = {0, 20.6f, 20.6f, 0, 1};
  r.ColClientWithholdingPerPeriod = {0, 333.33f, 333.33f, 0, 1};
  r.ColSpouseTaxToPrepay = {0, 2000, 2000, 2000, 1};
  r.ColSpousePeriodSalary = {0, 1500, 1500, 1500, 1};
  r.ColSpouseAllowances = {0, 9, 10, 9, 1};
  r.ColSpouseExtraPerPeriod = {0, 4.38f, 0, 4.38f, 1};
  r.ColSpouseOverWithheld = {0, 0, 12.5f, 0, 1};
  r.ColSpouseWithholdingPerPeriod = {0, 115.38f, 100, 115.38f, 1};
  r.ColTaxDueOrRefund = {0, -6780, -8955, -11798.5f, 1};
  r.ColMonthlyTakeHome = {0, 3500, 3500, 3900, 1};
  return r;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(Report, AKnownBlockLineByLine) {
  const std::string text = AnalysisReport(KnownBlock(), "12-22-2026");
  const std::vector<std::string> expected = {
      "    FEDERAL 1987 TAX ANALYSIS - PAYSTUB SPREADSHEET",
      "    DATE:  12-22-2026      ANY CLIENT",
      "    PREPARED BY:  ANY GOOD AGENT",
      "",
      "          A RAISE IN COLUMN 2, NO CLIENT WITHHOLDING IN COLUMN 3",
      "                                    ^ COLUMN 1 ENDS HERE",
      "          ======================================================================",
      "          =====END",
      "",
      "                             COLUMN 1  COLUMN 2  COLUMN 3",
      "    -----------------------------------------------------",
      "    CLIENT'S GROSS SALARY.  37,000.00 42,000.00 37,000.00",
      "    SPOUSE'S GROSS SALARY.  25,000.00 25,000.00 25,000.00",
      "    TOTAL OTHER INCOME....   1,200.00  1,200.00  1,200.00",
      "    ALL IRA DEDUCTIONS....       0.00      0.00  2,000.00",
      "    TSA - CLIENT ONLY.....       0.00      0.00      0.00",
      "    TSA - SPOUSE ONLY.....       0.00      0.00      0.00",
      "    ITEMIZED DEDUCTIONS...   6,000.00  6,000.00      0.00",
      "    STANDARD DEDUCTION....       0.00      0.00  3,760.00",
      "    NET TAXABLE INCOME....  53,400.00 58,400.00 55,640.00",
      "    BUSINESS TAX CREDITS..       0.00    250.00      0.00",
      "    SELF-EMPLOYMENT TAX...       0.00      0.00  1,234.50",
      "    NET TAX...............  11,780.00 13,280.00 13,798.50",
      "    TAX BRACKET...........      35.0%     35.0%     35.0%",
      "",
      "    CLIENT TAX TO PREPAY..   3,000.00  3,000.00      0.00",
      "    PERIOD SALARY.........   2,000.00  2,000.00",
      "    CLAIM ALLOWANCES......          1         1",
      "    ADD PER PERIOD........      20.60     20.60",
      "    OVERWITHHELD/PERIOD...       0.00      0.00",
      "    FOR TOTAL WITHHOLDING.     333.33    333.33",
      "",
      "    SPOUSE TAX TO PREPAY..   2,000.00  2,000.00  2,000.00",
      "    PERIOD SALARY.........   1,500.00  1,500.00  1,500.00",
      "    CLAIM ALLOWANCES......          9        10         9",
      "    ADD PER PERIOD........       4.38      0.00      4.38",
      "    OVERWITHHELD/PERIOD...       0.00     12.50      0.00",
      "    FOR TOTAL WITHHOLDING.     115.38    100.00    115.38",
      "",
      // Ten characters with the separator would touch the amount before.
      "    TAX DUE(-)/REFUND(+)..  6,780.00- 8,955.00- 11798.50-",
      "    MONTHLY INCOME CHANGE.                 0.00    400.00",
  };
  const std::vector<std::string> got = Lines(text);
  ASSERT_EQ(got.size(), expected.size() + 1) << text;
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(got[i], expected[i]) << "line " << i + 1;
  // The page ends with a form feed, and nothing runs past 80 columns.
  EXPECT_EQ(got.back(), "\f");
  for (const std::string& line : got) EXPECT_LE(line.size(), 80u) << line;
}

TEST(Report, NotesLineUpWithTheColumnsOfTheRuler) {
  const std::vector<std::string> got = Lines(AnalysisReport(KnownBlock(), "12-22-2026"));
  const std::string ruler = kReportRuler;
  // On the print step a note is typed from column 11 below the ruler; the
  // mark of the third note stands under the "1" of "COLUMN-#1" there, and on
  // paper at the same place.
  const size_t mark = got[5].find('^');
  EXPECT_EQ(mark, 10u + 26u);
  EXPECT_EQ(ruler[mark], '1');
  // Every printed column ends under the end of its name on the ruler: the
  // heading's number and the last digit of each amount.
  for (int k = 1; k <= 3; ++k) {
    const size_t end = ruler.find(std::to_string(k) + "|");
    EXPECT_EQ(got[9][end], '0' + k) << k;
    EXPECT_EQ(got[11][end], '0') << k;
    EXPECT_EQ(got[11].substr(end - 8, 1), k == 2 ? "4" : "3") << k;
  }
}

// No two amounts touch on paper: an amount that would fill its slot to the
// edge drops its thousands separators, one wider still runs on after a blank,
// and the next amount goes back under its column as soon as there is room.
// Not a cent is lost on the way.
TEST(Report, EveryAmountKeepsABlankBeforeTheNext) {
  const struct {
    Row taxable;
    Row taxDue;
    const char* taxableLine;
    const char* taxDueLine;
  } cases[] = {
      {{0, 52174, 111205, 7350.9f, -32753.92f},
       {0, -7350.9f, -32753.92f, 99999.99f, 0},
       "    NET TAXABLE INCOME....  52,174.00 111205.00  7,350.90 -32753.92",
       "    TAX DUE(-)/REFUND(+)..  7,350.90- 32753.92- 99999.99+     0.00+"},
      // The tax due has the sheet's room for six digits, the taxable income
      // for six with the sign: a "%" stands where the sheet writes one.
      {{0, 1000000, 5, -123456.78f, 5},
       {0, 100000, 5, -123456.78f, 0.01f},
       "    NET TAXABLE INCOME.... %1,000,000.00   5.00 %-123,456.78   5.00",
       "    TAX DUE(-)/REFUND(+).. 100,000.00+    5.00+ 123,456.78-   0.01+"},
  };
  for (const auto& c : cases) {
    Record r = KnownBlock();
    r.PrintColumns = 4;
    r.ColTaxableIncome = c.taxable;
    r.ColTaxDueOrRefund = c.taxDue;
    const std::vector<std::string> got = Lines(AnalysisReport(r, "12-22-2026"));
    EXPECT_EQ(got[19], c.taxableLine);
    EXPECT_EQ(got[39], c.taxDueLine);
  }
}

TEST(Report, WithoutThePaystubAnalysisAndWithOneColumn) {
  Record r = KnownBlock();
  r.NoteLine1 = r.NoteLine3 = r.NoteLine4 = "";
  r.AgentName = "";
  r.PrintColumns = 1;
  r.PrintPaystubAnswer = "N";
  const std::vector<std::string> got = Lines(AnalysisReport(r, "01-02-1988"));
  const std::vector<std::string> expected = {
      "    FEDERAL 1987 TAX ANALYSIS - PAYSTUB SPREADSHEET",
      "    DATE:  01-02-1988      ANY CLIENT",
      "",
      "                             COLUMN 1",
      "    ---------------------------------",
      "    CLIENT'S GROSS SALARY.  37,000.00",
      "    SPOUSE'S GROSS SALARY.  25,000.00",
      "    TOTAL OTHER INCOME....   1,200.00",
      "    ALL IRA DEDUCTIONS....       0.00",
      "    TSA - CLIENT ONLY.....       0.00",
      "    TSA - SPOUSE ONLY.....       0.00",
      "    ITEMIZED DEDUCTIONS...   6,000.00",
      "    STANDARD DEDUCTION....       0.00",
      "    NET TAXABLE INCOME....  53,400.00",
      "    BUSINESS TAX CREDITS..       0.00",
      "    SELF-EMPLOYMENT TAX...       0.00",
      "    NET TAX...............  11,780.00",
      "    TAX BRACKET...........      35.0%",
      "\f",
  };
  EXPECT_EQ(got, expected);
}

}  // namespace
}  // namespace kesta
