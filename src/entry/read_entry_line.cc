#include "entry/read_entry_line.h"

#include "console/forms.h"

namespace kesta {

std::string ReadEntryLine(Console& con, int row, int col, const std::string& previous,
                          int blanks) {
  con.WriteAt(row, col, previous + Blanks(blanks));
  con.PlaceCursor(row, col);
  std::string line = con.ReadLine("", false);
  return line.empty() ? previous : line;
}

}  // namespace kesta
