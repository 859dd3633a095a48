// The one way every entry field of the 1040 pages, screen 5 and the AMT
// worksheet is read.
#pragma once

#include <string>

#include "console/console.h"

namespace kesta {

// Writes the previous text followed by `blanks` blanks at (row, col), reads one
// line there without a line end and returns it as typed, or the previous text
// when the line is empty.
std::string ReadEntryLine(Console& con, int row, int col, const std::string& previous,
                          int blanks);

}  // namespace kesta
