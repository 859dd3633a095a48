#include "platform/quiet_pipe.h"

#include <pthread.h>

#include <cerrno>
#include <ctime>

#include "platform/process_start.h"

namespace kesta {

QuietPipe::QuietPipe() {
  if (BrokenPipesIgnored()) return;
  held_ = true;
  sigemptyset(&pipe_);
  sigaddset(&pipe_, SIGPIPE);
  sigset_t pending;
  sigpending(&pending);
  wasPending_ = sigismember(&pending, SIGPIPE) == 1;
  pthread_sigmask(SIG_BLOCK, &pipe_, &old_);
}

QuietPipe::~QuietPipe() {
  if (!held_) return;
  // The look for a pending SIGPIPE fails with EAGAIN once there is none; the
  // errno of the writes stays.
  const int saved = errno;
  if (!wasPending_) {
    struct timespec now {};
    while (sigtimedwait(&pipe_, nullptr, &now) > 0) {
    }
  }
  pthread_sigmask(SIG_SETMASK, &old_, nullptr);
  errno = saved;
}

}  // namespace kesta
