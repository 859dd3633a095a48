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
  // How long the printer may take nothing; only the tests shorten it.
  Patience printerPatience = StreamPrinter::kPatience;
  // The directories that stand for drives A: to D: (empty: the default).
  std::array<std::string, 4> drives{};
};

// KESTA_CAPS ("on"/"shift"/"off"), KESTA_SOUND ("on"/"off"), KESTA_PRINTER,
// KESTA_DRIVE_A .. _D; and for the tests of a stalled printer
// KESTA_TEST_PRINTER_PATIENCE_MS, which can only shorten the printer's
// patience (1 to 5000 ms; any other value leaves it as it is).
Settings ReadSettings();

}  // namespace kesta
