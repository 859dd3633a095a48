// Run-time failures: the numbered error conditions that the error handlers in
// force turn into a message and a place to resume at.
#pragma once

namespace kesta {

// The codes the handlers know; anything else takes the "CHECK ERROR CODE" path.
namespace code {
inline constexpr int kOverflow = 6;     // a value too large to store
inline constexpr int kOutOfMemory = 7;  // the machine gave no more memory
inline constexpr int kStringTooComplex = 16;
inline constexpr int kDeviceFault = 25;  // printer cannot be opened or written
inline constexpr int kOutOfPaper = 27;   // printer device full
inline constexpr int kFileNotFound = 53;
inline constexpr int kDeviceIo = 57;  // any other input/output failure
inline constexpr int kDiskFull = 61;
inline constexpr int kInputPastEnd = 62;
inline constexpr int kBadFileName = 64;
inline constexpr int kPermissionDenied = 70;
inline constexpr int kDiskNotReady = 71;
}  // namespace code

struct Failure {
  int code = 0;
  bool inHandOver = false;  // raised while handing over to the report program
};

}  // namespace kesta
