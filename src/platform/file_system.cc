#include "platform/file_system.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <new>
#include <optional>
#include <string_view>
#include <vector>

#include "numbers/failure.h"
#include "platform/directory_listing.h"
#include "platform/this_machine.h"
#include "platform/unique_fd.h"
#include "platform/write_all.h"

namespace kesta {

namespace {

[[noreturn]] void Fail(int err) { throw Failure{FailureCodeOf(err)}; }

// The drive's directory and the full path of the name on it.
struct Located {
  std::string directory;
  std::string path;
};

Located Locate(const Drives& drives, const std::string& name) {
  DriveName n = SplitDriveName(name);
  const std::string& dir = drives.ReadyDirectory(n.drive);
  return {dir, dir + "/" + n.file};
}

// A save writes under ".kesta-save-PID-HOST-" and six random characters, so
// that a later save can tell whether the process that wrote it still runs.
// Saves of earlier versions wrote ".kesta-save-" and the six characters alone.
constexpr std::string_view kTempStart = ".kesta-save-";
constexpr std::size_t kRandomSize = 6;
constexpr time_t kStaleAge = time_t{24} * 60 * 60;

bool IsRandomPart(std::string_view text) {
  if (text.size() != kRandomSize) return false;
  for (char c : text) {
    if (!std::isalnum(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

// The writer of a hidden save file: pid 0 when the name does not say (an
// earlier version's name).
struct TempWriter {
  long pid = 0;
  std::string host;
};

// The writer, when `name` is a hidden save file of this system; nothing for
// any other name.
std::optional<TempWriter> TempWriterOf(std::string_view name) {
  if (name.substr(0, kTempStart.size()) != kTempStart) return std::nullopt;
  name.remove_prefix(kTempStart.size());
  if (IsRandomPart(name)) return TempWriter{};
  // PID "-" HOST "-" random; the host may itself hold "-".
  if (name.size() < kRandomSize + 3 || name[name.size() - kRandomSize - 1] != '-' ||
      !IsRandomPart(name.substr(name.size() - kRandomSize))) {
    return std::nullopt;
  }
  name.remove_suffix(kRandomSize + 1);
  std::size_t dash = name.find('-');
  if (dash == 0 || dash == std::string_view::npos || dash > 9) return std::nullopt;
  TempWriter w;
  for (char c : name.substr(0, dash)) {
    if (c < '0' || c > '9') return std::nullopt;
    w.pid = w.pid * 10 + (c - '0');
  }
  if (w.pid == 0) return std::nullopt;
  w.host = std::string(name.substr(dash + 1));
  for (char c : w.host) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-' && c != '_') {
      return std::nullopt;
    }
  }
  return w;
}

// Whether the writer is known to have ended: a process of this machine that
// no longer runs. A process of another user still runs (EPERM); one of another
// machine cannot be known.
bool WriterEnded(const TempWriter& w) {
  if (w.pid <= 0 || w.host != HostPart()) return false;
  return kill(static_cast<pid_t>(w.pid), 0) != 0 && errno == ESRCH;
}

// Removes the hidden files that killed or failed saves left in `directory`.
// Only this user's regular files of the save's own name are taken, a link
// never followed; whatever cannot be removed stays, and the save goes on.
void RemoveStaleSaves(const std::string& directory) {
  const Listing listing = OpenListing(directory);
  if (!listing) return;
  const time_t now = time(nullptr);
  std::vector<std::string> stale;
  while (dirent* e = readdir(listing.get())) {
    std::optional<TempWriter> writer = TempWriterOf(e->d_name);
    if (!writer) continue;
    struct stat st {};
    if (fstatat(dirfd(listing.get()), e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISREG(st.st_mode) || st.st_uid != geteuid()) {
      continue;
    }
    if (now - st.st_mtime > kStaleAge || WriterEnded(*writer)) stale.emplace_back(e->d_name);
  }
  for (const std::string& name : stale) unlinkat(dirfd(listing.get()), name.c_str(), 0);
}

class SystemInFile : public InFile {
 public:
  explicit SystemInFile(UniqueFd fd) : fd_(std::move(fd)) {}

  size_t Read(char* buffer, size_t size) override {
    for (;;) {
      ssize_t n = read(fd_.get(), buffer, size);
      if (n >= 0) return static_cast<size_t>(n);
      if (errno != EINTR) Fail(errno);
    }
  }

 private:
  UniqueFd fd_;
};

class SystemOutFile : public OutFile {
 public:
  SystemOutFile(SaveCalls& calls, Located target, std::string temp, UniqueFd fd)
      : calls_(calls), target_(std::move(target)), temp_(std::move(temp)), fd_(std::move(fd)) {}
  ~SystemOutFile() override { Drop(); }

  void Write(std::string_view text) override { text_ += text; }

  void Close() override {
    // The whole file reaches the disk before it takes the old one's place, so
    // a full disk or a fault on the way leaves the old file as it was.
    if (calls_.Write(fd_.get(), text_) != 0 || calls_.Sync(fd_.get()) != 0) Fail(errno);
    // Closed through the save's calls, whose answer decides: a close may still
    // report the last writes failed.
    if (calls_.Close(fd_.release()) != 0) {
      int err = errno;
      unlink(temp_.c_str());
      temp_.clear();
      Fail(err);
    }
    if (calls_.Rename(temp_, target_.path) != 0) {
      int err = errno;
      unlink(temp_.c_str());
      temp_.clear();
      Fail(err);
    }
    temp_.clear();
    int dir = calls_.OpenDirectory(target_.directory);
    if (dir >= 0) {
      calls_.Sync(dir);  // the rename itself; a directory that refuses it is no fault
      calls_.Close(dir);
    }
  }

 private:
  void Drop() {
    fd_.reset();
    if (!temp_.empty()) unlink(temp_.c_str());
    temp_.clear();
  }

  SaveCalls& calls_;
  Located target_;
  std::string temp_;
  UniqueFd fd_;
  std::string text_;
};

}  // namespace

int SaveCalls::SetGroup(int fd, gid_t group) { return fchown(fd, static_cast<uid_t>(-1), group); }
int SaveCalls::SetMode(int fd, mode_t mode) { return fchmod(fd, mode); }
int SaveCalls::Write(int fd, std::string_view text) { return WriteAll(fd, text) ? 0 : -1; }
int SaveCalls::Sync(int fd) { return fsync(fd); }
int SaveCalls::Close(int fd) { return close(fd); }
int SaveCalls::Rename(const std::string& from, const std::string& to) {
  return rename(from.c_str(), to.c_str());
}
int SaveCalls::OpenDirectory(const std::string& path) {
  return open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

SaveCalls& SystemSaveCalls() {
  static SaveCalls calls;
  return calls;
}

std::string SaveTempPrefix(long pid) {
  return std::string(kTempStart) + std::to_string(pid) + "-" + HostPart() + "-";
}

FailureCode FailureCodeOf(int err) {
  switch (err) {
    case ENOENT:
      return FailureCode::kFileNotFound;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:  // past a file-size limit: for the agent, the diskette is full
      return FailureCode::kDiskFull;
    case EACCES:
    case EPERM:
    case EROFS:
      return FailureCode::kPermissionDenied;
    case ENAMETOOLONG:
      return FailureCode::kBadFileName;
    default:
      return FailureCode::kDeviceIo;
  }
}

OpenedFile OpenFileForReading(const std::string& path) {
  // Not blocking: a pipe of that name would otherwise hold the program until
  // something writes to it. A plain file reads the same either way.
  UniqueFd fd(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (!fd) {
    int err = errno;
    return {.code = FailureCodeOf(err), .error = std::strerror(err)};
  }
  struct stat st {};
  if (fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
    // A directory or a device of that name is not a client file.
    bool directory = S_ISDIR(st.st_mode);
    return {.code = FailureCode::kFileNotFound,
            .error = directory ? std::strerror(EISDIR) : "Not a plain file"};
  }
  const auto size = static_cast<std::uint64_t>(st.st_size);
  return {.file = std::make_unique<SystemInFile>(std::move(fd)), .size = size};
}

std::unique_ptr<InFile> FileSystem::OpenForReading(const std::string& name) const {
  OpenedFile opened = OpenFileForReading(Locate(drives_, name).path);
  if (!opened.file) throw Failure{opened.code};
  return std::move(opened.file);
}

std::unique_ptr<OutFile> FileSystem::OpenForWriting(const std::string& name) const {
  Located at = Locate(drives_, name);
  mode_t mode = 0666;
  std::optional<gid_t> group;
  struct stat st {};
  if (stat(at.path.c_str(), &st) == 0) {
    if (!S_ISREG(st.st_mode)) throw Failure{FailureCode::kDeviceIo};
    // A file that may not be written may not be replaced either.
    if (!UniqueFd(open(at.path.c_str(), O_WRONLY | O_CLOEXEC))) Fail(errno);
    mode = st.st_mode & 07777;
    group = st.st_gid;
  } else if (errno != ENOENT) {
    Fail(errno);  // a name too long for the drive, a directory that may not be searched
  } else {
    mode_t mask = umask(0);
    umask(mask);
    mode &= ~mask;
  }
  RemoveStaleSaves(at.directory);
  std::string temp = at.directory + "/" + SaveTempPrefix(getpid()) + std::string(kRandomSize, 'X');
  std::vector<char> buf(temp.begin(), temp.end());
  buf.push_back('\0');
  UniqueFd fd(mkostemp(buf.data(), O_CLOEXEC));
  if (!fd) Fail(errno);
  temp = buf.data();
  // In a drive shared by a group, the file stays the group's when another of
  // its members saves it (a new file would take the saver's own group, and
  // the file's owner could no longer read it). A saver outside that group may
  // not give it: the save goes on with the saver's group. The mode follows,
  // as a change of group may clear some of its bits.
  if (group) calls_->SetGroup(fd.get(), *group);
  if (calls_->SetMode(fd.get(), mode) != 0) {
    int err = errno;
    fd.reset();
    unlink(temp.c_str());
    Fail(err);
  }
  return std::make_unique<SystemOutFile>(*calls_, std::move(at), std::move(temp), std::move(fd));
}

void FileSystem::DeleteFile(const std::string& name) const {
  Located at = Locate(drives_, name);
  if (unlink(at.path.c_str()) != 0) Fail(errno);
}

DriveFiles FileSystem::ListDrive(char drive) const {
  int d = DriveIndex(drive);
  if (d < 0) throw Failure{FailureCode::kBadFileName};
  const std::string& dir = drives_.ReadyDirectory(d);
  const Listing listing = OpenListing(dir);
  if (!listing) Fail(errno);
  DriveFiles out;
  while (dirent* e = readdir(listing.get())) {
    struct stat st {};
    if (fstatat(dirfd(listing.get()), e->d_name, &st, 0) != 0 || !S_ISREG(st.st_mode)) continue;
    std::tm tm{};
    localtime_r(&st.st_mtime, &tm);
    try {
      out.files.push_back(FileEntry{e->d_name, static_cast<std::uint64_t>(st.st_size),
                                    tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour,
                                    tm.tm_min});
    } catch (const std::bad_alloc&) {
      // A drive of more files than memory holds: the list is what could be
      // taken, and says so.
      out.complete = false;
      break;
    }
  }
  return out;
}

}  // namespace kesta
