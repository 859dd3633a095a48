// The place loop: runs places until End. A function key that abandons a screen
// and a failure that its handler resolves both continue at a named place.
#pragma once

#include "program/place.h"
#include "program/program.h"

namespace kesta {

// Runs one place and returns the next.
Place RunPlace(Place at, Program& p);
// Runs places from `at` until End.
void RunPlaces(Program& p, Place at);

}  // namespace kesta
