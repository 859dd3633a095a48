// Data entry screen 3: the adjustments to income. Entering it brings the
// total income up to date from the screen 2 items.
#pragma once

#include <span>

#include "framework/field_entry.h"
#include "framework/place.h"
#include "framework/program.h"

namespace kesta {

std::span<const EntryField> ScreenThreeFields();

Place ShowScreenThree(Program& p);

}  // namespace kesta
