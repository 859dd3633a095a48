// Data entry screen 4: deductions, other taxes and credits, with the results
// of the return computation shown down the page as the agent moves through it.
#pragma once

#include "framework/place.h"
#include "framework/program.h"

namespace kesta {

// Screen 4 from its first step: the adjusted gross income, then the page (from
// screen 3, from screen 5's "B", and from its own "E").
Place RunScreenFour(Program& p);
// Screen 4 from its drawing, back from the AMT worksheet: the page is shown
// and computed again without reading any field.
Place ReplayScreenFour(Program& p);

}  // namespace kesta
