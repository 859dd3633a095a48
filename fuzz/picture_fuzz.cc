// Any value through every picture template of the system: the output is at
// least as wide as the template's field, is a "%" overflow form when wider,
// and never holds "inf" or "nan".
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "numbers/failure.h"
#include "numbers/forms.h"

namespace {

const char* const kTemplates[] = {"#######,.##-",
                                  "######,.##",
                                  "######,",
                                  "#######,",
                                  "###",
                                  "$$#######,.##",
                                  "$$#####,",
                                  "############,.",
                                  "#######   ",
                                  "###.#_%",
                                  "######,.##_I_T",
                                  "######,.##_S_T",
                                  "######,.##_A_D",
                                  "######,.##_O_V",
                                  "######,.##+",
                                  "X########,.###",
                                  "Y########,.###",
                                  "W########,.###",
                                  "NET TAX TO BE PREPAID IS:############,.",
                                  "NET TAX IS ######,.##",
                                  "GROSS TAX IS ######,.##",
                                  "AND REGULAR BRACKET: ##.#_%",
                                  "AND EFFECTIVE BRACKET: ##.#_%",
                                  "ADJUSTED GROSS INCOME IS:########,.##",
                                  "ADJUSTED GROSS INCOME IS: #######,.##"};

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
  const char* tmpl = kTemplates[data[8] % (sizeof kTemplates / sizeof kTemplates[0])];
  float f = static_cast<float>(d);
  for (int kind = 0; kind < 2; ++kind) {
    std::string out;
    try {
      out = kind == 0 ? kesta::Picture(tmpl, d) : kesta::Picture(tmpl, f);
    } catch (const kesta::Failure& e) {
      // Only a value that is not finite is refused.
      if (e.code != 6 || (kind == 0 ? std::isfinite(d) : std::isfinite(f))) std::abort();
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
