// The pop-up stack calculator of F9, drawn over the interrupted screen at the
// position that screen set.
#pragma once

#include "framework/program.h"

namespace kesta {

// Runs the calculator until Q, then returns to the interrupted screen with the
// box's rows and the cursor as they were before it opened.
void RunCalculator(Program& p);

}  // namespace kesta
