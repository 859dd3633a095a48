// The 1987 Tax Table: the tax a return below 50,000 of taxable income reads
// from the Table instead of figuring it from the rate schedule.
#pragma once

#include <optional>

namespace kesta {

// The tax on the Table's line that holds `taxableIncome`, for filing status
// index 1 to 4: the schedule's tax on the line's midpoint, rounded to the
// whole dollar. None from 50,000 on, where the return uses the schedule, nor
// for a negative income or another index.
std::optional<float> TaxTableTax(int statusIndex, float taxableIncome);

}  // namespace kesta
