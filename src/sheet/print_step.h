// The print step: up to four lines of notes on a ruler of the printed page,
// the number of columns to print and whether to print the paystub analysis,
// then the hand-over to the report program.
#pragma once

#include "framework/place.h"
#include "framework/program.h"

namespace kesta {

// The page, its six fields and the continue prompt: "C" leaves for the
// hand-over to the report program, "M" for the spreadsheet menu.
Place PrepareReportPrint(Program& p);

// The ruler of the printed page the print step shows, so that a note can be
// lined up with the printed columns.
inline constexpr char kReportRuler[] =
    "| <MARGIN  -  LINE LABEL > |COLUMN-#1|COLUMN #2|COLUMN-#3|COLUMN #4 |";

}  // namespace kesta
