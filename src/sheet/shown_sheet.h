// The analysis sheet as its display pass shows it, worked out without a
// screen, so that the printed page and the table for a spreadsheet program
// show what the sheet shows: the rows a client file does not keep (the total
// other income) and every row the sheet works out again from the entries.
#pragma once

#include "platform/platform.h"
#include "record/record.h"

namespace kesta {

// The record as a display pass of the four columns leaves it, run as the
// spreadsheet menu runs one after a retrieve. Where the pass would stop to ask
// for a field (a stored value the sheet does not take, such as no pay periods
// in the year), it ends there and the rest stays as `r` holds it. An amount too
// large to store raises failure 6.
Record ShownSheet(const Record& r, Platform& platform);

}  // namespace kesta
