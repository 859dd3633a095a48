// The two-page alternative minimum tax worksheet, opened from screen 4's AMT
// field with "C": the preference items added to income, the deduction items
// subtracted, and the AMT computed into screen 4's AMT field on the way out.
#pragma once

#include "framework/place.h"
#include "framework/program.h"

namespace kesta {

// Page 1 in a display pass (screen 4 has cleared the screen). Always ends at
// screen 4's drawing, with AmtReturnFlag set so that screen 4 is replayed
// without reading.
Place RunAmtWorksheet(Program& p);

}  // namespace kesta
