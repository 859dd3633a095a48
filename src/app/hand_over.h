// Handing the shared block over to a sibling program: the suite menu, or the
// report program that prints the analysis and starts this program again
// (taking it at start-up is platform/received_block.h).
#pragma once

#include <string_view>

#include "framework/place.h"
#include "framework/program.h"
#include "numbers/failure.h"

namespace kesta {

// Ends this program and starts `program` with the shared block. Returns only
// by throwing the failure that stopped it (marked as in the hand-over to the
// report program when `toReport`).
[[noreturn]] void HandOver(Program& p, std::string_view program, bool toReport);

// The suite menu could not be started at main-menu choice 4. The menu cleared
// the analysis before, so nothing is lost by ending here, and a "Finished"
// that only showed a failure and came back would leave the agent no way out.
struct SuiteMenuUnreachable {
  Failure failure;  // 53 when it is not there, another code when it would not start
};

// Main-menu choice 4: back to the suite menu; throws SuiteMenuUnreachable
// when it cannot be started (a printer failure at the hand-over goes to the
// handler in force, as any other).
Place HandOverToSuiteMenu(Program& p);
// The print step's "C": both start-up flags set, then to the report program.
Place HandOverToReportPrinter(Program& p);

}  // namespace kesta
