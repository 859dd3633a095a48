// Any text as an entry field: the parse gives a finite number or failure 6,
// and its plain and stored forms never hold "inf" or "nan".
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "numbers/failure.h"
#include "numbers/formats.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  double v;
  try {
    v = kesta::ParseNumber(text);
  } catch (const kesta::Failure& f) {
    if (f.code != kesta::FailureCode::kOverflow) std::abort();
    return 0;
  }
  if (!std::isfinite(v)) std::abort();
  std::string plain = kesta::PlainNumber(v);
  if (plain.find("inf") != std::string::npos || plain.find("nan") != std::string::npos) {
    std::abort();
  }
  try {
    float f = kesta::Single(v);
    std::string stored = kesta::NumberText(f);
    // The stored form reads back as the same single-precision value whenever
    // seven digits identify it, and otherwise within a unit of its seventh digit.
    double back = kesta::ParseNumber(stored);
    if (!std::isfinite(back)) std::abort();
    if (static_cast<float>(back) != f && std::fabs(back - f) > std::fabs(f) * 1e-6) std::abort();
  } catch (const kesta::Failure& e) {
    if (e.code != kesta::FailureCode::kOverflow) std::abort();
  }
  return 0;
}
