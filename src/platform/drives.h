// The drives A: to D: and the names of the files on them. A drive is a
// directory of this machine; a file name is a name in that directory, never a
// path.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace kesta {

inline constexpr int kDriveCount = 4;

// A name split into its drive (0 for A: to 3 for D:) and its file name.
struct DriveName {
  int drive = 0;
  std::string file;
};

// "B:CLIENT1.FED" and "b:CLIENT1.FED" are CLIENT1.FED on drive B:; a name
// without a drive is on A:. Raises failure 64 for a name that is not a plain
// file name: empty, beginning with a point, holding "/", "\", "..", a colon
// past the drive or a control character, or a drive letter other than A to D.
DriveName SplitDriveName(std::string_view name);

// 'A' to 'D' (either case) as 0 to 3; -1 for anything else.
int DriveIndex(char letter);

// The directories that stand for the drives. A drive whose directory does not
// exist (or is not a directory) is not ready.
class Drives {
 public:
  // `settings` holds the configured directory of each drive (empty: the
  // default); `workingDirectory` is the working directory at start. Relative
  // directories are taken from the working directory.
  Drives(const std::array<std::string, kDriveCount>& settings, const std::string& workingDirectory);

  // The directory of drive `drive` as configured, ready or not.
  const std::string& Directory(int drive) const { return directories_[drive]; }
  // The directory of a drive that is ready; raises failure 71 otherwise.
  const std::string& ReadyDirectory(int drive) const;

 private:
  std::array<std::string, kDriveCount> directories_;
};

}  // namespace kesta
