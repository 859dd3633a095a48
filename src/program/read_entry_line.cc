#include "program/read_entry_line.h"

#include "forms/forms.h"

namespace kesta {

std::string ReadEntryLine(Console& con, int row, int col, const std::string& previous,
                          int blanks) {
  const std::string shown = previous + Blanks(blanks);
  con.WriteWithinRow(row, col, shown);
  con.PlaceCursor(row, col);
  // The first character typed clears the old value, so the line reads as typed.
  std::string line = con.ReadLine("", false, static_cast<int>(shown.size()));
  return line.empty() ? previous : line;
}

}  // namespace kesta
