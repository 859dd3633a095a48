// SIGPIPE held back for a while: a write to a reader that went away then fails
// with EPIPE where it is made instead of ending the program, and the program's
// own signal state is left as it was found. A SIGPIPE those writes raised is
// taken away before the mask goes back; one that was pending before stays.
// Where the program ignores SIGPIPE for good (IgnoreBrokenPipes) there is
// nothing to hold back, and nothing is done.
#pragma once

#include <signal.h>

namespace kesta {

class QuietPipe {
 public:
  QuietPipe();
  ~QuietPipe();
  QuietPipe(const QuietPipe&) = delete;
  QuietPipe& operator=(const QuietPipe&) = delete;

 private:
  sigset_t pipe_, old_;
  bool wasPending_ = false;
  bool held_ = false;
};

}  // namespace kesta
