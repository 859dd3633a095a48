// The regular tax as the return computation and the spreadsheet call it: the
// filing status of the client record and the taxable income of the working
// data in, the tax, its text and the marginal rate out.
#pragma once

#include "record/data.h"

namespace kesta {

// FilingStatusIndex from the record's FilingStatus (kept
// when the code is not one of the four); RegularTax, RegularTaxText and
// MarginalRate from the schedule.
void RunRegularTax(Data& d);

}  // namespace kesta
