// The batch modes of the report program: a season's client files printed one
// analysis page after the other, taken into one table for a spreadsheet
// program, or checked against the 1987 Form 1040, without the federal
// analysis and without a terminal.
#pragma once

#include <optional>
#include <vector>

#include "platform/command_line.h"

namespace kesta {

// The command lines of the modes, for the usage texts.
inline constexpr char kPrintUsage[] = "zinpo --print [--columns N] [--paystub] FILE.FED...";
inline constexpr char kCsvUsage[] = "zinpo --csv FILE.FED...";
inline constexpr char kCheckUsage[] = "zinpo --check FILE.FED...";

// The options of the modes, in the order of BatchOption.
enum BatchOption { kPrintOption, kCsvOption, kColumnsOption, kPaystubOption, kCheckOption };
std::vector<OptionName> BatchOptions();

// Runs a batch mode when the command line asks for one (--print, --csv or
// --check among the options) and returns its exit status: 0 when every file
// was done, 1 when a file could not be read, the printer failed or the
// output could not be written, 2 when the command line is not understood (an
// unknown option, or several files without a mode), said as `line`'s usage
// fault. Empty for the report program's own command lines: one block file,
// or none.
std::optional<int> RunBatchMode(const ProgramLine& line, const std::vector<Argument>& arguments);

}  // namespace kesta
