#include "tax/amt_rules.h"

#include <gtest/gtest.h>

#include <string>

namespace kesta {
namespace {

TEST(ComputeAmtExemption, PhasesOutAQuarterOfTheIncomeAboveTheThreshold) {
  struct Case {
    const char* status;
    float income;
    float exemption;
  };
  const Case kCases[] = {
      {"I", 100000, 30000},  // a quarter is 25,000, below the 28,125 threshold
      {"I", 112500, 30000},  // a quarter is exactly 28,125: no phase-out yet
      {"I", 200000, 8125},   // 30,000 - 50,000 + 28,125
      {"I", 330000, 0},      // 30,000 - 82,500 + 28,125 is below 0
      {"H", 200000, 8125},   // as single
      {"J", 150000, 40000},  // 37,500 - 37,500 is not above 0
      {"J", 200000, 27500},  // 40,000 - 50,000 + 37,500
      {"E", 75000, 20000},   // 18,750 - 18,750 is not above 0
      {"E", 100000, 13750},  // 20,000 - 25,000 + 18,750
      {"E", 155000, 0},      // 20,000 - 38,750 + 18,750
      {"E", 200000, 0},      // below 0
      {"", 200000, 8125},    // an unknown code counts as single
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.status) + " " + std::to_string(c.income));
    EXPECT_EQ(ComputeAmtExemption(c.income, c.status), c.exemption);
  }
}

struct AmtCase {
  const char* name;
  AmtInput in;
  float tentative;
  float credits;
  float afterCredits;
  float amt;
  const char* text;
};

AmtInput Amt(float income, float exemption, float regularTax, float credits = 0,
             double additional = 0, double foreign = 0) {
  AmtInput in;
  in.income = income;
  in.exemption = exemption;
  in.regularTax = regularTax;
  in.credits = credits;
  in.additionalTaxes = additional;
  in.foreignTaxCredit = foreign;
  return in;
}

AmtInput WithDeductions(AmtInput in) {
  in.deductions = {10000, 0, 0, 0, 0, 0, 0, 0, 0, 1875};
  return in;
}

// Single, AMT income 200,000, exemption 8,125: a base of 191,875 at 21% gives
// a tentative minimum tax of 40,293.75.
const AmtCase kCases[] = {
    {"AMT due", Amt(200000, 8125, 30000), 40293.75f, 0, 30000, 10293.75f, " 10293.75"},
    {"regular tax above it", Amt(200000, 8125, 50000), 40293.75f, 0, 50000, -9706.25f, "0"},
    // The deductions lower the base to 180,000.
    {"deductions", WithDeductions(Amt(200000, 8125, 30000)), 37800, 0, 30000, 7800, " 7800"},
    // A base below 0 gives no tentative tax.
    {"negative base", Amt(10000, 30000, 100), 0, 0, 100, -100, "0"},
    // T + A - N = 1,234.567 (T and N 0), cut down to the cent.
    {"cents cut", Amt(0, 0, 0, 0, 1234.567), 0, 0, 0, 1234.56f, " 1234.56"},
    // The credits are first limited to R + A = 1,000; limited only by
    // |2R - T| = 2,000 they would have been 2,000.
    {"credits above the tax", Amt(0, 0, 1000, 5000), 0, 1000, 0, 0, "0"},
    // |L| = |2,000 - 40,293.75| = 38,293.75 leaves credits of 800 alone (L
    // itself, being negative, would have replaced them).
    {"L negative, credits kept", Amt(200000, 8125, 1000, 800), 40293.75f, 800, 200, 40093.75f,
     " 40093.75"},
    // C - F = 25,000 > |20,000 - 40,293.75|, so C = L = -20,293.75. N reads it
    // negative: 10,000 + 20,293.75 - 20,000 = 10,293.75; only then does C
    // become 0.
    {"negative credits", Amt(200000, 8125, 10000, 25000, 20000), 40293.75f, 0, 10293.75f, 50000,
     " 50000"},
    // The foreign tax credit is added back: N = 30,000 - 5,000 + 3,000.
    {"foreign tax credit", Amt(200000, 8125, 30000, 5000, 0, 3000), 40293.75f, 5000, 28000,
     12293.75f, " 12293.75"},
};

TEST(ComputeAlternativeMinimumTax, AppliesTheCreditLimitsAndCutsToTheCent) {
  for (const AmtCase& c : kCases) {
    SCOPED_TRACE(c.name);
    const AmtResult r = ComputeAlternativeMinimumTax(c.in);
    EXPECT_EQ(r.tentativeMinimumTax, c.tentative);
    EXPECT_EQ(r.credits, c.credits);
    EXPECT_EQ(r.regularTaxAfterCredits, c.afterCredits);
    EXPECT_EQ(r.amt, c.amt);
    EXPECT_EQ(r.amtText, c.text);
  }
}

TEST(ComputeAlternativeMinimumTax, TheRateIsTheSingleNearestTwentyOnePercent) {
  // 0.21f is 0.2099999934...: a base of 7 gives 1.4699999 (the decimal rate
  // would give 1.47), and 146.99999 cents cut down to 1.46.
  const AmtResult r = ComputeAlternativeMinimumTax(Amt(7, 0, 0));
  EXPECT_EQ(r.tentativeMinimumTax, 1.4699999f);
  EXPECT_LT(r.tentativeMinimumTax, 1.47f);
  EXPECT_EQ(r.amt, 1.46f);
  EXPECT_EQ(r.amtText, " 1.46");
}

}  // namespace
}  // namespace kesta
