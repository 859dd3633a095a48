// Where the spreadsheet menu's choices stand: choice n on row 2n + 5. The save
// and retrieve prompts and the disk messages stand on their choice's row.
#pragma once

#include "record/working.h"

namespace kesta {

constexpr int MenuChoiceRow(SpreadsheetChoice choice) { return 2 * static_cast<int>(choice) + 5; }

inline constexpr int kSaveRow = MenuChoiceRow(SpreadsheetChoice::kSave);
inline constexpr int kRetrieveRow = MenuChoiceRow(SpreadsheetChoice::kRetrieve);

}  // namespace kesta
