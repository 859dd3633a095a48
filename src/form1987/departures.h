// Where one client's return departs from the 1987 Form 1040, and by how
// much. Each rule of the second law (form1987/form_law.h) is taken alone
// against this program's own return: the return as screens 3 and 4 work it
// out from the client's entries, with that one rule of the 1987 form put in.
// A rule that leaves the return's figures as they are is no departure.
#pragma once

#include <vector>

#include "record/record.h"

namespace kesta {

// In the order the report gives them.
enum class DepartureRule {
  kTaxTable,          // below 50,000 the tax is the Table's
  kCapitalGainRate,   // CAPITAL GAINS, taken as the net capital gain, at 28 % at the most
  kCapitalLossLimit,  // a net capital loss counts up to 3,000 (1,500 separate)
  kMovingExpenses,    // an itemized deduction, not an adjustment
};

// The figure a departure shows: the one the rule changes first.
enum class DepartureFigure { kRegularTax, kAdjustedGrossIncome };

struct Departure {
  DepartureRule rule = DepartureRule::kTaxTable;
  DepartureFigure figure = DepartureFigure::kRegularTax;
  float here = 0;       // this program's figure
  float form = 0;       // the 1987 form's, with this rule alone
  float taxChange = 0;  // the form's regular tax less this program's
  // Moving expenses: whether the form's return itemizes (with them) or takes
  // the standard deduction, which leaves them out.
  bool itemizedOnForm = false;
};

struct ClientDepartures {
  // False when the filing status code is none of the four: this program's
  // return then has no tax, and the form has no figures to set beside it.
  bool hasFilingStatus = false;
  std::vector<Departure> departures;  // in DepartureRule order
};

// Raises failure 6 where an amount of the return is too large to store.
ClientDepartures FindDepartures(const Record& entries);

}  // namespace kesta
