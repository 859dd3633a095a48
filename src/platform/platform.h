// What the program needs of the machine besides the console: the date, the
// hand-over to a sibling program, the client files on the drives A: to D: and
// the kept copy of the analysis in hand. Tests put a fake in its place.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kesta {

// A file open for reading, byte by byte in blocks.
class InFile {
 public:
  virtual ~InFile() = default;
  // Up to `size` bytes into `buffer`; 0 at the end of the file. A read that
  // fails raises the failure of its cause.
  virtual size_t Read(char* buffer, size_t size) = 0;
};

// A file being written. The file it replaces stays untouched until Close has
// completed the new one; dropped without Close, the new file is thrown away.
class OutFile {
 public:
  virtual ~OutFile() = default;
  virtual void Write(std::string_view text) = 0;
  // Completes the new file and puts it in place of the old one.
  virtual void Close() = 0;
};

// One file of a drive as its directory shows it (local date and time of the
// last change).
struct FileEntry {
  std::string name;
  std::uint64_t size = 0;
  int year = 0, month = 0, day = 0, hour = 0, minute = 0;
};

// The files of a drive, as many as memory could hold: on a drive of more
// files than that, `complete` is false and `files` holds those read before.
struct DriveFiles {
  std::vector<FileEntry> files;
  bool complete = true;
};

class Platform {
 public:
  virtual ~Platform() = default;
  // The system date as mm-dd-yyyy.
  virtual std::string Today() = 0;
  // Where the sibling program lives; failure 53 when it cannot be found.
  virtual std::string FindProgram(std::string_view name) = 0;
  // Ends this program and starts the sibling with the block file text. Returns
  // only by throwing a failure when the sibling could not be started.
  virtual void Exec(const std::string& path, const std::string& blockText) = 0;

  // Client files. A name is a file name with an optional drive letter and
  // colon in front ("B:CLIENT1.FED", lower-case letters select the same
  // drive); without one it is on drive A:. The failures: 53 file not found,
  // 61 disk full, 64 a name that is not a plain file name, 70 write
  // protected, 71 drive not ready, 57 anything else. A platform without
  // drives has every drive not ready.
  virtual std::unique_ptr<InFile> OpenForReading(const std::string& name);
  // Creates the file or replaces the one of that name (on Close).
  virtual std::unique_ptr<OutFile> OpenForWriting(const std::string& name);
  virtual void DeleteFile(const std::string& name);
  // Every plain file on drive `drive` ('A' to 'D'), in no particular order.
  virtual DriveFiles ListDrive(char drive);

  // The copy of the analysis in hand that this program keeps on disk
  // (platform/kept_copy.h): KeepCopy puts the block text in its place, false
  // when it cannot be kept; DropCopy removes it; CopyStands says whether the
  // copy kept last is still on the disk (it may be removed from under the
  // program); HoldCopy takes the hold that tells every other program this one
  // may come to keep a copy, kept from then on for the life of the process
  // (KeepCopy takes it too). A platform without a place for it keeps nothing.
  virtual bool KeepCopy(const std::string& blockText);
  virtual void DropCopy();
  virtual bool CopyStands();
  virtual void HoldCopy();
};

}  // namespace kesta
