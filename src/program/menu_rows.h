// Where the spreadsheet menu's choices stand: choice n on row 2n + 5. The save
// and retrieve prompts and the disk messages stand on their choice's row.
#pragma once

namespace kesta {

constexpr int MenuChoiceRow(double choice) { return static_cast<int>(2 * choice + 5); }

inline constexpr int kSaveRow = MenuChoiceRow(4);
inline constexpr int kRetrieveRow = MenuChoiceRow(5);

}  // namespace kesta
