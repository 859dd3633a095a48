// Registration of the 1040 data into the analysis sheet: after a warning that
// can still be declined with F1, every column of the sheet is filled with the
// same values, taken from the 1040 fields and the results of the last return
// computation as they stand.
#pragma once

#include "framework/place.h"
#include "framework/program.h"
#include "record/data.h"

namespace kesta {

// The warning, the copy, then the sheet. F1 at the warning leaves for the
// spreadsheet menu with nothing changed; F2 starts the warning again.
Place RegisterReturnData(Program& p);

// The copy alone: columns 1 to 4 of every registered row; element 0 and the
// rows the copy does not name are left alone. SheetColumn ends at 5.
void CopyReturnIntoColumns(Data& d);

}  // namespace kesta
