#include "platform/kept_copy.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "platform/block_file.h"
#include "platform/directory_listing.h"
#include "platform/unique_fd.h"
#include "platform/write_all.h"
#include "record/shared_block.h"

namespace kesta {

namespace {

// A copy is written first under its name with a point in front.
constexpr char kHidden = '.';

// The home directory: HOME, or the password entry's when HOME is not set
// (empty when neither names one).
std::string HomeDirectory() {
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/') return home;
  if (const passwd* pw = getpwuid(geteuid()); pw != nullptr && pw->pw_dir != nullptr) {
    return pw->pw_dir;
  }
  return "";
}

// The state directory, made when it is missing (every directory made on the
// way of mode 0700, as the directories of a home's state are), held open. It
// may be a link of this user's (a dotfile manager makes them), never anyone
// else's. It must be this user's; one that others may use is made private,
// as it holds nothing but this program's copies. Nothing held when none can
// be had.
UniqueFd OpenStateDirectory(const std::string& dir) {
  UniqueFd fd = OpenOwnDirectory(AT_FDCWD, dir);
  if (!fd && errno == ENOENT) {
    for (size_t slash = dir.find('/', 1); slash != std::string::npos;
         slash = dir.find('/', slash + 1)) {
      mkdir(dir.substr(0, slash).c_str(), 0700);
    }
    mkdir(dir.c_str(), 0700);
    fd = OpenOwnDirectory(AT_FDCWD, dir);
  }
  if (!fd) return fd;
  struct stat st {};
  if (fstat(fd.get(), &st) == 0 && st.st_uid == geteuid() && !IsPrivateDirectory(st)) {
    fchmod(fd.get(), 0700);
  }
  if (fstat(fd.get(), &st) != 0 || !IsPrivateDirectory(st)) return UniqueFd();
  return fd;
}

// Each copy of the state directory that no live program holds, and the
// hidden files such holders left half written.
struct Leftover {
  std::string name;
  CopyHolder holder;
  bool hidden = false;
};
std::vector<Leftover> Leftovers(DIR* listing) {
  std::vector<Leftover> out;
  while (dirent* e = readdir(listing)) {
    std::string_view name = e->d_name;
    const bool hidden = !name.empty() && name[0] == kHidden;
    if (hidden) name.remove_prefix(1);
    std::optional<CopyHolder> holder = HolderOf(name);
    if (!holder || IsHeld(dirfd(listing), *holder)) continue;
    out.push_back({e->d_name, *holder, hidden});
  }
  return out;
}

// Whether `name` in `dir` is a plain file of this user.
bool IsOwnFile(int dir, const std::string& name) {
  struct stat st {};
  return fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) &&
         st.st_uid == geteuid();
}

// Removes a copy left over (or the half-written file of one) and its lock
// file, under its lock: a program that has taken the copy meanwhile keeps it.
void RemoveLeftover(int dir, const Leftover& left) {
  UniqueFd lock;
  if (TakeLock(dir, left.holder, lock) == Take::kHeld) return;
  if (IsOwnFile(dir, left.name)) unlinkat(dir, left.name.c_str(), 0);
  const std::string copy = CopyFileName(left.holder);
  struct stat st {};
  // The lock file goes with the last file of its holder.
  if (fstatat(dir, copy.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 &&
      fstatat(dir, (kHidden + copy).c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
    RemoveLockFile(dir, left.holder, lock);
  }
}

// Lock files whose programs ended without a copy (killed at the main menu):
// removed under their lock, so that a program that is just taking its own
// keeps it.
void RemoveIdleLockFiles(int dir, DIR* listing) {
  rewinddir(listing);
  std::vector<CopyHolder> idle;
  while (dirent* e = readdir(listing)) {
    std::optional<CopyHolder> holder = HolderOfLockFile(e->d_name);
    if (!holder || *holder == ThisHolder()) continue;
    const std::string copy = CopyFileName(*holder);
    struct stat st {};
    if (fstatat(dir, copy.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 ||
        fstatat(dir, (kHidden + copy).c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
      continue;
    }
    idle.push_back(*holder);
  }
  for (const CopyHolder& holder : idle) {
    UniqueFd lock;
    if (TakeLock(dir, holder, lock) == Take::kTaken) RemoveLockFile(dir, holder, lock);
  }
}

// The first copy of this program takes the place of a left copy of the same
// analysis, and of what holders that ended left half written or idle.
void TakePlaceOfLeftovers(const UniqueFd& dirFd, const std::string& dir,
                          const std::string& blockText) {
  const Listing listing = ListingOf(dirFd);
  if (!listing) return;
  for (const Leftover& left : Leftovers(listing.get())) {
    if (!left.hidden) {
      BlockFile copy(dir + "/" + left.name);
      if (copy.text() != blockText) continue;
    }
    RemoveLeftover(dirFd.get(), left);
  }
  RemoveIdleLockFiles(dirFd.get(), listing.get());
}

}  // namespace

std::string KeptCopyDirectory() {
  const char* state = std::getenv("XDG_STATE_HOME");
  std::string base;
  if (state != nullptr && state[0] == '/') {
    base = state;
  } else if (std::string home = HomeDirectory(); !home.empty()) {
    base = home + "/.local/state";
  } else {
    return "";  // no home: no place for a copy
  }
  while (base.size() > 1 && base.back() == '/') base.pop_back();
  return base + "/kesta-federal";
}

bool IsKeptCopyDirectory(const struct stat& st) {
  struct stat state {};
  return stat(KeptCopyDirectory().c_str(), &state) == 0 && state.st_dev == st.st_dev &&
         state.st_ino == st.st_ino;
}

bool TakeOwnHold() {
  const std::string dir = KeptCopyDirectory();
  const UniqueFd dirFd = dir.empty() ? UniqueFd() : OpenStateDirectory(dir);
  return dirFd && HoldOwnLock(dirFd.get());
}

std::vector<LeftCopy> LeftCopies() {
  const std::string dir = KeptCopyDirectory();
  std::vector<LeftCopy> out;
  const Listing listing = OpenListing(dir);
  if (!listing) return out;
  for (const Leftover& left : Leftovers(listing.get())) {
    if (left.hidden) continue;
    const std::string path = dir + "/" + left.name;
    BlockFile copy(path);
    if (!copy.text()) continue;
    BlockRead block = ReadBlock(*copy.text());
    struct stat st {};
    if (!block.record ||
        fstatat(dirfd(listing.get()), left.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
      continue;
    }
    out.push_back({path, block.record->ClientName, st.st_mtime});
  }
  std::stable_sort(out.begin(), out.end(), [](const LeftCopy& a, const LeftCopy& b) {
    return a.written != b.written ? a.written > b.written : a.path < b.path;
  });
  return out;
}

bool StillLeft(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return false;
  const std::optional<CopyHolder> holder = HolderOf(std::string_view(path).substr(slash + 1));
  const UniqueFd dir(open(path.substr(0, slash).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  struct stat st {};
  return holder && dir &&
         fstatat(dir.get(), path.c_str() + slash + 1, &st, AT_SYMLINK_NOFOLLOW) == 0 &&
         !IsHeld(dir.get(), *holder);
}

std::string CopyTime(std::time_t when) {
  std::tm tm{};
  localtime_r(&when, &tm);
  char buf[48];
  std::snprintf(buf, sizeof buf, "%02d-%02d-%04d %02d:%02d", tm.tm_mon + 1, tm.tm_mday,
                tm.tm_year + 1900, tm.tm_hour, tm.tm_min);
  return buf;
}

bool KeptCopy::Write(const std::string& blockText) {
  const std::string dir = KeptCopyDirectory();
  const UniqueFd dirFd = dir.empty() ? UniqueFd() : OpenStateDirectory(dir);
  if (!dirFd) return false;
  // Nothing is written without the hold: a copy is left over only once its
  // program has ended.
  HoldOwnLock(dirFd.get());
  const std::string name = CopyFileName(ThisHolder());
  const std::string hidden = kHidden + name;
  // The hidden file is this holder's alone; one left by an earlier write that
  // failed is written over.
  UniqueFd fd(openat(dirFd.get(), hidden.c_str(),
                     O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600));
  bool ok = fd && fchmod(fd.get(), 0600) == 0 && WriteAll(fd.get(), blockText);
  // A close may still report the last writes failed: such a copy is not put
  // in place.
  if (fd.Close() != 0) ok = false;
  ok = ok && renameat(dirFd.get(), hidden.c_str(), dirFd.get(), name.c_str()) == 0;
  if (!ok) unlinkat(dirFd.get(), hidden.c_str(), 0);
  if (ok && first_) {
    first_ = false;
    TakePlaceOfLeftovers(dirFd, dir, blockText);
  }
  return ok;
}

void KeptCopy::Remove() {
  const std::string dir = KeptCopyDirectory();
  if (dir.empty()) return;
  const std::string name = CopyFileName(ThisHolder());
  unlink((dir + "/" + name).c_str());
  unlink((dir + "/" + kHidden + name).c_str());
}

bool KeptCopy::Stands() const {
  const std::string dir = KeptCopyDirectory();
  struct stat st {};
  return !dir.empty() && lstat((dir + "/" + CopyFileName(ThisHolder())).c_str(), &st) == 0 &&
         OwnHoldStands();
}

}  // namespace kesta
