// The printer stream: a file the lines are appended to, or a command the lines
// are piped to (started directly, never through a shell).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace kesta {

class Printer {
 public:
  virtual ~Printer() = default;
  // Writes text; a failure to open or write raises failure 25 (27 when the
  // device is full).
  virtual void Write(std::string_view text) = 0;
  // Ends the stream (before a hand-over, and at the end of the run).
  virtual void Close() {}
};

// "|command args" pipes to the command, anything else names a file.
class StreamPrinter : public Printer {
 public:
  explicit StreamPrinter(std::string target) : target_(std::move(target)) {}
  ~StreamPrinter() override { Close(); }
  void Write(std::string_view text) override;
  void Close() override;

 private:
  void Open();
  std::string target_;
  int fd_ = -1;
  pid_t child_ = -1;
};

// Keeps what was printed; can be told to fail (tests of the printer faults).
class MemoryPrinter : public Printer {
 public:
  void Write(std::string_view text) override;
  std::string text;
  int failCode = 0;  // non-zero: every write fails with this code
};

}  // namespace kesta
