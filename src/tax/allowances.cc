#include "tax/allowances.h"

#include <array>
#include <cfloat>
#include <cmath>

#include "numbers/floor.h"
#include "tax/law.h"

static_assert(FLT_EVAL_METHOD == 0, "every float step must round to single precision");

namespace kesta {
namespace {

constexpr int kTopBracket = 7;
constexpr int kCountLimit = 998;  // one more allowance than this ends the search
constexpr int kStopAtTen = 10;
constexpr float kMaxExtraPerPeriod = 9999.0f;

// Set up afresh for each search, because the search shifts the thresholds.
WithholdingTables TablesFor(int maritalIndex) {
  return maritalIndex == 2 ? kMarriedWithholding : kSingleWithholding;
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

// The search's start: the wages and the rest of the target scaled to a year,
// the count, the answer and the gap as the caller left them.
AllowanceResult SearchStart(const AllowanceInput& input) {
  AllowanceResult r;
  r.annualWages = input.periodIncome * input.periodsPerYear;
  r.periodShare = 1.0f / input.periodsPerYear;

  // The rest of the target spread over the remaining periods, scaled to a year.
  const float rest = input.prepaymentTarget - input.amountWithheld;
  const float remainingShare = r.periodShare * input.periodsRemaining;
  r.annualizedNeed = rest / remainingShare;
  r.prepaymentTarget = r.annualizedNeed;

  r.allowanceCount = input.allowanceCount;
  r.stopAtTenAnswer = input.stopAtTenAnswer;
  r.withholdingGap = input.withholdingGap;
  return r;
}

// Once the table withholds less than a dollar per period (beyond the caller's
// gap) no allowance can lower it further.
bool WithholdingExhausted(const AllowanceResult& r) {
  const float gapPerPeriod = r.withholdingGap * r.periodShare;
  const float gapWhole = Floor(gapPerPeriod + 0.5f);
  const float perPeriod = r.annualWithholding * r.periodShare;
  return Floor(perPeriod + gapWhole) <= 0.0f;
}

// The withholding at ten allowances (or at the limit) over-withholds by this
// much a year; the target and the need are given up.
AllowanceResult Stopped(AllowanceResult r) {
  r.end = AllowanceEnd::kStop;
  r.withholdingGap = r.annualWithholding - r.annualizedNeed;
  r.annualizedNeed = 0;
  r.prepaymentTarget = 0;
  r.extraSet = false;
  return r;
}

}  // namespace

float RoundedWhole(float x) { return Floor(x + 0.5f); }

AllowanceResult FindAllowances(const AllowanceInput& input,
                               const std::function<bool()>& askStopAtTen) {
  AllowanceResult r = SearchStart(input);
  WithholdingTables tables = TablesFor(input.maritalIndex);
  for (;;) {
    r.annualWithholding = AnnualTableWithholding(tables, r.annualWages);
    if (r.annualizedNeed >= r.annualWithholding) {
      r.withholdingGap = r.annualizedNeed - r.annualWithholding;
      r.end = AllowanceEnd::kNormal;
      break;
    }

    // The table withholds more than needed: try one more allowance.
    r.allowanceCount = r.allowanceCount + 1;
    if (r.allowanceCount > kCountLimit) return Stopped(r);
    if (r.stopAtTenAnswer != StopAtTen::kGoOn && r.allowanceCount == kStopAtTen + 1) {
      // A display pass never asks: it goes on past ten.
      if (input.entryPass && askStopAtTen()) {
        r.stopAtTenAnswer = StopAtTen::kStop;
        r.allowanceCount = kStopAtTen;
        return Stopped(r);
      }
      r.stopAtTenAnswer = StopAtTen::kGoOn;
    }
    if (WithholdingExhausted(r)) {
      r.end = AllowanceEnd::kExhausted;
      break;
    }

    for (int j = 1; j <= kTopBracket; ++j) {
      tables.thresholds[j] = tables.thresholds[j] + kExemptionAmount;
    }
    ++r.shifts;
  }

  r.extraPerPeriod = r.withholdingGap * r.periodShare;
  if (r.extraPerPeriod >= kMaxExtraPerPeriod) r.extraPerPeriod = kMaxExtraPerPeriod;
  r.extraSet = true;
  return r;
}

WithholdingLine ComputeWithholdingLine(const WithholdingLineInput& in) {
  WithholdingLine line;
  line.allowanceCount = in.allowanceCount;
  line.extraPerPeriod = in.extraPerPeriod;
  if (in.clearExtraAtCeiling && Floor(line.extraPerPeriod) == kMaxExtraPerPeriod) {
    line.extraPerPeriod = 0;
  }
  line.stoppedAtTen = in.allowanceCount == kStopAtTen && in.stopAtTenAnswer == StopAtTen::kStop;
  line.withholdingGap = line.stoppedAtTen ? in.withholdingGap : 0;
  line.stopAtTenAnswer = in.stopAtTenAnswer;
  if (in.stopAtTenAnswer == StopAtTen::kStop) {
    if (in.clearExtraAfterStop) line.extraPerPeriod = 0;
    line.stopAtTenAnswer = std::nullopt;
  }
  line.withholdingPerPeriod = in.annualWithholding * in.periodShare + line.extraPerPeriod;
  line.overWithheldPerPeriod = line.withholdingGap * in.periodShare;
  return line;
}

WithholdingLineInput WithholdingLineInputOf(const PaystubState& s) {
  return {.allowanceCount = s.AllowanceCount,
          .stopAtTenAnswer = s.StopAtTenAnswer,
          .withholdingGap = s.WithholdingGap,
          .annualWithholding = s.AnnualWithholding,
          .periodShare = s.PeriodShare,
          .extraPerPeriod = s.ExtraPerPeriod};
}

}  // namespace kesta
