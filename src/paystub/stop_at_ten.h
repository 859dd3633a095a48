// The stop-at-ten question of the allowance search: more than ten allowances
// would be needed, and the agent decides whether to stop at ten and report the
// over-withholding instead.
#pragma once

#include "console/console.h"
#include "framework/program.h"

namespace kesta {

// Asks on row 25 until the answer is "Y" or "N" (any other answer is asked
// again), then clears the row. True for "Y".
bool AskStopAtTen(Program& p);

// Row 25 as the question leaves it after an answer.
void ClearStopAtTenRow(Console& con);

}  // namespace kesta
