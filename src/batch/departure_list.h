// The report program's --check: for each client file, where the figures of
// its return depart from the 1987 Form 1040, as plain text lines for a
// terminal or a pipe, the amounts in the pictures of the 1040 pages.
#pragma once

#include <string>

#include "record/record.h"

namespace kesta {

// What the lines mean, said once at the top, and the heading of the columns.
std::string DepartureListHeading();

// The file's name and the client's, then one line for each departure, or
// "no departure found". Raises failure 6 where an amount of the return is too
// large to store.
std::string DepartureLines(const std::string& file, const Record& entries);

}  // namespace kesta
