// The 1987 federal law as the computations use it: one row per filing status
// (its code, its name, its rate schedule, its standard deduction and its AMT
// exemption with the phase-out), the amounts that do not depend on the
// status, and the annual percentage-method withholding tables. Every engine
// reads its numbers here, so a figure of the law stands exactly once.
#pragma once

#include <array>
#include <string_view>

namespace kesta {

// A rate schedule as the regular tax reads it: bracket 0 to 15. Brackets 5 to
// 15 repeat bracket 4's threshold, so the top rate applies from there up.
inline constexpr int kScheduleColumns = 16;
using ScheduleRow = std::array<float, kScheduleColumns>;

struct FilingStatusLaw {
  std::string_view code;  // FilingStatus as the agent types it
  std::string_view name;  // as the quick tax prints it
  ScheduleRow thresholds;
  ScheduleRow rates;
  float standardDeduction;
  float amtExemption;
  float amtPhaseOutQuarter;  // a quarter of the AMT income where the phase-out begins
};

inline constexpr ScheduleRow kRates1987 = {0.11f,  0.11f,  0.15f,  0.28f,  0.35f,  0.385f,
                                           0.385f, 0.385f, 0.385f, 0.385f, 0.385f, 0.385f,
                                           0.385f, 0.385f, 0.385f, 0.385f};

// In FilingStatusIndex order: 1 single, 2 head of household, 3 married filing
// jointly, 4 married filing separately.
inline constexpr std::array<FilingStatusLaw, 4> kFilingStatusLaw = {{
    {"I",
     "SINGLE",
     {0, 1800, 16800, 27000, 54000, 54000, 54000, 54000, 54000, 54000, 54000, 54000, 54000, 54000,
      54000, 54000},
     kRates1987,
     2540,
     30000,
     28125},  // 25% of 112,500
    {"H",
     "HEAD-OF-HOUSEHOLD",
     {0, 2500, 23000, 38000, 80000, 80000, 80000, 80000, 80000, 80000, 80000, 80000, 80000, 80000,
      80000, 80000},
     kRates1987,
     2540,
     30000,
     28125},  // 25% of 112,500
    {"J",
     "JOINT",
     {0, 3000, 28000, 45000, 90000, 90000, 90000, 90000, 90000, 90000, 90000, 90000, 90000, 90000,
      90000, 90000},
     kRates1987,
     3760,
     40000,
     37500},  // 25% of 150,000
    {"E",
     "SEPARATE",
     {0, 1500, 14000, 22500, 45000, 45000, 45000, 45000, 45000, 45000, 45000, 45000, 45000, 45000,
      45000, 45000},
     kRates1987,
     1880,
     20000,
     18750},  // 25% of 75,000
}};

// The one decoder of the status code: 1 to 4 for "I", "H", "J", "E", 0 for any
// other text (compared exactly: the answers arrive in upper case).
constexpr int FilingStatusIndexOf(std::string_view code) {
  for (size_t i = 0; i < kFilingStatusLaw.size(); ++i) {
    if (kFilingStatusLaw[i].code == code) return static_cast<int>(i) + 1;
  }
  return 0;
}

// The deductions and exemptions of a status code. A code that is none of the
// four counts as single: its standard deduction and AMT exemption are the
// single filer's (the regular tax of such a code is 0, see ComputeRegularTax).
constexpr const FilingStatusLaw& DeductionLawOf(std::string_view code) {
  const int index = FilingStatusIndexOf(code);
  return kFilingStatusLaw[index == 0 ? 0 : index - 1];
}

// What every exemption is worth, and every withholding allowance with it.
inline constexpr float kExemptionAmount = 1900;
// The AMT rate as the system stores it (the single nearest 0.21), and the
// bracket in percent that an AMT puts a return in.
inline constexpr float kAmtRate = 0.21f;
inline constexpr float kAmtBracketPercent = 21;
// The most the combined IRA contributions may be.
inline constexpr float kIraLimit = 4000;

// The annual percentage-method withholding tables, index 0 to 8 (8 is never
// used); bracket j runs from threshold j up to and including threshold j+1.
inline constexpr int kWithholdingTableSize = 9;
using WithholdingRow = std::array<float, kWithholdingTableSize>;

struct WithholdingTables {
  WithholdingRow thresholds;
  WithholdingRow rates;
  WithholdingRow base;
};

// Marital index 1 (single) and 2 (married): the married table shares the rates.
inline constexpr WithholdingTables kSingleWithholding = {
    {0, 640, 2440, 17440, 27640, 54640, 54640, 54640, 0},
    {0, 0.11f, 0.15f, 0.28f, 0.35f, 0.385f, 0.385f, 0.385f, 0},
    {0, 0, 198, 2448, 5304, 14754, 14754, 14754, 0},
};
inline constexpr WithholdingTables kMarriedWithholding = {
    {0, 1860, 4860, 29860, 46860, 91860, 91860, 91860, 0},
    kSingleWithholding.rates,
    {0, 0, 330, 4080, 8840, 24590, 24590, 24590, 0},
};

}  // namespace kesta
