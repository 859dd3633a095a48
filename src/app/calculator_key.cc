#include "app/calculator_key.h"

#include "calc/calculator.h"

namespace kesta {

void ArmCalculator(Program& p) {
  p.console.EnableKey(9);
  p.console.BindKey(9, [&p] { RunCalculator(p); });
}

}  // namespace kesta
