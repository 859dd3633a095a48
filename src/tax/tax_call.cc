#include "tax/tax_call.h"

#include "tax/regular_tax.h"

namespace kesta {

void RunRegularTax(Data& d) {
  Working& w = d.working;
  w.FilingStatusIndex = static_cast<float>(
      MapFilingStatus(d.record.FilingStatus, static_cast<int>(w.FilingStatusIndex)));
  RegularTaxResult r = ComputeRegularTax(static_cast<int>(w.FilingStatusIndex), w.TaxableIncome);
  w.RegularTax = r.tax;
  w.RegularTaxText = r.text;
  w.MarginalRate = r.rate;
}

}  // namespace kesta
