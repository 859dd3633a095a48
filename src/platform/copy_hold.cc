#include "platform/copy_hold.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <string_view>

#include "platform/this_machine.h"

namespace kesta {

namespace {

constexpr std::string_view kCopyStart = "analysis-";
constexpr std::string_view kLockStart = "held-";
// Where a hand-over names the descriptor of the hold it carries.
constexpr char kCarriedHold[] = "KESTA_HELD_LOCK_FD";
// Taking a lock races only with a program that removes a lock file left over,
// which holds it for the moment of a removal: a few tries, a millisecond apart.
constexpr int kTakeTries = 3;

// The digits of `text` as a number; nothing when there are none or anything
// else stands there.
std::optional<unsigned long long> Digits(std::string_view text) {
  if (text.empty() || text.size() > 19) return std::nullopt;
  unsigned long long n = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + static_cast<unsigned>(c - '0');
  }
  return n;
}

// The start of /proc/PID/`name` (all of it that matters); empty when it
// cannot be read.
std::string ProcFile(long pid, const char* name) {
  const std::string path = "/proc/" + std::to_string(pid) + "/" + name;
  const UniqueFd fd(open(path.c_str(), O_RDONLY | O_CLOEXEC));
  char buf[4096];
  const ssize_t n = fd ? read(fd.get(), buf, sizeof buf) : -1;
  return n > 0 ? std::string(buf, static_cast<size_t>(n)) : std::string();
}

// What /proc/PID/stat says of process `pid`: its state (field 3) and when it
// started (field 22), counted from the command name in parentheses, which may
// itself hold blanks and parentheses. Nothing when it cannot be read.
struct ProcessStat {
  char state = '?';
  unsigned long long started = 0;
};
std::optional<ProcessStat> StatOf(long pid) {
  const std::string text = ProcFile(pid, "stat");
  std::string_view stat = text;
  const size_t paren = stat.rfind(')');
  if (paren == std::string_view::npos) return std::nullopt;
  stat.remove_prefix(paren + 1);
  ProcessStat out;
  for (int field = 3;; ++field) {
    stat.remove_prefix(std::min(stat.find_first_not_of(' '), stat.size()));
    const size_t end = std::min(stat.find(' '), stat.size());
    if (end == 0) return std::nullopt;
    if (field == 3) out.state = stat[0];
    if (field == 22) {
      const std::optional<unsigned long long> started = Digits(stat.substr(0, end));
      if (!started) return std::nullopt;
      out.started = *started;
      return out;
    }
    stat.remove_prefix(end);
  }
}

// The user a process runs as: its effective user, the second figure of the
// "Uid:" line of /proc/PID/status (the files of a process that changed its
// user belong to root). Nothing when it cannot be read.
std::optional<unsigned long long> UserOf(long pid) {
  const std::string text = ProcFile(pid, "status");
  std::string_view status = text;
  const size_t line = status.find("\nUid:");
  if (line == std::string_view::npos) return std::nullopt;
  status.remove_prefix(line + 5);
  status.remove_prefix(std::min(status.find_first_not_of(" \t"), status.size()));
  status.remove_prefix(std::min(status.find_first_of(" \t"), status.size()));
  status.remove_prefix(std::min(status.find_first_not_of(" \t"), status.size()));
  return Digits(status.substr(0, status.find_first_of(" \t\n")));
}

struct flock WholeFile(short type) {
  struct flock whole {};
  whole.l_type = type;
  whole.l_whence = SEEK_SET;
  return whole;
}

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Whether the name `name` in `dir` is the file `fd` has open.
bool Names(int dir, const std::string& name, int fd) {
  struct stat held {};
  struct stat there {};
  return fstat(fd, &held) == 0 && held.st_nlink > 0 &&
         fstatat(dir, name.c_str(), &there, AT_SYMLINK_NOFOLLOW) == 0 && SameFile(held, there);
}

enum class LockState { kHeld, kFree, kUnknown };

// Whether the lock of `holder`'s copy is taken, without taking it.
LockState LockStateOf(int dir, const CopyHolder& holder) {
  const UniqueFd fd(openat(dir, LockFileName(holder).c_str(),
                           O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  struct stat st {};
  if (!fd || fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return LockState::kUnknown;
  struct flock probe = WholeFile(F_WRLCK);
  if (fcntl(fd.get(), F_OFD_GETLK, &probe) != 0) return LockState::kUnknown;
  return probe.l_type == F_UNLCK ? LockState::kFree : LockState::kHeld;
}

// The hold of this process on its own lock file.
struct OwnHold {
  long pid = 0;      // the process that took it (a forked child has none)
  UniqueFd lock;     // the lock file, locked
  UniqueFd dir;      // the directory it stands in
  std::string name;  // and its name there

  void Release() {
    if (lock && dir && Names(dir.get(), name, lock.get())) unlinkat(dir.get(), name.c_str(), 0);
    lock.reset();
    dir.reset();
  }
  // A program that ends takes its lock file with it; one that ends by
  // starting a sibling in its place (an exec) hands it on.
  ~OwnHold() {
    if (pid == getpid()) Release();
  }
};

OwnHold& Own() {
  static OwnHold own;
  if (own.pid != getpid()) {
    // A forked child shares its parent's lock; it is not the child's to keep.
    own.lock.reset();
    own.dir.reset();
    own.pid = getpid();
  }
  return own;
}

std::string NameOf(std::string_view start, const CopyHolder& holder) {
  return std::string(start) + std::to_string(holder.pid) + "-" + std::to_string(holder.started) +
         "-" + holder.machine;
}

std::optional<CopyHolder> HolderNamed(std::string_view start, std::string_view name) {
  if (name.substr(0, start.size()) != start) return std::nullopt;
  name.remove_prefix(start.size());
  const size_t dash1 = name.find('-');
  if (dash1 == std::string_view::npos) return std::nullopt;
  const size_t dash2 = name.find('-', dash1 + 1);
  if (dash2 == std::string_view::npos) return std::nullopt;
  std::optional<unsigned long long> pid = Digits(name.substr(0, dash1));
  std::optional<unsigned long long> started = Digits(name.substr(dash1 + 1, dash2 - dash1 - 1));
  std::string machine(name.substr(dash2 + 1));
  if (!pid || *pid == 0 || *pid > 0x7fffffff || !started || !IsHostPart(machine)) {
    return std::nullopt;
  }
  return CopyHolder{static_cast<long>(*pid), *started, machine};
}

}  // namespace

const CopyHolder& ThisHolder() {
  static CopyHolder self;
  const long pid = getpid();
  if (self.pid != pid) {
    self = {pid, StatOf(pid).value_or(ProcessStat{}).started,
            HostPart().empty() ? "unknown" : HostPart()};
  }
  return self;
}

std::string CopyFileName(const CopyHolder& holder) { return NameOf(kCopyStart, holder); }
std::string LockFileName(const CopyHolder& holder) { return NameOf(kLockStart, holder); }

std::optional<CopyHolder> HolderOf(std::string_view name) { return HolderNamed(kCopyStart, name); }
std::optional<CopyHolder> HolderOfLockFile(std::string_view name) {
  return HolderNamed(kLockStart, name);
}

bool HolderRunsHere(const CopyHolder& holder) {
  if (holder.machine != ThisHolder().machine) return false;
  // A process that is gone, one of another user (which root, too, could look
  // at), and one this user cannot see (/proc mounted with hidepid), are none
  // of them this user's program.
  const std::optional<ProcessStat> stat = StatOf(holder.pid);
  if (!stat || UserOf(holder.pid) != geteuid()) return false;
  // A program that has ended holds nothing, even while its parent has not yet
  // collected it (a machine whose first process collects none keeps it so).
  if (stat->state == 'Z' || stat->state == 'X') return false;
  // A process of that id that started at another moment is another process.
  return stat->started == holder.started;
}

bool IsHeld(int dir, const CopyHolder& holder) {
  switch (LockStateOf(dir, holder)) {
    case LockState::kHeld:
      return true;
    case LockState::kFree:
      return false;
    case LockState::kUnknown:
      break;
  }
  return HolderRunsHere(holder);
}

Take TakeLock(int dir, const CopyHolder& holder, UniqueFd& lock) {
  const std::string name = LockFileName(holder);
  for (int tried = 0; tried < kTakeTries; ++tried) {
    UniqueFd fd(openat(dir, name.c_str(),
                       O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600));
    struct stat st {};
    if (!fd || fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return Take::kNoLocks;
    struct flock whole = WholeFile(F_WRLCK);
    if (fcntl(fd.get(), F_OFD_SETLK, &whole) != 0) {
      return errno == EAGAIN || errno == EACCES ? Take::kHeld : Take::kNoLocks;
    }
    // A program removing the lock file left over may have taken it away
    // between the open and the lock: a lock on it then holds nothing.
    if (Names(dir, name, fd.get())) {
      lock = std::move(fd);
      return Take::kTaken;
    }
  }
  return Take::kNoLocks;
}

void RemoveLockFile(int dir, const CopyHolder& holder, UniqueFd& lock) {
  const std::string name = LockFileName(holder);
  if (!lock) {
    // No lock could be had here: nobody else can hold one either.
    struct stat st {};
    if (fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode)) {
      unlinkat(dir, name.c_str(), 0);
    }
    return;
  }
  if (Names(dir, name, lock.get())) unlinkat(dir, name.c_str(), 0);
  lock.reset();
}

bool HoldOwnLock(int dir) {
  OwnHold& own = Own();
  const std::string name = LockFileName(ThisHolder());
  if (own.lock) {
    if (Names(dir, name, own.lock.get())) return true;
    // Removed from under it, or the state directory is another one now.
    own.Release();
  }
  UniqueFd lock;
  Take took = TakeLock(dir, ThisHolder(), lock);
  for (int tried = 1; took == Take::kHeld && tried < kTakeTries; ++tried) {
    const struct timespec moment = {0, 1000L * 1000};
    nanosleep(&moment, nullptr);
    took = TakeLock(dir, ThisHolder(), lock);
  }
  if (took != Take::kTaken) return false;
  own.dir.reset(fcntl(dir, F_DUPFD_CLOEXEC, 0));
  own.lock = std::move(lock);
  own.name = name;
  return true;
}

bool OwnHoldStands() {
  OwnHold& own = Own();
  struct stat st {};
  return !own.lock || (fstat(own.lock.get(), &st) == 0 && st.st_nlink > 0);
}

void CarryHoldOverExec() {
  OwnHold& own = Own();
  if (!own.lock) return;
  fcntl(own.lock.get(), F_SETFD, 0);
  setenv(kCarriedHold, std::to_string(own.lock.get()).c_str(), 1);
}

void KeepHoldAfterFailedExec() {
  unsetenv(kCarriedHold);
  OwnHold& own = Own();
  if (own.lock) fcntl(own.lock.get(), F_SETFD, FD_CLOEXEC);
}

void AdoptCarriedHold(const std::string& dirPath) {
  const char* carried = std::getenv(kCarriedHold);
  if (carried == nullptr) return;
  // Named for this program alone: what it starts in turn is told anew.
  const std::optional<unsigned long long> number = Digits(carried);
  unsetenv(kCarriedHold);
  if (!number || *number > 1u << 20 || dirPath.empty()) return;
  const int fd = static_cast<int>(*number);
  // Only the lock file of this process's own copy is taken on: any other
  // descriptor named so is left alone.
  UniqueFd dir(open(dirPath.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  const std::string name = LockFileName(ThisHolder());
  struct stat st {};
  if (!dir || fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || !Names(dir.get(), name, fd)) return;
  fcntl(fd, F_SETFD, FD_CLOEXEC);
  OwnHold& own = Own();
  own.Release();
  own.lock.reset(fd);
  own.dir = std::move(dir);
  own.name = name;
  // The description holds the lock already; taking it again makes sure.
  struct flock whole = WholeFile(F_WRLCK);
  fcntl(fd, F_OFD_SETLK, &whole);
}

}  // namespace kesta
