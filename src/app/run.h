// The place loop: runs places until End. A function key that abandons a screen
// and a failure that its handler resolves both continue at a named place.
#pragma once

#include "framework/place.h"
#include "framework/program.h"

namespace kesta {

class AnalysisKeeper;

// Runs one place and returns the next.
Place RunPlace(Place at, Program& p);
// Runs places from `at` until End. An allocation that fails anywhere is
// failure 7 (out of memory) for the handler in force; one that fails again
// while that handler shows it throws UnhandledFailure. `keeper`, when given,
// is told of every place and brings the analysis's copy up to date when the
// run ends any other way (a signal, a hang-up, a failure no handler takes).
void RunPlaces(Program& p, Place at, AnalysisKeeper* keeper = nullptr);

}  // namespace kesta
