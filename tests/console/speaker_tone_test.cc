#include "console/speaker_tone.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace kesta {
namespace {

// The speaker sounds the tone's divisor of its clock while the tone lives,
// and is silenced however the tone's scope is left: at its end, or by a
// signal that ends the program thrown out of the pause.
TEST(SpeakerTone, TheSpeakerIsSilencedOnEveryWayOut) {
  struct Case {
    double hertz;
    int divisor;  // 1193180 / hertz, cut to a whole number
    bool thrown;
  } cases[] = {
      {341, 3499, false},  // the tune's first note
      {290, 4114, true},
      {32767, 36, true},  // the silent tick, above hearing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hertz);
    std::vector<int> set;
    try {
      SpeakerTone tone([&](int divisor) { set.push_back(divisor); }, c.hertz);
      EXPECT_EQ(set, std::vector<int>{c.divisor});
      if (c.thrown) throw std::runtime_error("a signal ended the pause");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(set, (std::vector<int>{c.divisor, 0}));
  }
}

}  // namespace
}  // namespace kesta
