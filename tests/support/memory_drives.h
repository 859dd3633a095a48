// The drives A: to D: in memory, for tests: files by name on each drive, and
// the failures a real drive can give (not ready, write protected, full).
#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/drives.h"
#include "platform/platform.h"

namespace kesta::testing {

class MemoryDrives {
 public:
  struct File {
    std::string text;
    FileEntry stamp;  // the date and time the listing shows
  };

  std::unique_ptr<InFile> OpenForReading(const std::string& name);
  std::unique_ptr<OutFile> OpenForWriting(const std::string& name);
  void DeleteFile(const std::string& name);
  DriveFiles ListDrive(char drive);

  // The text of a file ("B:X.FED" or "X.FED"), or nothing when there is none.
  std::optional<std::string> Text(const std::string& name) const;
  void Put(const std::string& name, std::string text);

  std::array<std::map<std::string, File>, kDriveCount> files;
  // A drive that is not ready fails every operation with 71.
  std::array<bool, kDriveCount> ready{true, true, true, true};
  // Writing and erasing on a write-protected drive fail with 70.
  std::array<bool, kDriveCount> writeProtected{};
  // How many bytes a new file on the drive may take; the write that goes past
  // that fails with 61 (no limit when empty).
  std::array<std::optional<size_t>, kDriveCount> room{};
  // The date and time of every file written from now on.
  FileEntry stamp{"", 0, 2026, 12, 22, 10, 15};
};

}  // namespace kesta::testing
