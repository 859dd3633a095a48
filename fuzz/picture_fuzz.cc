// Any value through every picture template of the system: the output is at
// least as wide as the template's field, is a "%" overflow form when wider,
// and never holds "inf" or "nan".
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "../tests/support/picture_templates.h"
#include "numbers/failure.h"
#include "numbers/formats.h"

namespace {

size_t ShownWidth(const char* t) {
  size_t n = 0;
  for (const char* p = t; *p; ++p) {
    if (*p == '_' && p[1]) ++p;
    ++n;
  }
  return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 9) return 0;
  double d;
  std::memcpy(&d, data, sizeof d);
  using kesta::testing::kProgramTemplates;
  const char* tmpl =
      kProgramTemplates[data[8] % (sizeof kProgramTemplates / sizeof kProgramTemplates[0])];
  float f = static_cast<float>(d);
  for (int kind = 0; kind < 2; ++kind) {
    std::string out;
    try {
      out = kind == 0 ? kesta::Picture(tmpl, d) : kesta::Picture(tmpl, f);
    } catch (const kesta::Failure& e) {
      // Only a value that is not finite is refused.
      if (e.code != kesta::FailureCode::kOverflow ||
          (kind == 0 ? std::isfinite(d) : std::isfinite(f)))
        std::abort();
      continue;
    }
    if (out.find("inf") != std::string::npos || out.find("nan") != std::string::npos) {
      std::abort();
    }
    if (out.size() < ShownWidth(tmpl)) std::abort();
    if (out.size() > ShownWidth(tmpl) && out.find('%') == std::string::npos) std::abort();
  }
  return 0;
}
