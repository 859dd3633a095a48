#include "platform/drives.h"

#include <sys/stat.h>

#include "numbers/failure.h"

namespace kesta {

int DriveIndex(char letter) {
  if (letter >= 'A' && letter <= 'D') return letter - 'A';
  if (letter >= 'a' && letter <= 'd') return letter - 'a';
  return -1;
}

DriveName SplitDriveName(std::string_view name) {
  DriveName out;
  if (name.size() >= 2 && name[1] == ':') {
    out.drive = DriveIndex(name[0]);
    if (out.drive < 0) throw Failure{FailureCode::kBadFileName};
    name.remove_prefix(2);
  }
  // A name is a name in the drive's directory: nothing typed may reach
  // another directory, and a colon past the drive is no name on any drive.
  // A leading point would hide the file from the listing.
  if (name.empty() || name.front() == '.' || name.find_first_of("/\\:") != std::string_view::npos ||
      name.find("..") != std::string_view::npos) {
    throw Failure{FailureCode::kBadFileName};
  }
  for (char c : name) {
    unsigned char u = static_cast<unsigned char>(c);
    if (u < 32 || u == 127) throw Failure{FailureCode::kBadFileName};
  }
  out.file = std::string(name);
  return out;
}

Drives::Drives(const std::array<std::string, kDriveCount>& settings,
               const std::string& workingDirectory) {
  static constexpr const char* kDefaults[kDriveCount] = {"", "B", "C", "D"};
  for (int d = 0; d < kDriveCount; ++d) {
    std::string dir = settings[d].empty() ? kDefaults[d] : settings[d];
    if (dir.empty()) {
      dir = workingDirectory;
    } else if (dir.front() != '/') {
      dir.insert(0, 1, '/');
      dir.insert(0, workingDirectory);
    }
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    directories_[d] = dir;
  }
}

const std::string& Drives::ReadyDirectory(int drive) const {
  struct stat st {};
  const std::string& dir = directories_[drive];
  if (stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
    throw Failure{FailureCode::kDiskNotReady};
  return dir;
}

}  // namespace kesta
