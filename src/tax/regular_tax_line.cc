#include "tax/regular_tax_line.h"

#include "forms/failure.h"

namespace kesta {
namespace {

constexpr float kNoTaxRate = 0.0001f;

}  // namespace

RegularTaxLine ComputeRegularTaxLine(const RegularTaxLineInput& in) {
  RegularTaxLine line;
  line.filingStatusIndex = MapFilingStatus(in.filingStatus, in.filingStatusIndex);
  try {
    line.schedule = ComputeRegularTax(line.filingStatusIndex, in.taxableIncome);
  } catch (const Failure&) {
    line.overflow = true;
    return line;
  }
  line.tax = line.schedule.tax;
  line.rate = line.schedule.rate;
  switch (in.notAboveZero) {
    case TaxNotAboveZero::kAsScheduled:
      break;
    case TaxNotAboveZero::kNegativeIsZero:
      if (line.tax < 0) {
        line.tax = 0;
        line.rate = 0;
      }
      break;
    case TaxNotAboveZero::kZeroAtTinyRate:
      if (line.tax <= 0) {
        line.tax = 0;
        line.rate = kNoTaxRate;
      }
      break;
  }
  return line;
}

}  // namespace kesta
