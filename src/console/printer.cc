#include "console/printer.h"

#include <vector>

#include "console/ending_signals.h"
#include "numbers/failure.h"

namespace kesta {

namespace {

// The words of a printer command, split at blanks and tabs (no shell quoting:
// the command is started directly).
std::vector<std::string> SplitWords(std::string_view s) {
  std::vector<std::string> words;
  size_t at = 0;
  while (at < s.size()) {
    size_t begin = s.find_first_not_of(" \t", at);
    if (begin == std::string_view::npos) break;
    size_t end = s.find_first_of(" \t", begin);
    if (end == std::string_view::npos) end = s.size();
    words.emplace_back(s.substr(begin, end - begin));
    at = end;
  }
  return words;
}

// The printer's waits end when a signal tells the program to end, as the key
// wait does.
WakeUp SignalWake() { return WakeUp{SignalFd(), TakeEndingSignal}; }

}  // namespace

void StreamPrinter::Open() {
  if (!target_.empty() && target_[0] == '|') {
    if (!command_.Start(SplitWords(std::string_view(target_).substr(1)))) {
      throw Failure{FailureCode::kDeviceFault};
    }
    return;
  }
  fd_ = OpenPrinterFile(target_);
  if (!fd_) throw Failure{FailureCode::kDeviceFault};
}

Until StreamPrinter::Bound(Until start) const {
  return start + (patience_ * kScreenPatiences - spent_);
}

void StreamPrinter::Write(std::string_view text) {
  if (!fd_ && !command_.running()) Open();
  const Until start = Until::clock::now();
  Sent sent;
  try {
    sent = command_.running()
               ? command_.Send(text, patience_, SignalWake(), Bound(start))
               : SendWithin(fd_.get(), text, patience_, SignalWake(), -1, Bound(start));
  } catch (...) {
    Abandon();
    throw;
  }
  Spend(start);
  if (sent == Sent::kAll) return;
  Abandon();
  throw Failure{sent == Sent::kDeviceFull ? FailureCode::kOutOfPaper : FailureCode::kDeviceFault};
}

void StreamPrinter::Close() {
  fd_.reset();
  if (!command_.running()) return;
  bool printed;
  const Until start = Until::clock::now();
  try {
    printed = command_.Finish(patience_, SignalWake(), Bound(start));
  } catch (...) {
    Abandon();
    throw;
  }
  Spend(start);
  if (!printed) throw Failure{FailureCode::kDeviceFault};
}

void StreamPrinter::Abandon() {
  fd_.reset();
  command_.Kill();
}

StreamPrinter::~StreamPrinter() {
  // The program is ending: whatever went wrong with the printer can no longer
  // be shown.
  try {
    Close();
  } catch (...) {
    Abandon();
  }
}

void MemoryPrinter::Write(std::string_view t) {
  if (failCode) throw Failure{*failCode};
  text += t;
}

}  // namespace kesta
