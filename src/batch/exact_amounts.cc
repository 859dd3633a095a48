#include "batch/exact_amounts.h"

#include <charconv>
#include <cmath>
#include <cstdint>

#include "numbers/floor.h"

namespace kesta {

namespace {

constexpr std::int64_t kTens[] = {1, 10, 100};
// Below this every single's shortest decimal form is its exact value as far
// as hundredths go: no shorter decimal lies within half its spacing.
constexpr float kExactBelow = 524288;  // 2^19

}  // namespace

bool WriteWholeUnits(float value, int decimals, bool thousands, std::string& out) {
  if (!(std::fabs(value) < kExactBelow) || decimals < 0 || decimals > 2) return false;
  const double scaled = static_cast<double>(value) * static_cast<double>(kTens[decimals]);
  if (scaled != Floor(scaled)) return false;
  std::int64_t units = static_cast<std::int64_t>(scaled);
  // At most a minus, seven digits, two separators, the point and two decimals.
  char text[16];
  char* at = text;
  if (units < 0) {
    *at++ = '-';
    units = -units;
  }
  char whole[8];
  const char* end = std::to_chars(whole, whole + sizeof whole, units / kTens[decimals]).ptr;
  const int digits = static_cast<int>(end - whole);
  for (int i = 0; i < digits; ++i) {
    if (thousands && i > 0 && (digits - i) % 3 == 0) *at++ = ',';
    *at++ = whole[i];
  }
  if (decimals > 0) {
    const std::int64_t fraction = units % kTens[decimals];
    *at++ = '.';
    if (decimals == 2) *at++ = static_cast<char>('0' + fraction / 10);
    *at++ = static_cast<char>('0' + fraction % 10);
  }
  out.append(text, at);
  return true;
}

}  // namespace kesta
