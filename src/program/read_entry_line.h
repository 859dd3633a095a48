// The one way every entry field of the 1040 pages, screen 5 and the AMT
// worksheet is read.
#pragma once

#include <string>

#include "console/console.h"

namespace kesta {

// Writes the previous text followed by `blanks` blanks at (row, col), cut at
// column 80, reads one line there without a line end and returns it as typed,
// or the previous text when the line is empty. The first character typed
// blanks what was written; an empty line leaves it standing.
std::string ReadEntryLine(Console& con, int row, int col, const std::string& previous,
                          int blanks);

}  // namespace kesta
