#include "platform/block_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <optional>
#include <utility>

#include "numbers/failure.h"
#include "platform/kept_copy.h"
#include "platform/write_all.h"
#include "record/item_text.h"

namespace kesta {

namespace {

// The private directory of a hand-over: this prefix and the six letters or
// digits that mkdtemp puts in place of "XXXXXX".
constexpr char kBlockDirPrefix[] = "kesta-";
constexpr size_t kBlockDirPrefixSize = sizeof kBlockDirPrefix - 1;
constexpr size_t kBlockDirUnique = 6;

bool IsBlockDirName(const std::string& name) {
  if (name.size() != kBlockDirPrefixSize + kBlockDirUnique) return false;
  if (name.compare(0, kBlockDirPrefixSize, kBlockDirPrefix) != 0) return false;
  for (size_t i = kBlockDirPrefixSize; i < name.size(); ++i) {
    char c = name[i];
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) {
      return false;
    }
  }
  return true;
}

// The last component of a path and what stands before it ("." for none).
std::pair<std::string, std::string> SplitLast(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return {".", path};
  return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

// The block written into a new private directory under `base`; nothing when
// that cannot be done there (the directory and file are then gone again).
std::optional<std::string> WriteBlockFileIn(const std::string& base, const std::string& blockText) {
  std::string dir = base + "/" + kBlockDirPrefix + std::string(kBlockDirUnique, 'X');
  if (mkdtemp(dir.data()) == nullptr) return std::nullopt;
  std::string file = dir + "/block";
  UniqueFd fd(open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
  if (!fd) {
    rmdir(dir.c_str());
    return std::nullopt;
  }
  if (!WriteAll(fd.get(), blockText)) {
    fd.reset();
    unlink(file.c_str());
    rmdir(dir.c_str());
    return std::nullopt;
  }
  return file;
}

}  // namespace

UniqueFd OpenOwnDirectory(int at, const std::string& path) {
  UniqueFd fd(openat(at, path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (fd || (errno != ELOOP && errno != ENOTDIR)) return fd;
  const int why = errno;
  struct stat link {};
  if (fstatat(at, path.c_str(), &link, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISLNK(link.st_mode) ||
      link.st_uid != geteuid()) {
    errno = why;
    return fd;
  }
  return UniqueFd(openat(at, path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

bool NamesKeptCopy(const std::string& path) {
  auto [dirPath, fileName] = SplitLast(path);
  return !IsBlockDirName(SplitLast(dirPath).second) && HolderOf(fileName).has_value();
}

bool IsPrivateDirectory(const struct stat& st) {
  return st.st_uid == geteuid() && (st.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

std::string WriteBlockFile(const std::string& blockText) {
  // TMPDIR first; when it is gone, full or not writable, /tmp, so that a
  // temporary directory removed under a running program does not keep the
  // analysis from travelling.
  const char* tmp = std::getenv("TMPDIR");
  if (tmp != nullptr && *tmp != '\0') {
    if (std::optional<std::string> file = WriteBlockFileIn(tmp, blockText)) return *file;
  }
  if (std::optional<std::string> file = WriteBlockFileIn("/tmp", blockText)) return *file;
  throw Failure{FailureCode::kDeviceIo, true};
}

BlockFile::BlockFile(const std::string& path, Use use) {
  Read(path, use);
  if (!text_) {
    // The name as it stands in every message of the programs: a control code
    // in it would reach the terminal.
    error_ = "cannot read the block file " + Printable(path) +
             (error_.empty() ? "" : " (" + error_ + ")");
    // The lock of a copy that is not there was taken for nothing: its lock
    // file goes again.
    struct stat st {};
    if (lock_ && fstatat(dir_.get(), fileName_.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
      RemoveLockFile(dir_.get(), *HolderOf(fileName_), lock_);
    }
    dir_.reset();
    parent_.reset();
    lock_.reset();
  }
}

BlockFile::~BlockFile() {
  // A copy without a lock file is left as long as its holder does not run:
  // nothing of this program stays beside it. Short of memory even for the
  // name, the lock file stays, free, as a killed program leaves one.
  try {
    if (lock_ && dir_) RemoveLockFile(dir_.get(), *HolderOf(fileName_), lock_);
  } catch (const std::bad_alloc&) {
  }
}

bool BlockFile::MayRead(Use use) {
  const CopyHolder holder = *HolderOf(fileName_);
  bool held = false;
  if (use == Use::kLook) {
    held = IsHeld(dir_.get(), holder);
  } else {
    const Take took = TakeLock(dir_.get(), holder, lock_);
    held = took == Take::kHeld || (took == Take::kNoLocks && HolderRunsHere(holder));
  }
  // A copy that a live program holds is that program's to bring up to date.
  if (held) error_ = "held by a running program";
  return !held;
}

bool BlockFile::OpenDirectory(const std::string& parentPath) {
  parent_.reset(open(parentPath.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (parent_ && keptCopy_) {
    dir_ = OpenOwnDirectory(parent_.get(), dirName_);
  } else if (parent_) {
    dir_.reset(
        openat(parent_.get(), dirName_.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  }
  struct stat st {};
  return dir_ && fstat(dir_.get(), &st) == 0 && IsPrivateDirectory(st) &&
         (!keptCopy_ || IsKeptCopyDirectory(st));
}

namespace {

// The whole of an open file of `size` bytes, or nothing with `error` saying
// why. Room for the file as large as it is now and one byte more, which tells
// whether it has grown meanwhile; it grows with the file, and a file that
// reaches one byte past the bound is refused like one that was too large from
// the start.
std::optional<std::string> ReadWhole(int fd, off_t size, std::string& error) {
  std::string text(static_cast<size_t>(size) + 1, '\0');
  size_t got = 0;
  for (;;) {
    if (got == text.size()) {
      if (got > kMaxBlockFileSize) {
        error = "larger than 64 KiB";
        return std::nullopt;
      }
      text.resize(std::min(2 * got, kMaxBlockFileSize + 1));
    }
    ssize_t n = read(fd, text.data() + got, text.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = std::strerror(errno);
      return std::nullopt;
    }
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  text.resize(got);
  return text;
}

}  // namespace

void BlockFile::Read(const std::string& path, Use use) {
  const uid_t self = geteuid();
  auto [dirPath, fileName] = SplitLast(path);
  auto [parentPath, dirName] = SplitLast(dirPath);
  fileName_ = fileName;
  dirName_ = dirName;

  // The directory, held open from here on, so that the file read is the file
  // deleted: nobody but this user can change what a private directory holds.
  const char* notPrivate = "not in a private block directory";
  keptCopy_ = !IsBlockDirName(dirName_) && HolderOf(fileName_).has_value();
  if ((!IsBlockDirName(dirName_) && !keptCopy_) || !OpenDirectory(parentPath)) {
    error_ = notPrivate;
    return;
  }
  if (keptCopy_ && !MayRead(use)) return;

  UniqueFd fd(openat(dir_.get(), fileName_.c_str(),
                     O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC));
  if (!fd) {
    error_ = errno == ELOOP ? "a link" : std::strerror(errno);
    return;
  }
  struct stat st {};
  if (fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
    error_ = "not a plain file";
  } else if (st.st_uid != self) {
    error_ = "another user's file";
  } else if (static_cast<std::uint64_t>(st.st_size) > kMaxBlockFileSize) {
    error_ = "larger than 64 KiB";
  } else {
    text_ = ReadWhole(fd.get(), st.st_size, error_);
  }
}

void BlockFile::Delete() {
  if (!text_ || !dir_) return;
  unlinkat(dir_.get(), fileName_.c_str(), 0);
  // Left in place if anything else is in it; the state directory stays.
  if (!keptCopy_) unlinkat(parent_.get(), dirName_.c_str(), AT_REMOVEDIR);
  if (lock_) RemoveLockFile(dir_.get(), *HolderOf(fileName_), lock_);
  dir_.reset();
  parent_.reset();
}

}  // namespace kesta
