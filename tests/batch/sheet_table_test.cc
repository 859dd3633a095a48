#include "batch/sheet_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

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
      {"=1,2", "\"'=1,2\""},
      // After blanks and tabs, which some spreadsheet programs trim first.
      {" =1+1", "' =1+1"},
      {"  -2+3", "'  -2+3"},
      {" @SUM(1)", "' @SUM(1)"},
      {" \t+1", "' \t+1"},
      {" =1,2", "\"' =1,2\""},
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
  EXPECT_EQ(row.substr(row.find(",1,"), 6), ",1,-5,") << "an amount stays a number";
}

}  // namespace
}  // namespace kesta
