// The client files on this machine's file system: the drives' directories,
// a save that replaces a file only once the new one is complete, and the
// mapping of the system's errors onto the failure codes the handlers know.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/drives.h"
#include "platform/platform.h"

namespace kesta {

// The failure code for an errno value: 53 no such file, 61 disk full,
// 70 write protected, 64 name too long, 57 anything else.
int FailureCodeOf(int err);

class FileSystem {
 public:
  explicit FileSystem(Drives drives) : drives_(std::move(drives)) {}

  const Drives& drives() const { return drives_; }

  std::unique_ptr<InFile> OpenForReading(const std::string& name) const;
  // The new file is written beside the old one under a hidden name and renamed
  // over it on Close, after it has reached the disk.
  std::unique_ptr<OutFile> OpenForWriting(const std::string& name) const;
  void DeleteFile(const std::string& name) const;
  std::vector<FileEntry> ListDrive(char drive) const;

 private:
  Drives drives_;
};

}  // namespace kesta
