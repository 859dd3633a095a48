#include "platform/process_start.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "platform/kept_copy.h"
#include "platform/unique_fd.h"

namespace kesta {

bool StartProcess() {
  // The lowest free descriptor is the one opened, so the closed ones are
  // filled in order.
  for (int fd = 0; fd <= 2; ++fd) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    UniqueFd opened(open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY));
    if (!opened) return false;
    // Opened in the empty place itself, it stays there.
    if (opened.get() == fd) {
      opened.release();
    } else if (dup2(opened.get(), fd) != fd) {
      return false;
    }
  }
  // Inherited by what the programs start as well; the print command's is put
  // back to its default where it is started.
  std::signal(SIGXFSZ, SIG_IGN);
  // A hand-over to this program carried the hold on the analysis's copy.
  AdoptCarriedHold(KeptCopyDirectory());
  return true;
}

void IgnoreBrokenPipes() { std::signal(SIGPIPE, SIG_IGN); }

}  // namespace kesta
