#include "form1987/departures.h"

#include <algorithm>
#include <optional>

#include "form1987/form_law.h"
#include "form1987/tax_table.h"
#include "numbers/floor.h"
#include "numbers/formats.h"
#include "record/data.h"
#include "tax/law.h"
#include "tax/regular_tax.h"
#include "tax/return_computation.h"

namespace kesta {
namespace {

constexpr int kSeparateIndex = 4;

// This program's return from a client's entries, as the pages work it out on
// the way to screen 4: the total income of screen 3, then the adjusted gross
// income, the deduction, the taxable income and the regular tax.
ReturnState OwnReturn(const Record& entries) {
  Data d;
  d.record = entries;
  ComputeReturnTotalIncome(d.record);
  const ReturnFields f = ReturnFieldsOf(d);
  ReturnState s = ReturnStateOf(d);
  s = ComputeAdjustedGrossIncome(f, s);
  s = ChooseDeduction(f, s);
  return ComputeTaxableIncomeAndTax(f, s);
}

float Less(float minuend, float subtrahend) {
  return Single(static_cast<double>(minuend) - subtrahend);
}

// A tax worked by hand, to the nearest cent.
float ToCents(double amount) { return Single(Round(amount * 100.0) / 100.0); }

// The part of the taxable income the schedule taxes below `rate`: up to the
// threshold of the first bracket at that rate or above.
double TaxedBelow(int statusIndex, float rate, double taxableIncome) {
  const FilingStatusLaw& law = kFilingStatusLaw[statusIndex - 1];
  float threshold = law.thresholds[kScheduleColumns - 1];
  for (int k = 1; k < kScheduleColumns; ++k) {
    if (law.rates[k] >= rate) {
      threshold = law.thresholds[k - 1];
      break;
    }
  }
  return std::min(taxableIncome, static_cast<double>(threshold));
}

std::optional<Departure> TaxTable(const ReturnState& own) {
  const std::optional<float> table = TaxTableTax(own.filingStatusIndex, own.taxableIncome);
  if (!table || *table == own.regularTax) return std::nullopt;
  return Departure{.rule = DepartureRule::kTaxTable,
                   .figure = DepartureFigure::kRegularTax,
                   .here = own.regularTax,
                   .form = *table,
                   .taxChange = Less(*table, own.regularTax)};
}

// The schedule's tax on the greater of the income without the gain and the
// part taxed below 28 %, and 28 % of the rest of the income, where that is
// less than the schedule's tax on it all.
std::optional<Departure> CapitalGainRate(const Record& entries, const ReturnState& own) {
  const double gain = ParseNumber(entries.CapitalGains);
  if (!(gain > 0)) return std::nullopt;
  const double income = own.taxableIncome;
  const float rest = Single(
      std::max(income - gain, TaxedBelow(own.filingStatusIndex, kCapitalGainMaximumRate, income)));
  if (!(rest < own.taxableIncome)) return std::nullopt;
  const float tax = ToCents(ComputeRegularTax(own.filingStatusIndex, rest).tax +
                            static_cast<double>(kCapitalGainMaximumRate) * (income - rest));
  if (!(tax < own.regularTax)) return std::nullopt;
  return Departure{.rule = DepartureRule::kCapitalGainRate,
                   .figure = DepartureFigure::kRegularTax,
                   .here = own.regularTax,
                   .form = tax,
                   .taxChange = Less(tax, own.regularTax)};
}

// The loss counted up to the limit, the rest carried over.
std::optional<Departure> CapitalLossLimit(const Record& entries, const ReturnState& own) {
  const float limit =
      own.filingStatusIndex == kSeparateIndex ? kCapitalLossLimitSeparate : kCapitalLossLimit;
  if (!(ParseNumber(entries.CapitalGains) < -limit)) return std::nullopt;
  Record onForm = entries;
  onForm.CapitalGains = ExactNumberText(-limit);
  const ReturnState form = OwnReturn(onForm);
  return Departure{.rule = DepartureRule::kCapitalLossLimit,
                   .figure = DepartureFigure::kAdjustedGrossIncome,
                   .here = own.adjustedGrossIncome,
                   .form = form.adjustedGrossIncome,
                   .taxChange = Less(form.regularTax, own.regularTax)};
}

// The expenses moved from the adjustments to the itemized deductions; the
// return then takes the larger of those and the standard deduction.
std::optional<Departure> MovingExpenses(const Record& entries, const ReturnState& own) {
  const double moving = ParseNumber(entries.MovingExpense);
  if (!(moving > 0)) return std::nullopt;
  Record onForm = entries;
  onForm.MovingExpense.clear();
  onForm.ItemizedDeductions =
      ExactNumberText(Single(ParseNumber(entries.ItemizedDeductions) + moving));
  const ReturnState form = OwnReturn(onForm);
  return Departure{.rule = DepartureRule::kMovingExpenses,
                   .figure = DepartureFigure::kAdjustedGrossIncome,
                   .here = own.adjustedGrossIncome,
                   .form = form.adjustedGrossIncome,
                   .taxChange = Less(form.regularTax, own.regularTax),
                   .itemizedOnForm = form.itemizedDeductionAllowed > 0};
}

}  // namespace

ClientDepartures FindDepartures(const Record& entries) {
  const ReturnState own = OwnReturn(entries);
  ClientDepartures found;
  found.hasFilingStatus = FilingStatusIndexOf(entries.FilingStatus) != 0;
  if (!found.hasFilingStatus) return found;
  for (const std::optional<Departure>& d :
       {TaxTable(own), CapitalGainRate(entries, own), CapitalLossLimit(entries, own),
        MovingExpenses(entries, own)}) {
    if (d) found.departures.push_back(*d);
  }
  return found;
}

}  // namespace kesta
