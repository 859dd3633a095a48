// Start-up and the federal main menu.
#pragma once

#include "framework/place.h"
#include "framework/program.h"

namespace kesta {

// Start-up: keyboard locks set, the two start-up flags of the received block
// decide the first place.
Place StartUp(Program& p);
// The federal main menu; showing it resets all working data of the run.
Place ShowMainMenu(Program& p);

}  // namespace kesta
