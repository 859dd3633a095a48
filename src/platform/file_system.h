// The client files on this machine's file system: the drives' directories,
// a save that replaces a file only once the new one is complete, and the
// mapping of the system's errors onto the failure codes the handlers know.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "numbers/failure.h"
#include "platform/drives.h"
#include "platform/platform.h"

namespace kesta {

// The failure code for an errno value: 53 no such file, 61 disk full (or
// over a quota or a file-size limit), 70 write protected, 64 name too long,
// 57 anything else.
FailureCode FailureCodeOf(int err);

// A file of this machine named by its path, opened for reading only: the
// drives' files, and the client files named on the report program's command
// line. Only a plain file opens; a directory, a device or a pipe of that name
// does not.
struct OpenedFile {
  std::unique_ptr<InFile> file = nullptr;     // empty when it could not be opened
  std::uint64_t size = 0;                     // its size when it was opened
  FailureCode code = FailureCode::kDeviceIo;  // the failure when it could not be opened
  std::string error = "";                     // and what failed, in words
};
OpenedFile OpenFileForReading(const std::string& path);

// The hidden name a save by process `pid` of this machine writes under, less
// the six random characters that end it.
std::string SaveTempPrefix(long pid);

// The calls by which a save puts its new file on the disk and in the old
// one's place, one at a time: the system's own, or a test's that watches
// their order or makes one of them fail. Each returns as the system call of
// its name does (-1 with errno set on failure); Write writes the whole text
// (platform/write_all.h) and returns 0 once it has.
class SaveCalls {
 public:
  virtual ~SaveCalls() = default;
  virtual int SetGroup(int fd, gid_t group);
  virtual int SetMode(int fd, mode_t mode);
  virtual int Write(int fd, std::string_view text);
  virtual int Sync(int fd);
  virtual int Close(int fd);
  virtual int Rename(const std::string& from, const std::string& to);
  // A descriptor of the directory, for syncing it.
  virtual int OpenDirectory(const std::string& path);
};
SaveCalls& SystemSaveCalls();

class FileSystem {
 public:
  explicit FileSystem(Drives drives, SaveCalls& calls = SystemSaveCalls())
      : drives_(std::move(drives)), calls_(&calls) {}

  const Drives& drives() const { return drives_; }

  std::unique_ptr<InFile> OpenForReading(const std::string& name) const;
  // The new file is written beside the old one under a hidden name and renamed
  // over it on Close, after it has reached the disk; it takes the old file's
  // mode, and its group where the saver may set that. First the hidden files
  // that earlier saves left on the drive are removed: those of a process of
  // this machine that no longer runs, and any older than a day.
  std::unique_ptr<OutFile> OpenForWriting(const std::string& name) const;
  void DeleteFile(const std::string& name) const;
  DriveFiles ListDrive(char drive) const;

 private:
  Drives drives_;
  SaveCalls* calls_;
};

}  // namespace kesta
