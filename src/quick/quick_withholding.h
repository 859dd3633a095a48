// The quick withholding of the quick-calc menu: the hardcopy question; screen
// 5 in its quick mode follows for the client's and the spouse's paycheck.
#pragma once

#include "framework/place.h"
#include "framework/program.h"

namespace kesta {

Place RunQuickWithholding(Program& p);

}  // namespace kesta
