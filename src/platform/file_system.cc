#include "platform/file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <vector>

#include "console/failure.h"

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

class SystemInFile : public InFile {
 public:
  explicit SystemInFile(int fd) : fd_(fd) {}
  ~SystemInFile() override { close(fd_); }

  size_t Read(char* buffer, size_t size) override {
    for (;;) {
      ssize_t n = read(fd_, buffer, size);
      if (n >= 0) return static_cast<size_t>(n);
      if (errno != EINTR) Fail(errno);
    }
  }

 private:
  int fd_;
};

bool WriteAll(int fd, const std::string& text) {
  const char* p = text.data();
  size_t left = text.size();
  while (left > 0) {
    ssize_t n = write(fd, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) {
      errno = ENOSPC;
      return false;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

class SystemOutFile : public OutFile {
 public:
  SystemOutFile(Located target, std::string temp, int fd)
      : target_(std::move(target)), temp_(std::move(temp)), fd_(fd) {}
  ~SystemOutFile() override { Drop(); }

  void Write(std::string_view text) override { text_ += text; }

  void Close() override {
    // The whole file reaches the disk before it takes the old one's place, so
    // a full disk or a fault on the way leaves the old file as it was.
    if (!WriteAll(fd_, text_) || fsync(fd_) != 0) Fail(errno);
    int fd = fd_;
    fd_ = -1;
    if (close(fd) != 0) {
      int err = errno;
      unlink(temp_.c_str());
      temp_.clear();
      Fail(err);
    }
    if (rename(temp_.c_str(), target_.path.c_str()) != 0) {
      int err = errno;
      unlink(temp_.c_str());
      temp_.clear();
      Fail(err);
    }
    temp_.clear();
    int dir = open(target_.directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
      fsync(dir);  // the rename itself; a directory that refuses it is no fault
      close(dir);
    }
  }

 private:
  void Drop() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
    if (!temp_.empty()) unlink(temp_.c_str());
    temp_.clear();
  }

  Located target_;
  std::string temp_;
  int fd_;
  std::string text_;
};

}  // namespace

int FailureCodeOf(int err) {
  switch (err) {
    case ENOENT:
      return code::kFileNotFound;
    case ENOSPC:
    case EDQUOT:
      return code::kDiskFull;
    case EACCES:
    case EPERM:
    case EROFS:
      return code::kPermissionDenied;
    case ENAMETOOLONG:
      return code::kBadFileName;
    default:
      return code::kDeviceIo;
  }
}

OpenedFile OpenFileForReading(const std::string& path) {
  // Not blocking: a pipe of that name would otherwise hold the program until
  // something writes to it. A plain file reads the same either way.
  int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    int err = errno;
    return {nullptr, 0, FailureCodeOf(err), std::strerror(err)};
  }
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    // A directory or a device of that name is not a client file.
    bool directory = S_ISDIR(st.st_mode);
    close(fd);
    return {nullptr, 0, code::kFileNotFound,
            directory ? std::strerror(EISDIR) : "Not a plain file"};
  }
  return {std::make_unique<SystemInFile>(fd), static_cast<std::uint64_t>(st.st_size), 0, ""};
}

std::unique_ptr<InFile> FileSystem::OpenForReading(const std::string& name) const {
  OpenedFile opened = OpenFileForReading(Locate(drives_, name).path);
  if (!opened.file) throw Failure{opened.code};
  return std::move(opened.file);
}

std::unique_ptr<OutFile> FileSystem::OpenForWriting(const std::string& name) const {
  Located at = Locate(drives_, name);
  mode_t mode = 0666;
  struct stat st {};
  if (stat(at.path.c_str(), &st) == 0) {
    if (!S_ISREG(st.st_mode)) throw Failure{code::kDeviceIo};
    // A file that may not be written may not be replaced either.
    int fd = open(at.path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) Fail(errno);
    close(fd);
    mode = st.st_mode & 07777;
  } else if (errno != ENOENT) {
    Fail(errno);  // a name too long for the drive, a directory that may not be searched
  } else {
    mode_t mask = umask(0);
    umask(mask);
    mode &= ~mask;
  }
  std::string temp = at.directory + "/.kesta-save-XXXXXX";
  std::vector<char> buf(temp.begin(), temp.end());
  buf.push_back('\0');
  int fd = mkostemp(buf.data(), O_CLOEXEC);
  if (fd < 0) Fail(errno);
  temp = buf.data();
  if (fchmod(fd, mode) != 0) {
    int err = errno;
    close(fd);
    unlink(temp.c_str());
    Fail(err);
  }
  return std::make_unique<SystemOutFile>(std::move(at), std::move(temp), fd);
}

void FileSystem::DeleteFile(const std::string& name) const {
  Located at = Locate(drives_, name);
  if (unlink(at.path.c_str()) != 0) Fail(errno);
}

std::vector<FileEntry> FileSystem::ListDrive(char drive) const {
  int d = DriveIndex(drive);
  if (d < 0) throw Failure{code::kBadFileName};
  const std::string& dir = drives_.ReadyDirectory(d);
  DIR* listing = opendir(dir.c_str());
  if (listing == nullptr) Fail(errno);
  std::vector<FileEntry> out;
  while (dirent* e = readdir(listing)) {
    struct stat st {};
    if (fstatat(dirfd(listing), e->d_name, &st, 0) != 0 || !S_ISREG(st.st_mode)) continue;
    std::tm tm{};
    localtime_r(&st.st_mtime, &tm);
    out.push_back(FileEntry{e->d_name, static_cast<std::uint64_t>(st.st_size), tm.tm_year + 1900,
                            tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min});
  }
  closedir(listing);
  return out;
}

}  // namespace kesta
