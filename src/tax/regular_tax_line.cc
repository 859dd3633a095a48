#include "tax/regular_tax_line.h"

namespace kesta {
namespace {

constexpr float kNoTaxRate = 0.0001f;

}  // namespace

RegularTaxLine ComputeRegularTaxLine(const RegularTaxLineInput& in) {
  RegularTaxLine line;
  line.filingStatusIndex = MapFilingStatus(in.filingStatus, in.filingStatusIndex);
  line.schedule = ComputeRegularTax(line.filingStatusIndex, in.taxableIncome);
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

RegularTaxLine ComputeRegularTaxLine(const Data& d, TaxNotAboveZero notAboveZero) {
  return ComputeRegularTaxLine({.filingStatus = d.record.FilingStatus,
                                .filingStatusIndex = d.working.tax.FilingStatusIndex,
                                .taxableIncome = d.working.tax.TaxableIncome,
                                .notAboveZero = notAboveZero});
}

}  // namespace kesta
