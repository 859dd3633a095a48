// The speaker of a Linux text console sounds a tone until it is told to stop,
// so a program that leaves in the middle of one (a signal that ends it comes
// out of the tone's pause as an exception) would leave it sounding after the
// program is gone. A SpeakerTone sounds while it lives and silences the
// speaker on every way out of its scope.
#pragma once

#include <functional>
#include <utility>

namespace kesta {

class SpeakerTone {
 public:
  // The speaker's clock, which a tone divides down.
  static constexpr double kClockHertz = 1193180;

  // `set(divisor)` sets the speaker to the clock divided by `divisor`, or
  // silent for 0.
  SpeakerTone(std::function<void(int)> set, double hertz) : set_(std::move(set)) {
    set_(static_cast<int>(kClockHertz / hertz));
  }
  ~SpeakerTone() { set_(0); }
  SpeakerTone(const SpeakerTone&) = delete;
  SpeakerTone& operator=(const SpeakerTone&) = delete;

 private:
  std::function<void(int)> set_;
};

}  // namespace kesta
