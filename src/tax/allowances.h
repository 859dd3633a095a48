// The withholding allowance search of the paystub block: how many allowances
// to claim on the withholding certificate, and how much to add per pay period,
// so that one salary prepays its share of the year's tax. It uses the 1987
// annual percentage-method tables, 1,900 dollars per allowance.
#pragma once

#include <functional>
#include <string>

#include "record/working.h"

namespace kesta {

struct AllowanceInput {
  float prepaymentTarget = 0;  // PrepaymentTarget: tax this salary should prepay for the year
  float periodIncome = 0;      // income per pay period
  float periodsPerYear = 0;    // the caller makes it 0.001 when the entry was 0 or less
  int maritalIndex = 1;        // 1 single table, 2 married table
  float amountWithheld = 0;    // AmountWithheld so far this year
  float periodsRemaining = 1;  // the caller makes it 1 when the entry was 0 or less
  float withholdingGap = 0;    // WithholdingGap as the caller left it; the end test reads it
  bool entryPass = false;      // PageCommand not empty: the stop-at-ten question may be asked
  int allowanceCount = 0;      // AllowanceCount at the start of the block entry
  std::optional<StopAtTen> stopAtTenAnswer;  // StopAtTenAnswer at the start (none normally)
};

enum class AllowanceEnd {
  kNormal,     // the table withholds no more than needed; ExtraPerPeriod is set
  kExhausted,  // the withholding cannot be reduced further; the gap is the caller's
  kStop,       // stopped at ten allowances ("Y"), or at the 999 safety limit
};

struct AllowanceResult {
  AllowanceEnd end = AllowanceEnd::kNormal;
  int allowanceCount = 0;  // 10 after a "Y", 999 at the safety limit
  float annualWages = 0;   // income per period times periods per year
  float periodShare = 0;   // 1 / periods per year
  // The withholding per year that prepays the rest of the target. After a stop
  // both this and prepaymentTarget are 0, as the shared items become.
  float annualizedNeed = 0;
  float prepaymentTarget = 0;   // the new PrepaymentTarget (= annualizedNeed)
  float annualWithholding = 0;  // table withholding per year at the final count
  // Normal end: need - withholding. Stop: withholding - need (over-withheld per
  // year). Exhausted: the input gap, unchanged.
  float withholdingGap = 0;
  float extraPerPeriod = 0;  // gap * share, at most 9,999; only when extraSet
  bool extraSet = false;     // false after a stop: ExtraPerPeriod keeps its old value
  // kStop after a stop at ten, kGoOn when declined or gone past ten.
  std::optional<StopAtTen> stopAtTenAnswer;
  int shifts = 0;  // 1,900 shifts applied to the thresholds
};

// The shared items the adapter writes besides the fields above:
// - every end but kStop sets RegularTax to 0;
// - kStop leaves RegularTax and ExtraPerPeriod as they were and sets
//   AmountWithheld, PrepaymentTarget, AdjustedGrossIncome, MaritalIndex,
//   PeriodsRemaining and AnnualizedNeed to 0;
// - in a display pass that reached eleven allowances (input answer not "N",
//   result answer "N", entryPass false) row 25 is cleared as after an "N".
//
// askStopAtTen is called only in an entry pass, when the count reaches 11 and
// the answer so far is not "N". It returns true for "Y" (stop at ten) and false
// for "N"; asking again after any other answer is the caller's business.
AllowanceResult FindAllowances(const AllowanceInput& input,
                               const std::function<bool()>& askStopAtTen);

// What a person's rows keep of an allowance search, as screen 5 and a sheet
// column store it: the working results of the search as they stand after the
// paystub block, and the sheet's two rules for the extra withholding.
struct WithholdingLineInput {
  int allowanceCount = 0;                    // AllowanceCount
  std::optional<StopAtTen> stopAtTenAnswer;  // StopAtTenAnswer
  float withholdingGap = 0;                  // WithholdingGap
  float annualWithholding = 0;               // AnnualWithholding
  float periodShare = 0;                     // PeriodShare
  float extraPerPeriod = 0;                  // ExtraPerPeriod
  // The search holds the extra at 9,999 a period, its ceiling. The sheet
  // keeps no extra the ceiling cut: one whose whole dollars are 9,999 is
  // stored and shown as 0, where screen 5 shows and keeps it.
  bool clearExtraAtCeiling = false;
  // A stop at ten ("Y") leaves ExtraPerPeriod as the search before it left
  // it. The sheet's row then shows the over-withholding alone and keeps no
  // extra; screen 5 keeps that earlier extra in the person's extra and total
  // withholding per period.
  bool clearExtraAfterStop = false;
};

struct WithholdingLine {
  bool stoppedAtTen = false;  // ten allowances after a "Y": the over-withholding stands
  int allowanceCount = 0;     // the person's allowances
  float extraPerPeriod = 0;   // the person's extra per period (and ExtraPerPeriod)
  float withholdingGap = 0;   // WithholdingGap: 0 unless stopped at ten
  std::optional<StopAtTen> stopAtTenAnswer;  // StopAtTenAnswer: none after a stop, else as it was
  // Formed in single precision and not yet stored: the store raises failure 6
  // for an amount too large, at the point where each caller stores it.
  float withholdingPerPeriod = 0;   // AnnualWithholding x PeriodShare + the extra
  float overWithheldPerPeriod = 0;  // the gap x PeriodShare
};

WithholdingLine ComputeWithholdingLine(const WithholdingLineInput& in);

// The search's results as the paystub block leaves them in the shared items;
// the two rules are left off for the caller to set.
WithholdingLineInput WithholdingLineInputOf(const PaystubState& s);

// Whole dollars as the result lines show them: the largest whole number not
// above x + 0.5 (as a single, and as an int for amounts that fit one).
float RoundedWhole(float x);
inline int Whole(float x) { return static_cast<int>(RoundedWhole(x)); }

}  // namespace kesta
