// Data entry screen 1: the agent's and the client's names, the filing status
// and the number of exemptions.
#pragma once

#include "framework/place.h"
#include "framework/program.h"

namespace kesta {

Place ShowScreenOne(Program& p);

}  // namespace kesta
