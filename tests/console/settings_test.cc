#include "console/settings.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace kesta {
namespace {

TEST(Settings, KestaCapsChoosesWhatLettersBecome) {
  struct Case {
    const char* value;  // nullptr: not set
    CapsLock caps;
  } cases[] = {
      {nullptr, CapsLock::kUpper}, {"on", CapsLock::kUpper},    {"1", CapsLock::kUpper},
      {"shift", CapsLock::kShift}, {"SHIFT", CapsLock::kShift}, {"off", CapsLock::kOff},
      {"0", CapsLock::kOff},       {"what", CapsLock::kUpper},
  };
  for (const Case& c : cases) {
    if (c.value == nullptr) {
      unsetenv("KESTA_CAPS");
    } else {
      setenv("KESTA_CAPS", c.value, 1);
    }
    EXPECT_EQ(ReadSettings().console.caps, c.caps) << (c.value ? c.value : "not set");
  }
  unsetenv("KESTA_CAPS");
}

}  // namespace
}  // namespace kesta
