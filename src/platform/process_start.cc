#include "platform/process_start.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace kesta {

bool StartProcess() {
  // The lowest free descriptor is the one opened, so the closed ones are
  // filled in order.
  for (int fd = 0; fd <= 2; ++fd) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    int opened = open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
    if (opened < 0) return false;
    if (opened != fd) {
      const bool moved = dup2(opened, fd) == fd;
      close(opened);
      if (!moved) return false;
    }
  }
  // Inherited by what the programs start as well; the print command's is put
  // back to its default where it is started.
  std::signal(SIGXFSZ, SIG_IGN);
  return true;
}

}  // namespace kesta
