#include "form1987/tax_table.h"

#include <cstddef>

#include "form1987/form_law.h"
#include "numbers/floor.h"
#include "numbers/formats.h"
#include "tax/regular_tax.h"

namespace kesta {

std::optional<float> TaxTableTax(int statusIndex, float taxableIncome) {
  if (statusIndex < 1 || statusIndex > 4) return std::nullopt;
  if (!(taxableIncome >= 0 && taxableIncome < kTaxTableBelow)) return std::nullopt;
  std::size_t k = kTaxTableSegments.size() - 1;
  while (k > 0 && taxableIncome < kTaxTableSegments[k].from) --k;
  const TaxTableSegment& segment = kTaxTableSegments[k];
  // A line runs from "at least" its first amount: an income on a line's edge
  // is on the line above it.
  const double lines = Floor((static_cast<double>(taxableIncome) - segment.from) / segment.width);
  const float midpoint = Single(segment.from + lines * segment.width + segment.width / 2.0);
  const float tax = ComputeRegularTax(statusIndex, midpoint).tax;
  return Single(Floor(static_cast<double>(tax) + 0.5));
}

}  // namespace kesta
