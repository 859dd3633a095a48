// The client files on this machine's file system: the drives' directories,
// a save that replaces a file only once the new one is complete, and the
// mapping of the system's errors onto the failure codes the handlers know.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/drives.h"
#include "platform/platform.h"

namespace kesta {

// The failure code for an errno value: 53 no such file, 61 disk full (or
// over a quota or a file-size limit), 70 write protected, 64 name too long,
// 57 anything else.
int FailureCodeOf(int err);

// A file of this machine named by its path, opened for reading only: the
// drives' files, and the client files named on the report program's command
// line. Only a plain file opens; a directory, a device or a pipe of that name
// does not.
struct OpenedFile {
  std::unique_ptr<InFile> file;  // empty when it could not be opened
  std::uint64_t size = 0;        // its size when it was opened
  int code = 0;                  // the failure code when it could not be opened
  std::string error;             // and what failed, in words
};
OpenedFile OpenFileForReading(const std::string& path);

// The hidden name a save by process `pid` of this machine writes under, less
// the six random characters that end it.
std::string SaveTempPrefix(long pid);

class FileSystem {
 public:
  explicit FileSystem(Drives drives) : drives_(std::move(drives)) {}

  const Drives& drives() const { return drives_; }

  std::unique_ptr<InFile> OpenForReading(const std::string& name) const;
  // The new file is written beside the old one under a hidden name and renamed
  // over it on Close, after it has reached the disk. First the hidden files
  // that earlier saves left on the drive are removed: those of a process of
  // this machine that no longer runs, and any older than a day.
  std::unique_ptr<OutFile> OpenForWriting(const std::string& name) const;
  void DeleteFile(const std::string& name) const;
  std::vector<FileEntry> ListDrive(char drive) const;

 private:
  Drives drives_;
};

}  // namespace kesta
