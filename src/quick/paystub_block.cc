#include "quick/paystub_block.h"

namespace kesta {

// Not built yet.
PaystubExit EnterPaystubBlock(Program&) { return PaystubExit::kComputed; }

}  // namespace kesta
