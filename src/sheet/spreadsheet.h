// The analysis sheet: four columns side by side, each a complete variant of
// the client's year from the salaries to the refund or balance due. A display
// pass runs the four columns without reading a field (but for values that
// fail a check); an entry pass reads every field of the one column chosen at
// the option line. Between the passes the option line offers an entry pass,
// the print step or the spreadsheet menu.
#pragma once

#include <optional>

#include "framework/place.h"
#include "framework/program.h"

namespace kesta {

// The sheet from its start: the screen cleared, the header, then column 1 as
// a display pass (or as an entry pass when SheetEditMode is set, after F2 during
// an entry pass), on to the option line.
Place StartAnalysisSheet(Program& p);

// The cleared screen, the calculator position, SheetColumn 1, the save date
// (today's when none) and the header row.
void DrawSheetHeader(Program& p);

// Rows 2 to 24 of the column in SheetColumn, in the current pass.
void ProcessSheetColumn(Program& p);

// The end of a column: true when a display pass goes on to the next column
// (SheetColumn has been advanced), false when the option line follows.
bool FinishSheetColumn(Program& p);

// The option line: the place to leave for, or nothing when an entry pass of
// the column now in SheetColumn follows.
std::optional<Place> ShowSheetOptions(Program& p);

}  // namespace kesta
