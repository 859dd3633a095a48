#include "calc/calc_stack.h"

#include <cfloat>
#include <cmath>

#include "calc/single_power.h"
#include "numbers/failure.h"
#include "numbers/formats.h"

namespace kesta {

namespace {

constexpr float kEntryLimit = 9999999.999f;
constexpr float kShownLimit = 1000000000.0f;

// A result that single precision cannot hold (a power that overflows, a
// number typed beyond its range) becomes the limit, signed, so that the box
// never shows an infinite amount and the calculator stays usable.
float Finite(double v) {
  if (std::isnan(v)) return kCalcLimit;
  if (std::fabs(v) > FLT_MAX) return v < 0 ? -kCalcLimit : kCalcLimit;
  return static_cast<float>(v);
}

void Push(CalcRegisters& r, float p) {
  r.t = r.w;
  r.w = r.y;
  r.y = r.x;
  r.x = p;
}

// After the two-operand operations; T keeps its value.
void Drop(CalcRegisters& r) {
  r.y = r.w;
  r.w = r.t;
}

// The number of a line. A number typed beyond double range would be the
// overflow failure elsewhere; here it is an infinite value of its sign, which
// becomes the limit like any other result too large.
double LineNumber(std::string_view line) {
  try {
    return ParseNumber(line);
  } catch (const Failure& f) {
    if (f.code != FailureCode::kOverflow) throw;
    const size_t at = line.find_first_not_of(' ');
    const bool negative = at != std::string_view::npos && line[at] == '-';
    return negative ? -HUGE_VAL : HUGE_VAL;
  }
}

bool IsDigit(char k) { return (k >= '0' && k <= '9') || k == '.'; }

// The keys that work on the registers alone: change sign, exchange, drop,
// reciprocal, last x. False for any other key.
bool ApplyRegisterKey(CalcRegisters& r, char k) {
  switch (k) {
    case 'C':
      r.x = -r.x;
      return true;
    case 'E': {
      const float x = r.x;
      r.x = r.y;
      r.y = x;
      return true;
    }
    case 'D':
      r.x = r.y;
      r.y = r.w;
      r.w = r.t;
      return true;
    case 'R':
    case 'I':
      r.x = r.x == 0 ? kCalcLimit : Finite(1.0f / r.x);
      return true;
    case 'W':
      Push(r, r.lastX);
      return true;
    default:
      return false;
  }
}

// The operations on y and x, whose result takes their place: false for any
// other key.
bool ApplyOperation(CalcRegisters& r, char k) {
  switch (k) {
    case '*':
      if (r.x != kEnteredZero) r.x = Finite(r.y * r.x);
      break;
    case '/':
      r.x = (r.x == kEnteredZero || r.x == 0) ? kCalcLimit : Finite(r.y / r.x);
      break;
    case '+':
      r.x = Finite(r.x + r.y);
      break;
    case '-':
      r.x = Finite(r.y - r.x);
      break;
    case '^':
      r.x = Finite(SinglePower(r.y, r.x));
      break;
    default:
      return false;
  }
  Drop(r);
  return true;
}

}  // namespace

CalcAction ApplyCalcLine(CalcRegisters& r, std::string_view line) {
  const double v = LineNumber(line);
  // The entered-zero mark is added to every number typed.
  float e = Finite(v + 0.000000001);
  if (e >= kEntryLimit) e = kCalcLimit;

  r.lastX = r.buffer;
  r.buffer = r.x;

  if (line.empty()) {
    Push(r, r.x);
  } else if (const char k = line.back(); !ApplyRegisterKey(r, k)) {
    if (v < 0) {
      // A negative number, whatever its last character.
      Push(r, Finite(v));
    } else if (k == 'Q') {
      return CalcAction::kQuit;
    } else if (IsDigit(k)) {
      Push(r, e);
    } else if (!ApplyOperation(r, k)) {
      return CalcAction::kIgnore;
    }
  }
  if (r.x >= kShownLimit) r.x = kCalcLimit;
  return CalcAction::kShow;
}

}  // namespace kesta
