// The regular tax line as the quick tax, the return and the sheet's columns
// compute it: the filing status code mapped to its schedule, the schedule's
// tax on the taxable income, and each caller's rule for a tax that is not
// above 0.
#pragma once

#include <string_view>

#include "record/data.h"
#include "tax/regular_tax.h"

namespace kesta {

// What a tax of 0 or less becomes. The schedule gives a negative tax for a
// negative income, and 0 at a rate of 0 for an income of 0.
enum class TaxNotAboveZero {
  // The quick tax takes any typed income, a negative one too, and shows the
  // schedule's answer for it as it is.
  kAsScheduled,
  // The return owes no negative tax: one is cut to 0, and so is its rate.
  kNegativeIsZero,
  // A sheet column without tax keeps a bracket above 0: the tax is 0 at a rate
  // of 0.0001 (the bracket row shows 0.0), where the return's rate is 0.
  kZeroAtTinyRate,
};

struct RegularTaxLineInput {
  std::string_view filingStatus;  // FilingStatus as typed
  int filingStatusIndex = 0;      // FilingStatusIndex as it stands: kept for any other code
  float taxableIncome = 0;
  TaxNotAboveZero notAboveZero = TaxNotAboveZero::kAsScheduled;
};

struct RegularTaxLine {
  int filingStatusIndex = 0;
  // The schedule's tax, text and rate before the rule. The sheet stores these
  // first and the rule's only once its AMT income is formed.
  RegularTaxResult schedule;
  float tax = 0;   // RegularTax after the rule
  float rate = 0;  // MarginalRate after the rule; the text is the schedule's
};

RegularTaxLine ComputeRegularTaxLine(const RegularTaxLineInput& in);

// The line of the record's FilingStatus and the working FilingStatusIndex and
// TaxableIncome, as the quick tax and the sheet hold them.
RegularTaxLine ComputeRegularTaxLine(const Data& d, TaxNotAboveZero notAboveZero);

}  // namespace kesta
