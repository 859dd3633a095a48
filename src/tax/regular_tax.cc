#include "tax/regular_tax.h"

#include <array>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

#include "numbers/failure.h"
#include "numbers/floor.h"
#include "numbers/formats.h"
#include "tax/law.h"

static_assert(FLT_EVAL_METHOD == 0, "every float step must round to single precision");

namespace kesta {
namespace {

constexpr int kStatuses = 5;         // index 0 (no status mapped) and the four schedules
constexpr int kBrackets = 17;        // bracket 0 to 16; 16 stays empty
constexpr int kTopLoopBracket = 13;  // income above threshold 13 stops at bracket 14

using Table = std::array<std::array<float, kBrackets>, kStatuses>;

// The working tables of one computation, filled from the schedules each time:
// a rate zeroed below for a tax of a cent or less must not reach the next tax.
void FillTables(Table& rates, Table& thresholds) {
  rates = {};
  thresholds = {};
  for (int s = 1; s < kStatuses; ++s) {
    for (int k = 0; k < kScheduleColumns; ++k) {
      rates[s][k] = kFilingStatusLaw[s - 1].rates[k];
      thresholds[s][k] = kFilingStatusLaw[s - 1].thresholds[k];
    }
  }
}

bool IsWhole(float value) { return value - Floor(value) == 0.0f; }

// The tax with two decimals, in the stored text form's manner: the sign
// position, and no zero before the point of a tax below 1 that is not whole.
// The cents are the single's own value to the nearest cent, halves away from
// zero: seven significant digits (NumberText) would cut the cents of a tax from
// 100,000 on and write a whole tax from 10,000,000 on in the exponent form, and
// a single times 10 is whole from 838,860.8 on, so neither may decide the
// decimals. (From 262,144 on a single holds no more than every other cent, and
// the text is the cent nearest to it.)
std::string TwoDecimals(float tax) {
  // A tax beyond single precision has no text: it is a value too large to
  // store, as every other amount that runs out of range.
  if (!std::isfinite(tax)) throw Failure{FailureCode::kOverflow};
  // Exact: a single times 100 needs no more digits than a double has.
  const double cents = Round(std::fabs(static_cast<double>(tax)) * 100.0);
  char buf[64];
  const std::to_chars_result end =
      std::to_chars(buf, buf + sizeof buf, cents, std::chars_format::fixed, 0);
  std::string digits(buf, end.ptr);
  if (digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
  std::string text = digits.substr(0, digits.size() - 2) + "." + digits.substr(digits.size() - 2);
  if (text.starts_with("0.") && tax != 0) text.erase(0, 1);
  return (tax < 0 ? "-" : " ") + text;
}

}  // namespace

int MapFilingStatus(std::string_view status, int currentIndex) {
  const int index = FilingStatusIndexOf(status);
  return index != 0 ? index : currentIndex;
}

RegularTaxResult ComputeRegularTax(int statusIndex, float taxableIncome) {
  Table rates;
  Table thresholds;
  FillTables(rates, thresholds);
  // An index that no filing status maps to reads the empty row 0.
  const int s = (statusIndex >= 1 && statusIndex < kStatuses) ? statusIndex : 0;
  const float income = taxableIncome;

  // Whole brackets below the income, then the part of the income inside the
  // bracket it ends in. An income equal to a threshold stays in the lower one.
  float tax = 0.0f;
  int k = 1;
  for (; k <= kTopLoopBracket; ++k) {
    if (thresholds[s][k] >= income) break;
    const float width = thresholds[s][k] - thresholds[s][k - 1];
    const float slice = width * rates[s][k];
    tax = tax + slice;
  }
  const float part = income - thresholds[s][k - 1];
  const float partTax = part * rates[s][k];
  tax = tax + partTax;

  // Cut to whole cents toward minus infinity. The product is held as a single
  // first: a tax stored as the single nearest 0.29 must stay 0.29.
  const float cents = tax * 100.0f;
  tax = Floor(cents) / 100.0f;

  // A tax of a cent or less has no marginal rate.
  if (tax <= 0.01f) rates[s][k] = 0.0f;

  RegularTaxResult result;
  result.tax = tax;
  result.bracket = k;
  result.text = TwoDecimals(tax);
  // A negative tax keeps its text only in whole dollars.
  if (!IsWhole(tax) && ParseNumber(result.text) <= 0) {
    result.text = "0.00";
    rates[s][k] = 0.0f;
  }
  result.rate = rates[s][k];
  return result;
}

}  // namespace kesta
