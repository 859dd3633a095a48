// Data entry screen 2: the income items.
#pragma once

#include <span>

#include "framework/field_entry.h"
#include "framework/place.h"
#include "framework/program.h"

namespace kesta {

// The 13 income fields in page order (the spreadsheet registration and the
// tests read the same table).
std::span<const EntryField> ScreenTwoFields();

Place ShowScreenTwo(Program& p);

}  // namespace kesta
