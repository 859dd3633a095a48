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

// The tests' printer patience can only be shorter than the five seconds a
// user gets: a longer one, or anything not a plain number of milliseconds,
// leaves the five seconds.
TEST(Settings, TheTestPrinterPatienceOnlyShortensTheWait) {
  struct Case {
    const char* value;  // nullptr: not set
    int ms;
  } cases[] = {
      // Not set: a user's run.
      {nullptr, 5000},
      // Shorter: taken.
      {"200", 200},
      {"1", 1},
      {"5000", 5000},
      // Longer than a user's: never.
      {"5001", 5000},
      {"60000", 5000},
      // No wait at all, or not a plain number of milliseconds.
      {"0", 5000},
      {"-200", 5000},
      {"200ms", 5000},
      {" 200", 5000},
      {"", 5000},
      {"2e2", 5000},
      {"99999999999999999999", 5000},
  };
  for (const Case& c : cases) {
    if (c.value == nullptr) {
      unsetenv("KESTA_TEST_PRINTER_PATIENCE_MS");
    } else {
      setenv("KESTA_TEST_PRINTER_PATIENCE_MS", c.value, 1);
    }
    EXPECT_EQ(ReadSettings().printerPatience.count(), c.ms) << (c.value ? c.value : "not set");
  }
  unsetenv("KESTA_TEST_PRINTER_PATIENCE_MS");
}

}  // namespace
}  // namespace kesta
