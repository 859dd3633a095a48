// The printer stream: a file the lines are appended to, or a command the lines
// are piped to (started directly, never through a shell).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "numbers/failure.h"
#include "platform/printer_pipe.h"

namespace kesta {

class Printer {
 public:
  virtual ~Printer() = default;
  // Writes text; a failure to open or write raises failure 25 (27 when the
  // device is full).
  virtual void Write(std::string_view text) = 0;
  // Ends the stream (before a hand-over, and at the end of the run).
  virtual void Close() {}
  // The program waits for the user: what one screen printed is over, and
  // the bound on a screen's printing starts again with the next write.
  virtual void NextScreen() {}
};

// "|command args" pipes to the command, anything else names a file. No wait
// of the stream hangs the program: the file is opened without blocking (a
// FIFO nobody reads is a failure), every write and the end of a command wait
// at most `patience` without progress, all the printing of one screen (from
// one wait for the user to the next) waits at most six times that however
// the printer keeps taking a little, and a signal that ends the program ends
// such a wait too (while the terminal is in use).
class StreamPrinter : public Printer {
 public:
  // The time the printer has to take a write, and a command to end after its
  // last line, before it counts as a printer fault.
  static constexpr Patience kPatience{5000};
  // How many patiences the printing of one screen may take in all: 30
  // seconds, less under the tests' shorter patience.
  static constexpr int kScreenPatiences = 6;

  explicit StreamPrinter(std::string target, Patience patience = kPatience)
      : target_(std::move(target)), patience_(patience) {}
  ~StreamPrinter() override;
  StreamPrinter(const StreamPrinter&) = delete;
  StreamPrinter& operator=(const StreamPrinter&) = delete;
  // Failure 25 also when the command has ended before taking the text.
  void Write(std::string_view text) override;
  // Failure 25 when the command does not end in time, ends with a status
  // other than 0, or left some of its input unread.
  void Close() override;
  void NextScreen() override { spent_ = {}; }
  // Gives up the stream at once (a command still running is killed): the
  // program is ending at a signal and waits for nobody.
  void Abandon();

 private:
  void Open();
  // The moment this screen's printing may wait until, and the time a call
  // from `start` on took of it.
  Until Bound(Until start) const;
  void Spend(Until start) { spent_ += Until::clock::now() - start; }
  std::string target_;
  Patience patience_;
  Until::duration spent_{};  // the time this screen's printing has waited so far
  UniqueFd fd_;              // the printer file, while it is open
  PrinterPipe command_;
};

// Keeps what was printed; can be told to fail (tests of the printer faults).
class MemoryPrinter : public Printer {
 public:
  void Write(std::string_view text) override;
  std::string text;
  std::optional<FailureCode> failCode;  // every write fails with this code
};

}  // namespace kesta
