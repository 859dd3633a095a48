#include "tax/regular_tax.h"

#include <array>
#include <cfloat>
#include <cmath>

#include "forms/forms.h"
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

bool IsWhole(float value) { return value - std::floor(value) == 0.0f; }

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
  tax = std::floor(cents) / 100.0f;

  // A tax of a cent or less has no marginal rate.
  if (tax <= 0.01f) rates[s][k] = 0.0f;

  RegularTaxResult result;
  result.tax = tax;
  result.bracket = k;
  if (IsWhole(tax)) {
    result.text = NumberText(tax) + ".00";
  } else {
    result.text = NumberText(tax);
    const float tenths = tax * 10.0f;
    if (IsWhole(tenths)) result.text += "0";
    if (ParseNumber(result.text) <= 0) {
      result.text = "0.00";
      rates[s][k] = 0.0f;
    }
  }
  result.rate = rates[s][k];
  return result;
}

}  // namespace kesta
