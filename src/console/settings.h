// The settings of a run, taken from the environment (none is required).
#pragma once

#include <array>
#include <string>

#include "console/console.h"

namespace kesta {

struct Settings {
  ConsoleSettings console;
  // Where the printer stream goes: a file appended to, or "|command args".
  std::string printer = "PRINTER.TXT";
  // The directories that stand for drives A: to D: (empty: the default).
  std::array<std::string, 4> drives{};
};

// KESTA_CAPS ("on"/"shift"/"off"), KESTA_SOUND ("on"/"off"), KESTA_PRINTER,
// KESTA_DRIVE_A .. _D.
Settings ReadSettings();

}  // namespace kesta
