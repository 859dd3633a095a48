// Keys that take the quick withholding to a point the tests start from.
#pragma once

#include <string>

#include "support/script_terminal.h"

namespace kesta::testing {

// From the quick-calc menu to the stop-at-ten question: hardcopy as given, an
// estimated total tax of 2,500, the client's 500 to prepay from 5,000 a month,
// single, nothing withheld, 12 months to go. More than ten allowances would
// be needed, so the question waits on row 25.
inline KeyScript QuickWithholdingToStopAtTen(const std::string& hardcopy) {
  return KeyScript()
      .Type("2")
      .Line(hardcopy)
      .Line("2500")
      .Line("500")
      .Line("5000")
      .Line("12")
      .Line("S")
      .Line("0")
      .Line("12");
}

}  // namespace kesta::testing
