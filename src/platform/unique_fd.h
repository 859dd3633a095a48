// The owner of an open file descriptor: it is closed when its owner goes, on
// every way out of a scope, an exception's too, and never twice. Ownership
// moves and is never copied.
#pragma once

namespace kesta {

class UniqueFd {
 public:
  UniqueFd() = default;
  // Takes `fd` (a negative number: nothing, as a failed open returns).
  explicit UniqueFd(int fd) : fd_(fd) {}
  ~UniqueFd() { reset(); }
  UniqueFd(UniqueFd&& other) noexcept : fd_(other.release()) {}
  UniqueFd& operator=(UniqueFd&& other) noexcept;
  UniqueFd(const UniqueFd&) = delete;
  UniqueFd& operator=(const UniqueFd&) = delete;

  int get() const { return fd_; }
  explicit operator bool() const { return fd_ >= 0; }

  // Gives the descriptor up without closing it: its new owner closes it.
  int release();
  // Closes the descriptor held (errno stays as it was) and takes `fd`.
  void reset(int fd = -1);
  // Closes the descriptor now, for a caller that must know whether the close
  // succeeded (a file whose last writes the close may still report failed):
  // the system's answer, 0 or -1 with errno set; 0 when nothing is held.
  int Close();

 private:
  int fd_ = -1;
};

}  // namespace kesta
