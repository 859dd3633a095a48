// Amounts written straight are the digits their picture writes, whatever the
// picture's rounding: checked against the picture itself over a sweep of
// whole cents and tenths, with and without the thousands separators.
#include "batch/exact_amounts.h"

#include <gtest/gtest.h>

#include <string>

#include "numbers/formats.h"

namespace kesta {
namespace {

std::string Trimmed(const std::string& s) { return s.substr(s.find_first_not_of(' ')); }

TEST(ExactAmounts, AreWhatThePictureWrites) {
  const struct {
    int decimals;
    bool thousands;
    const char* picture;
    int units;  // in the last decimal place: quarters of a cent never are one
  } kinds[] = {
      {2, true, "######,.##", 4},
      {2, false, "#################.##", 4},
      {1, false, "#################.#", 2},
      {0, false, "#################", 1},
  };
  for (const auto& kind : kinds) {
    SCOPED_TRACE(kind.picture);
    for (int n = -2100000; n <= 2100000; n += 997) {
      const float v = static_cast<float>(n) / static_cast<float>(kind.units);
      std::string exact;
      if (!WriteWholeUnits(v, kind.decimals, kind.thousands, exact)) continue;
      const std::string pictured = Trimmed(Picture(kind.picture, v));
      if (pictured[0] == kTooWide) continue;  // the straight form is not asked for there
      EXPECT_EQ(exact, pictured) << v;
    }
  }
}

// Only whole units below the bound are written straight: a fraction of the
// last place, or an amount where a shorter decimal reads back as the same
// single (2,097,152.25 reads back from 2097152.2), goes through the picture.
TEST(ExactAmounts, OtherAmountsAreLeftToThePicture) {
  const struct {
    float value;
    int decimals;
    bool straight;
  } cases[] = {
      {0.25f, 2, true},   {-13617.5f, 2, true},   {524287.75f, 2, true},
      {0.2f, 2, false},   {43.399986f, 2, false}, {2097152.25f, 2, false},
      {524288, 2, false}, {12.5f, 0, false},      {12.5f, 1, true},
  };
  for (const auto& c : cases) {
    std::string out = "x";
    EXPECT_EQ(WriteWholeUnits(c.value, c.decimals, true, out), c.straight) << c.value;
    if (!c.straight) {
      EXPECT_EQ(out, "x") << c.value;
    }
  }
  std::string out;
  ASSERT_TRUE(WriteWholeUnits(-1234567.0f / 4, 2, true, out));
  EXPECT_EQ(out, "-308,641.75");
}

}  // namespace
}  // namespace kesta
