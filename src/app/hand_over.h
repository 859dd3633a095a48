// Handing the shared block over to a sibling program: the suite menu, or the
// report program that prints the analysis and starts this program again
// (taking it at start-up is platform/received_block.h).
#pragma once

#include <string_view>

#include "program/place.h"
#include "program/program.h"

namespace kesta {

// Ends this program and starts `program` with the shared block. Returns only
// by throwing the failure that stopped it (marked as in the hand-over to the
// report program when `toReport`).
[[noreturn]] void HandOver(Program& p, std::string_view program, bool toReport);

// Main-menu choice 4: back to the suite menu.
Place HandOverToSuiteMenu(Program& p);
// The print step's "C": both start-up flags set, then to the report program.
Place HandOverToReportPrinter(Program& p);

}  // namespace kesta
