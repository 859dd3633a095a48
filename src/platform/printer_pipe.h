// The machine's side of the printer stream: writes that wait for the device
// only so long, and a print command started directly (never through a shell)
// whose input, end and exit status are watched with a bound on every wait.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/unique_fd.h"

namespace kesta {

// How long a printer wait may go without progress.
using Patience = std::chrono::milliseconds;
// The moment past which no printer wait goes on, however much progress it
// makes: a reader that takes a byte now and then renews the patience each
// time, and would hold the program for as long as it likes.
using Until = std::chrono::steady_clock::time_point;
inline constexpr Until kNoBound = Until::max();

// What a printer wait watches besides the printer: `fd` becomes readable when
// a signal has arrived, and `check` then decides: it throws to end the
// program, or returns and the wait goes on. Without a descriptor (-1) no
// signal ends a wait early; the wait is still bounded.
struct WakeUp {
  int fd = -1;
  std::function<void()> check;
};

enum class Sent {
  kAll,
  kStalled,     // the reader took nothing for the whole patience
  kReaderGone,  // the reader closed its end, or the command ended
  kDeviceFull,  // ENOSPC, or EFBIG (the file-size limit)
  kFailed,      // any other write failure
};

// Writes all of `text` to a non-blocking descriptor; each part the reader
// takes gives it the whole patience again, up to `until`. SIGPIPE never
// reaches the program. `ended` (optional) becomes readable when the reader
// has ended for good.
Sent SendWithin(int fd, std::string_view text, Patience patience, const WakeUp& wake,
                int ended = -1, Until until = kNoBound);

// The printer file (or device, or FIFO), opened for appending without blocking:
// a FIFO that nobody reads fails at once instead of waiting for a reader; the
// writes then wait only so long. A link at the end of the path is followed
// only when it belongs to the user or to root (each link of a chain so), and
// a file or FIFO that exists is taken only when it is the user's or root's; a
// device is taken whoever owns it, and a new file is made with mode 0600.
// Nothing held when it cannot be opened.
UniqueFd OpenPrinterFile(const std::string& path);

// A print command: words[0] looked up on PATH, the rest its arguments; what is
// sent goes to its standard input, its output and errors are discarded.
class PrinterPipe {
 public:
  PrinterPipe() = default;
  ~PrinterPipe() { Kill(); }
  PrinterPipe(const PrinterPipe&) = delete;
  PrinterPipe& operator=(const PrinterPipe&) = delete;

  // False when the command cannot be started.
  bool Start(const std::vector<std::string>& words);
  bool running() const { return pid_ > 0; }
  // A command that has already ended takes nothing more: kReaderGone. The
  // text is sent only once the command has read it from the pipe (kStalled
  // when it reads none of it for the whole patience, or has not read it all
  // by `until`): a pipe takes what it can hold whether or not anybody reads
  // it.
  Sent Send(std::string_view text, Patience patience, const WakeUp& wake, Until until = kNoBound);
  // Ends the command's input and waits at most `patience` (and not past
  // `until`) for its end; one still running then is killed. True only when it
  // read everything it was sent and exited with status 0. Either way it is
  // reaped.
  bool Finish(Patience patience, const WakeUp& wake, Until until = kNoBound);
  // Kills a command still running at once and reaps it.
  void Kill();

 private:
  bool Ended();
  Sent WaitUntilTaken(Patience patience, const WakeUp& wake, Until until);
  bool WaitForEnd(Patience patience, const WakeUp& wake, Until until = kNoBound);
  void CloseAll();

  pid_t pid_ = -1;
  UniqueFd input_;   // our end of its standard input
  UniqueFd unread_;  // a second read end, to count what it left unread
  UniqueFd ended_;   // a process descriptor, readable once it has ended (where there is one)
  int status_ = -1;  // its wait status once reaped
  bool reaped_ = false;
};

}  // namespace kesta
