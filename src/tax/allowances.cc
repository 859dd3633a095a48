#include "tax/allowances.h"

#include <array>
#include <cfloat>
#include <cmath>

static_assert(FLT_EVAL_METHOD == 0, "every float step must round to single precision");

namespace kesta {
namespace {

constexpr int kTableSize = 9;  // index 0 to 8; 8 is never used
constexpr int kTopBracket = 7;
constexpr float kAllowanceAmount = 1900.0f;
constexpr int kCountLimit = 998;  // one more allowance than this ends the search
constexpr int kStopAtTen = 10;
constexpr float kMaxExtraPerPeriod = 9999.0f;

using Table = std::array<float, kTableSize>;

struct WithholdingTables {
  Table thresholds;
  Table rates;
  Table base;
};

// The annual percentage-method tables; bracket j runs from threshold j up to
// and including threshold j+1.
constexpr WithholdingTables kSingle = {
    {0, 640, 2440, 17440, 27640, 54640, 54640, 54640, 0},
    {0, 0.11f, 0.15f, 0.28f, 0.35f, 0.385f, 0.385f, 0.385f, 0},
    {0, 0, 198, 2448, 5304, 14754, 14754, 14754, 0},
};
constexpr Table kMarriedThresholds = {0, 1860, 4860, 29860, 46860, 91860, 91860, 91860, 0};
constexpr Table kMarriedBase = {0, 0, 330, 4080, 8840, 24590, 24590, 24590, 0};

// Set up afresh for each search, because the search shifts the thresholds.
WithholdingTables TablesFor(int maritalIndex) {
  WithholdingTables tables = kSingle;
  if (maritalIndex == 2) {
    tables.thresholds = kMarriedThresholds;
    tables.base = kMarriedBase;
  }
  return tables;
}

float AnnualTableWithholding(const WithholdingTables& t, float wages) {
  int i = kTopBracket + 1;
  for (int j = 1; j <= kTopBracket; ++j) {
    if (t.thresholds[j] >= wages) {
      i = j;
      break;
    }
  }
  const float above = wages - t.thresholds[i - 1];
  const float onAbove = t.rates[i - 1] * above;
  return t.base[i - 1] + onAbove;
}

}  // namespace

int Whole(float x) {
  const float rounded = std::floor(x + 0.5f);
  return static_cast<int>(rounded);
}

AllowanceResult FindAllowances(const AllowanceInput& input,
                               const std::function<bool()>& askStopAtTen) {
  AllowanceResult r;
  r.annualWages = input.periodIncome * input.periodsPerYear;
  r.periodShare = 1.0f / input.periodsPerYear;

  // The rest of the target spread over the remaining periods, scaled to a year.
  const float rest = input.prepaymentTarget - input.amountWithheld;
  const float remainingShare = r.periodShare * input.periodsRemaining;
  r.annualizedNeed = rest / remainingShare;
  r.prepaymentTarget = r.annualizedNeed;

  WithholdingTables tables = TablesFor(input.maritalIndex);
  r.allowanceCount = input.allowanceCount;
  r.stopAtTenAnswer = input.stopAtTenAnswer;
  r.withholdingGap = input.withholdingGap;

  bool stopped = false;
  for (;;) {
    r.annualWithholding = AnnualTableWithholding(tables, r.annualWages);
    if (r.annualizedNeed >= r.annualWithholding) {
      r.withholdingGap = r.annualizedNeed - r.annualWithholding;
      r.end = AllowanceEnd::kNormal;
      break;
    }

    // The table withholds more than needed: try one more allowance.
    r.allowanceCount = r.allowanceCount + 1;
    if (r.allowanceCount > kCountLimit) {
      stopped = true;
      break;
    }
    if (r.stopAtTenAnswer != "N" && r.allowanceCount == kStopAtTen + 1) {
      // A display pass never asks: it goes on past ten.
      if (input.entryPass && askStopAtTen()) {
        r.stopAtTenAnswer = "Y";
        r.allowanceCount = kStopAtTen;
        stopped = true;
        break;
      }
      r.stopAtTenAnswer = "N";
    }

    // Once the table withholds less than a dollar per period (beyond the
    // caller's gap) no allowance can lower it further.
    const float gapPerPeriod = r.withholdingGap * r.periodShare;
    const float gapWhole = std::floor(gapPerPeriod + 0.5f);
    const float perPeriod = r.annualWithholding * r.periodShare;
    if (std::floor(perPeriod + gapWhole) <= 0.0f) {
      r.end = AllowanceEnd::kExhausted;
      break;
    }

    for (int j = 1; j <= kTopBracket; ++j) {
      tables.thresholds[j] = tables.thresholds[j] + kAllowanceAmount;
    }
    ++r.shifts;
  }

  if (stopped) {
    // The withholding at ten allowances (or at the limit) over-withholds by
    // this much a year; the target and the need are given up.
    r.end = AllowanceEnd::kStop;
    r.withholdingGap = r.annualWithholding - r.annualizedNeed;
    r.annualizedNeed = 0;
    r.prepaymentTarget = 0;
    r.extraSet = false;
    return r;
  }

  r.extraPerPeriod = r.withholdingGap * r.periodShare;
  if (r.extraPerPeriod >= kMaxExtraPerPeriod) r.extraPerPeriod = kMaxExtraPerPeriod;
  r.extraSet = true;
  return r;
}

}  // namespace kesta
