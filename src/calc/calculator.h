// The pop-up stack calculator of F9, drawn over the interrupted screen at the
// position that screen set.
#pragma once

#include "shell/program.h"

namespace kesta {

// Runs the calculator until Q, then returns to the interrupted screen.
void RunCalculator(Program& p);

}  // namespace kesta
