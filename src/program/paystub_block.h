// The paystub block: the five paycheck values of one earner (income per
// period, periods per year, marital status, amount withheld, periods
// remaining), shown, read and checked, then the allowance search run on them.
// Screen 5 uses it in its entry and display passes, the spreadsheet silently.
#pragma once

#include "program/program.h"

namespace kesta {

enum class PaystubExit {
  kComputed,      // the allowance search ran; its results are in the working data
  kBackToAmount,  // "R" in the first field: back to the block's annual amount
};

// Reads its inputs from the working data as the callers set them
// (PaystubBlock, PageCommand, PaystubSilent, PrepaymentTarget, the four field
// texts and MaritalStatus, StopAtTenAnswer, WithholdingGap) and leaves every
// result of the allowance search there.
PaystubExit EnterPaystubBlock(Program& p);

}  // namespace kesta
