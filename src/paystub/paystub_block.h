// The paystub block: the five paycheck values of one earner (income per
// period, periods per year, marital status, amount withheld, periods
// remaining), shown, read and checked, then the allowance search run on them.
// Screen 5 uses it in its entry and display passes, as the quick withholding
// too.
#pragma once

#include "framework/program.h"

namespace kesta {

enum class PaystubExit {
  kComputed,      // the allowance search ran; its results are in the working data
  kBackToAmount,  // "R" in the first field: back to the block's annual amount
};

// What the caller says of the run.
struct PaystubInput {
  // The block's rows, and the stored status a display pass shows and keeps.
  PaystubPerson person = PaystubPerson::kClient;
};

// Runs the block on the caller's texts, which its fields read and type over
// in place (the marital status in the record's MaritalStatus). Reads the rest
// from the working data as the caller set it (PageCommand, PrepaymentTarget,
// StopAtTenAnswer, WithholdingGap) and leaves every result of the allowance
// search there.
PaystubExit EnterPaystubBlock(Program& p, const PaystubInput& in, PaystubTexts& texts);

}  // namespace kesta
