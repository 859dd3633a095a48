#include "tax/prepayment.h"

#include "numbers/formats.h"
#include "tax/allowances.h"

namespace kesta {

namespace {

// The percentage stands in four digits.
constexpr float kPercentLimit = 9999;

}  // namespace

Prepayment ComputePrepayment(const PrepaymentInput& in) {
  // Parsed amounts in double precision, rounded once where stored.
  const float clientOver = in.clientOverWithheldPerPeriod * in.clientPeriodsLeft;
  const float spouseOver = in.spouseOverWithheldPerPeriod * in.spousePeriodsLeft;
  const double total = ParseNumber(in.clientPrepayText) + ParseNumber(in.spousePrepayText) +
                       static_cast<double>(clientOver) + static_cast<double>(spouseOver);
  Prepayment p;
  p.total = Single(total);
  if (in.floorAtZero && p.total <= 0) p.total = kPercentageTermFloor;
  // Over a net tax of 0, raised to a tenth of a cent, a total of ten cents or
  // more puts the percentage at its limit.
  float percent = RoundedWhole(p.total / in.netTax * 100.0f);
  if (percent > kPercentLimit) percent = kPercentLimit;
  p.percent = Single(percent);
  return p;
}

}  // namespace kesta
