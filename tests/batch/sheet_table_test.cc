#include "batch/sheet_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "numbers/formats.h"
#include "tax/column_rules.h"

namespace kesta {
namespace {

TEST(SheetTable, AmountsAreTheShortestPlainNumbersThatGiveTheValueBack) {
  const struct {
    float value;
    const char* text;
  } cases[] = {
      {1234.49f, "1234.49"},                           // not 1234.48999
      {-6780.5f, "-6780.5"},     {0.0001f, "0.0001"},  // the bracket of a tax of 0, in percent
      {666.6667f, "666.6667"},   {-0.0f, "0"},        {1e8f, "100000000"},  // no exponent
      {16777217.0f, "16777216"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TableNumber(c.value), c.text);
    EXPECT_EQ(std::strtof(TableNumber(c.value).c_str(), nullptr), c.value) << c.text;
  }
  EXPECT_EQ(TableNumber(std::numeric_limits<float>::infinity()), "");
}

TEST(SheetTable, TextsWithACommaAQuotationMarkOrALineEndAreQuoted) {
  const struct {
    const char* text;
    const char* field;
  } cases[] = {
      {"KIM AND SAM", "KIM AND SAM"},
      {"PARK, KIM & SAM", "\"PARK, KIM & SAM\""},
      {"THE \"BIG\" ONE", "\"THE \"\"BIG\"\" ONE\""},
      {"TWO\r\nLINES", "\"TWO\r\nLINES\""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(TableField(c.text), c.field);
}

// A text cell that a spreadsheet program would take for a formula gets an
// apostrophe first; one that begins otherwise, and every amount, stays as it is.
TEST(SheetTable, ATextThatWouldRunAsAFormulaStaysAText) {
  const struct {
    const char* text;
    const char* field;
  } cases[] = {
      {"=HYPERLINK(\"X\")", "\"'=HYPERLINK(\"\"X\"\")\""},
      {"+1+1", "'+1+1"},
      {"-2+3", "'-2+3"},
      {"@SUM(A1)", "'@SUM(A1)"},
      {"\tTAB", "'\tTAB"},
      {"\rCR", "\"'\rCR\""},
      {"\nLF", "\"'\nLF\""},
      {"=1,2", "\"'=1,2\""},
      // After blanks and tabs, which some spreadsheet programs trim first.
      {" =1+1", "' =1+1"},
      {"  -2+3", "'  -2+3"},
      {" @SUM(1)", "' @SUM(1)"},
      {" \t+1", "' \t+1"},
      {" =1,2", "\"' =1,2\""},
      // And after line ends, which a trim takes too.
      {"\n=1+1", "\"'\n=1+1\""},
      {"\r\n@SUM(1)", "\"'\r\n@SUM(1)\""},
      // Otherwise only the first character counts.
      {" 5", " 5"},
      {"   ", "   "},
      {" A=1", " A=1"},
      {"A=1", "A=1"},
      {"'=1", "'=1"},
      {"%1", "%1"},
      {"1-2", "1-2"},
  };
  for (const auto& c : cases) EXPECT_EQ(TableField(c.text), c.field) << c.text;

  Record r;
  r.ClientName = "=cmd|' /C calc'!A0";
  r.AgentName = "-AGENT";
  r.FilingStatus = "J";
  r.LastSaveDate = "@12-24-2026";
  r.ColClientFicaSalary = {0, -5, -5, -5, -5};
  const std::string row = SheetTableRows("+SMITH.FED", r);
  EXPECT_EQ(row.substr(0, row.find(",1,")),
            "'+SMITH.FED,'=cmd|' /C calc'!A0,'-AGENT,J,'@12-24-2026");
  EXPECT_EQ(SheetTableRows(" =2+2.FED", r).rfind("' =2+2.FED,", 0), 0u) << "a file's name too";
  EXPECT_EQ(row.substr(row.find(",1,"), 9), ",1,-5.00,") << "an amount stays a number";
}

}  // namespace
}  // namespace kesta

namespace kesta {
namespace {

TEST(SheetTable, AnAmountGoesOutAsThePageShowsIt) {
  const struct {
    const char* picture;
    float value;
    const char* text;
  } cases[] = {
      {"######,.##", 4080.0002f, "4080.00"},   // a sum a cent's fraction off
      {"######,.##", 0.20019531f, "0.20"},     //
      {"######,.##", -0.20019531f, "-0.20"},   // the minus in front
      {"######,.##", 13617.5f, "13617.50"},    // the cents kept
      {"######,.##", -0.0f, "0.00"},           //
      {"######,.##", 1e9f, "1000000000.00"},   // wider than the sheet's picture
      {"######,.##+", -1502.54f, "-1502.54"},  // the tax due's sign in front
      {"###.#_%", 35.000004f, "35.0"},         // the bracket to a tenth
      {"###.#_%", 0.0001f, "0.0"},             // the bracket of no tax
      {"#######   ", 30, "30"},                // allowances whole
  };
  for (const auto& c : cases) EXPECT_EQ(TableAmount(c.picture, c.value), c.text) << c.value;
}

// Every income item the total other income adds has a column, the amount it
// subtracts a negative one: the parts add up to the total.
TEST(SheetTable, TheIncomeColumnsAddUpToTheTotalOtherIncome) {
  Record r;
  r.FilingStatus = "J";
  r.AdditionalSalary = "250";
  r.ColOtherIncome[1] = 100;
  r.ColInterest[1] = 1000;
  r.ColIncomeSubtraction[1] = 40;
  r.ColDividends[1] = 300;
  r.ColStateTaxRefunds[1] = 20;
  r.ColAlimony[1] = 500;
  r.ColBusinessIncome[1] = 2000;
  r.ColCapitalGains[1] = 700;
  r.ColExtraIncome[1] = 10;
  r.ColRentsRoyalties[1] = 400;
  r.ColFarmIncome[1] = 60;
  r.ColPensionIncome[1] = 900;
  ASSERT_FALSE(WorkOutColumnsByDisplayRule(r, {}).tooLarge);
  EXPECT_EQ(r.ColTotalOtherIncome[1], 6200);

  const auto cells = [](const std::string& line) {
    std::vector<std::string> out(1);
    bool quoted = false;
    for (char ch : line.substr(0, line.find('\r'))) {
      if (ch == '"') quoted = !quoted;
      if (ch == ',' && !quoted) {
        out.emplace_back();
      } else {
        out.back() += ch;
      }
    }
    return out;
  };
  const std::vector<std::string> header = cells(SheetTableHeader());
  const std::vector<std::string> row = cells(SheetTableRows("X.FED", r));
  ASSERT_EQ(header.size(), row.size());
  const std::vector<std::string> parts = {"INTEREST INCOME",
                                          "BUSINESS INCOME/LOSS",
                                          "\"RENTS, ROYALTIES, ETC.\"",
                                          "ANY OTHER INCOME",
                                          "ADDITIONAL SALARY OR TIPS",
                                          "DIVIDEND INCOME",
                                          "STATE AND LOCAL TAX REFUNDS",
                                          "ALIMONY",
                                          "CAPITAL GAINS",
                                          "PENSIONS AND ANNUITIES",
                                          "FARM INCOME",
                                          "UNASKED INCOME ADDITION",
                                          "UNASKED INCOME SUBTRACTION (-)"};
  double sum = 0;
  std::string total;
  for (size_t i = 0; i < header.size(); ++i) {
    if (std::find(parts.begin(), parts.end(), header[i]) != parts.end()) {
      sum += std::strtod(row[i].c_str(), nullptr);
    }
    if (header[i] == "TOTAL OTHER INCOME") total = row[i];
  }
  EXPECT_EQ(total, "6200.00");
  EXPECT_EQ(sum, 6200);
}

}  // namespace
}  // namespace kesta
