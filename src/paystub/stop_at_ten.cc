#include "paystub/stop_at_ten.h"

#include <string>

#include "framework/field_step.h"
#include "numbers/formats.h"

namespace kesta {

namespace {

// The answer starts in column 55, after the question mark and a blank.
constexpr int kQuestionRow = 25;
constexpr int kQuestionCol = 23;
constexpr char kQuestion[] = "WILL BE > 10, STOP AT 10 (Y/N)";

}  // namespace

void ClearStopAtTenRow(Console& con) { con.WriteAt(kQuestionRow, 1, Blanks(76)); }

bool AskStopAtTen(Program& p) {
  Console& con = p.console;
  for (;;) {
    // Row 25: no line end, so the screen does not scroll.
    const std::string a =
        AskInField(con, {.row = kQuestionRow, .col = kQuestionCol, .prompt = kQuestion});
    if (a == "Y" || a == "N") {
      ClearStopAtTenRow(con);
      return a == "Y";
    }
  }
}

}  // namespace kesta
