#include "tax/regular_tax.h"

#include <gtest/gtest.h>

#include <string>

#include "numbers/failure.h"

namespace kesta {
namespace {

TEST(MapFilingStatus, MapsTheFourCodesAndKeepsTheIndexOtherwise) {
  struct Case {
    const char* code;
    int before;
    int after;
  };
  const Case kCases[] = {
      {"I", 0, 1},
      {"H", 0, 2},
      {"J", 1, 3},
      {"E", 2, 4},
      // Codes are compared exactly: lower case, blanks and longer texts are not codes.
      {"", 3, 3},
      {"i", 2, 2},
      {"X", 0, 0},
      {"IJ", 1, 1},
      {" I", 4, 4},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(MapFilingStatus(c.code, c.before), c.after) << "code \"" << c.code << "\"";
  }
}

struct TaxCase {
  const char* status;
  float income;
  float tax;
  const char* text;
  float rate;
  int bracket;
};

// Single: 11% to 1,800 (198), 15% to 16,800 (2,250), 28% to 27,000 (2,856),
// 35% to 54,000 (9,450), 38.5% above.
const TaxCase kScheduleCases[] = {
    {"I", 0, 0, " 0.00", 0, 1},
    {"I", 0.05f, 0, " 0.00", 0, 1},  // 0.0055 cuts to 0: no rate
    {"I", 1, 0.11f, " .11", 0.11f, 1},
    {"I", 1800, 198, " 198.00", 0.11f, 1},         // on the threshold: still the lower bracket
    {"I", 1800.5f, 198.07f, " 198.07", 0.15f, 2},  // 198.075 is cut, not rounded
    {"I", 30000, 6354, " 6354.00", 0.35f, 4},      // 198 + 2250 + 2856 + 3000 * 0.35
    {"I", 54000, 14754, " 14754.00", 0.35f, 4},
    {"I", 100000, 32464, " 32464.00", 0.385f, 14},  // 14754 + 46000 * 0.385
    {"H", 30000, 5310, " 5310.00", 0.28f, 3},       // 275 + 3075 + 7000 * 0.28
    {"J", 54000, 11990, " 11990.00", 0.35f, 4},     // 330 + 3750 + 4760 + 9000 * 0.35
    {"E", 1800, 210, " 210.00", 0.15f, 2},          // 165 + 300 * 0.15
    {"E", 54000, 15760, " 15760.00", 0.385f, 14},   // 165 + 1875 + 2380 + 7875 + 9000 * 0.385
    // A negative whole tax keeps its negative text, at a rate of 0.
    {"I", -100, -11, "-11.00", 0, 1},
    {"H", -100, -11, "-11.00", 0, 1},
    {"J", -100, -11, "-11.00", 0, 1},
    {"E", -100, -11, "-11.00", 0, 1},
    // 198 + 10 * 0.15: one decimal gets its second written out.
    {"I", 1810, 199.5f, " 199.50", 0.15f, 2},
    // A tax of one cent has no marginal rate.
    {"I", 0.1f, 0.01f, " .01", 0, 1},
    // The single nearest 0.29 (from 2.63636351 * 0.11) times 100 is held as a
    // single, 29 exactly; formed in double it would floor to 0.28.
    {"I", 2.63636351f, 0.29f, " .29", 0.11f, 1},
    // -0.055 cuts toward minus infinity to -0.06; a negative tax with cents
    // shows as "0.00".
    {"I", -0.5f, -0.06f, "0.00", 0, 1},
};

TEST(ComputeRegularTax, FollowsTheSchedules) {
  for (const TaxCase& c : kScheduleCases) {
    SCOPED_TRACE(std::string(c.status) + " " + std::to_string(c.income));
    const RegularTaxResult r = ComputeRegularTax(MapFilingStatus(c.status, 0), c.income);
    EXPECT_EQ(r.tax, c.tax);
    EXPECT_EQ(r.text, c.text);
    EXPECT_EQ(r.rate, c.rate);
    EXPECT_EQ(r.bracket, c.bracket);
  }
}

// The text is the tax to the cent at every size. Seven significant digits of a
// single and a single times 10 must not decide its decimals: from 100,000 on
// they cut the cents (115008.4), from 838,861 on a whole tenth gets a "0"
// (838861.10), from 1,000,000 on the text is ten times the tax (14723260),
// and a whole tax from 10,000,000 on was written in the exponent form.
TEST(ComputeRegularTax, TheTextIsTheTaxToTheCentAtEverySize) {
  const struct {
    float income;
    float tax;
    const char* text;
  } cases[] = {
      {54000.5f, 14754.19f, " 14754.19"},
      {314401, 115008.38f, " 115008.38"},
      {314409, 115011.46f, " 115011.46"},
      {2194535, 838859.94f, " 838859.94"},
      {2194537, 838860.75f, " 838860.75"},
      // The single is 838861.125: the nearest cent, a half away from zero.
      {2194538, 838861.125f, " 838861.13"},
      {2194539, 838861.5f, " 838861.50"},
      {2651000, 1014599.06f, " 1014599.06"},
      {3839902, 1472326.25f, " 1472326.25"},
      {30000000, 11543964, " 11543964.00"},
  };
  for (const auto& c : cases) {
    const RegularTaxResult r = ComputeRegularTax(1, c.income);
    EXPECT_EQ(r.tax, c.tax) << c.income;
    EXPECT_EQ(r.text, c.text) << c.income;
    EXPECT_EQ(r.rate, 0.385f) << c.income;
  }
}

// A tax that runs out of single precision is the failure of a value too large
// to store, never a text of its own (an infinite tax once read as "0.00" in a
// 0 % bracket).
TEST(ComputeRegularTax, ATaxBeyondSinglePrecisionIsAValueTooLargeToStore) {
  for (float income : {1e37f, 3e38f, -3e38f}) {
    try {
      ComputeRegularTax(1, income);
      ADD_FAILURE() << income << " gave a tax";
    } catch (const Failure& f) {
      EXPECT_EQ(f.code, FailureCode::kOverflow) << income;
    }
  }
  // Far below, a tax a single holds has its text and its rate.
  EXPECT_EQ(ComputeRegularTax(1, 1e36f).rate, 0.385f);
}

TEST(ComputeRegularTax, ARateZeroedForOneTaxDoesNotReachTheNext) {
  // A tax of one cent zeroes the bracket-1 rate of the single schedule; the
  // next single tax in bracket 1 must still see 11%.
  const RegularTaxResult cent = ComputeRegularTax(1, 0.1f);
  ASSERT_EQ(cent.rate, 0.0f);
  const RegularTaxResult first = ComputeRegularTax(1, 1000);
  const RegularTaxResult second = ComputeRegularTax(1, 1000);
  EXPECT_EQ(first.tax, 110.0f);
  EXPECT_EQ(first.rate, 0.11f);
  EXPECT_EQ(second.tax, first.tax);
  EXPECT_EQ(second.text, first.text);
  EXPECT_EQ(second.rate, first.rate);
  EXPECT_EQ(second.bracket, first.bracket);
}

TEST(ComputeRegularTax, WithoutAScheduleTheTaxIsZero) {
  // Index 0 means no status was ever mapped; every threshold is 0, so any
  // positive income runs through all brackets at a rate of 0.
  struct Case {
    int index;
    float income;
    int bracket;
  };
  const Case kCases[] = {{0, 0, 1}, {0, 50000, 14}, {0, -100, 1}, {5, 50000, 14}, {-1, 1800, 14}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.index);
    const RegularTaxResult r = ComputeRegularTax(c.index, c.income);
    EXPECT_EQ(r.tax, 0.0f);
    EXPECT_EQ(r.text, " 0.00");
    EXPECT_EQ(r.rate, 0.0f);
    EXPECT_EQ(r.bracket, c.bracket);
  }
}

}  // namespace
}  // namespace kesta
