// The AMT income and the worksheet amounts it is built from, shared by the
// return computation and the worksheet: the 13 preference items of page 1
// (added to the adjusted gross income) and the 10 deduction items of page 2
// (subtracted from the AMT base), each an entry text of the client record.
#pragma once

#include <array>
#include <string>

#include "record/record.h"

namespace kesta {

inline constexpr int kAmtPreferenceCount = 13;
inline constexpr int kAmtDeductionCount = 10;

using AmtPreferenceTexts = std::array<std::string, kAmtPreferenceCount>;
using AmtDeductionTexts = std::array<std::string, kAmtDeductionCount>;

// The items in worksheet order (page 1, then page 2).
extern const std::array<std::string Record::*, kAmtPreferenceCount> kAmtPreferenceItems;
extern const std::array<std::string Record::*, kAmtDeductionCount> kAmtDeductionItems;

AmtPreferenceTexts AmtPreferencesOf(const Record& r);
AmtDeductionTexts AmtDeductionsOf(const Record& r);

// The adjusted gross income plus the values of the first five preference
// items, rounded to single precision; then plus the other eight, rounded
// again. Raises failure 6 when a stage is too large to store.
float ComputeAmtIncome(float adjustedGrossIncome, const AmtPreferenceTexts& preferences);

// The values of the deduction items, as the AMT base subtracts them.
std::array<double, kAmtDeductionCount> AmtDeductionValues(const AmtDeductionTexts& deductions);

}  // namespace kesta
