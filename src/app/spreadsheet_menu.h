// The spreadsheet menu: the hub of one client's full analysis. Its full
// showing arms F1, F2, F3 and F9 and installs the file error handler; the two
// resume points redraw only its lower part after a save, a retrieve or a disk
// message written over it.
#pragma once

#include "framework/place.h"
#include "framework/program.h"

namespace kesta {

Place ShowSpreadsheetMenu(Program& p);
// From the "(4)  SAVE" line on row 13 to the end of the menu, then its keys;
// nothing is cleared and no key is armed.
Place ResumeMenuAtSave(Program& p);
// The same from the "(5)  RETRIEVE" line on row 15.
Place ResumeMenuAtRetrieve(Program& p);

}  // namespace kesta
