#include "platform/unique_fd.h"

#include <unistd.h>

#include <cerrno>

namespace kesta {

UniqueFd& UniqueFd::operator=(UniqueFd&& other) noexcept {
  if (this != &other) reset(other.release());
  return *this;
}

int UniqueFd::release() {
  const int fd = fd_;
  fd_ = -1;
  return fd;
}

void UniqueFd::reset(int fd) {
  // A close on the way out of a failed call must not change the errno that
  // tells the caller why it failed.
  const int saved = errno;
  if (fd_ >= 0 && fd_ != fd) close(fd_);
  fd_ = fd;
  errno = saved;
}

int UniqueFd::Close() {
  if (fd_ < 0) return 0;
  return close(release());
}

}  // namespace kesta
