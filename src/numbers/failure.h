// Run-time failures: the numbered error conditions that the error handlers in
// force turn into a message and a place to resume at.
#pragma once

namespace kesta {

// The failures the platform raises, each with the number the agent is shown
// ("CHECK ERROR CODE 64") and the programs write in their messages. The
// handlers switch over every one of them, so a new failure is a compile error
// until each handler has said what it does with it.
enum class FailureCode {
  kOverflow = 6,      // a value too large to store
  kOutOfMemory = 7,   // the machine gave no more memory
  kDeviceFault = 25,  // printer cannot be opened or written
  kOutOfPaper = 27,   // printer device full
  kFileNotFound = 53,
  kDeviceIo = 57,  // any other input/output failure
  kDiskFull = 61,
  kInputPastEnd = 62,
  kBadFileName = 64,
  kPermissionDenied = 70,
  kDiskNotReady = 71,
};

// The number of a failure, as the messages show it.
constexpr int CodeNumber(FailureCode code) { return static_cast<int>(code); }

struct Failure {
  FailureCode code;
  bool inHandOver = false;  // raised while handing over to the report program
};

}  // namespace kesta
