// The analysis sheets of many clients as one table for a spreadsheet program:
// comma-separated values as RFC 4180 has them, a header row and then one row
// per client file and column, every line ending in CR LF.
#pragma once

#include <string>
#include <string_view>

#include "record/record.h"

namespace kesta {

inline constexpr char kTableLineEnd[] = "\r\n";

// A text as one field: a text that begins with "=", "+", "-" or "@" (after
// any blanks and tabs), a tab or a carriage return after an apostrophe, so
// that a spreadsheet program never takes it for a formula; then between
// quotation marks (a quotation mark inside doubled) when it holds a comma, a
// quotation mark or a line end.
std::string TableField(std::string_view text);

// An amount as a spreadsheet reads it: plain digits with a point, no
// thousands separators, no exponent, and the shortest that gives back the
// very single-precision value (1234.49, never 1234.4899); "0" for zero.
std::string TableNumber(float value);

// The header row, with its line end.
std::string SheetTableHeader();

// The four rows of one client file, columns 1 to 4, each with its line end:
// the file's name as given, the client, the agent, the filing status, the
// date last saved, the column number, then the amounts of the sheet as the
// file holds them. A person's paystub figures are empty in a column where
// that person has no tax to prepay (the sheet has no paystub there), and the
// monthly income change is empty in column 1, which the others are measured
// against. A net tax or a change that is too large for single precision
// raises failure 6.
std::string SheetTableRows(std::string_view fileName, const Record& r);

}  // namespace kesta
