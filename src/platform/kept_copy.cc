#include "platform/kept_copy.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "platform/block_file.h"
#include "platform/directory_listing.h"
#include "platform/this_machine.h"
#include "platform/unique_fd.h"
#include "platform/write_all.h"
#include "record/shared_block.h"

namespace kesta {

namespace {

// A copy's name: "analysis-PID-STARTED-MACHINE"; the machine's name may hold
// "-" itself, so it comes last. It is written first under the same name with
// a point in front.
constexpr std::string_view kCopyStart = "analysis-";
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

// What /proc/PID/stat says of process `pid`: its state (field 3) and when it
// started (field 22), counted from the command name in parentheses, which may
// itself hold blanks and parentheses. Nothing when it cannot be read.
struct ProcessStat {
  char state = '?';
  unsigned long long started = 0;
};
std::optional<ProcessStat> StatOf(long pid) {
  const std::string path = "/proc/" + std::to_string(pid) + "/stat";
  const UniqueFd fd(open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd) return std::nullopt;
  char buf[1024];
  const ssize_t n = read(fd.get(), buf, sizeof buf);
  if (n <= 0) return std::nullopt;
  std::string_view stat(buf, static_cast<size_t>(n));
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

// The state directory, made when it is missing (every directory made on the
// way of mode 0700, as the directories of a home's state are), held open. It
// must be this user's; one that others may use is made private, as it holds
// nothing but this program's copies. Nothing held when none can be had.
UniqueFd OpenStateDirectory(const std::string& dir) {
  UniqueFd fd(open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (!fd && errno == ENOENT) {
    for (size_t slash = dir.find('/', 1); slash != std::string::npos;
         slash = dir.find('/', slash + 1)) {
      mkdir(dir.substr(0, slash).c_str(), 0700);
    }
    mkdir(dir.c_str(), 0700);
    fd.reset(open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  }
  if (!fd) return fd;
  struct stat st {};
  if (fstat(fd.get(), &st) == 0 && st.st_uid == geteuid() && !IsPrivateDirectory(st)) {
    fchmod(fd.get(), 0700);
  }
  if (fstat(fd.get(), &st) != 0 || !IsPrivateDirectory(st)) return UniqueFd();
  return fd;
}

// Each copy of the state directory whose holder no longer runs, and the
// hidden files such holders left half written.
struct Leftover {
  std::string name;
  bool hidden = false;
};
std::vector<Leftover> Leftovers(DIR* listing) {
  std::vector<Leftover> out;
  while (dirent* e = readdir(listing)) {
    std::string_view name = e->d_name;
    const bool hidden = !name.empty() && name[0] == kHidden;
    if (hidden) name.remove_prefix(1);
    std::optional<CopyHolder> holder = HolderOf(name);
    if (!holder || HolderRuns(*holder)) continue;
    out.push_back({e->d_name, hidden});
  }
  return out;
}

// The first copy of this program takes the place of a left copy of the same
// analysis, and of what holders that ended left half written.
void TakePlaceOfLeftovers(const UniqueFd& dirFd, const std::string& dir,
                          const std::string& blockText) {
  const Listing listing = ListingOf(dirFd);
  if (!listing) return;
  for (const Leftover& left : Leftovers(listing.get())) {
    if (!left.hidden) {
      BlockFile copy(dir + "/" + left.name);
      if (copy.text() != blockText) continue;
    }
    struct stat st {};
    if (fstatat(dirFd.get(), left.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISREG(st.st_mode) && st.st_uid == geteuid()) {
      unlinkat(dirFd.get(), left.name.c_str(), 0);
    }
  }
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

std::optional<CopyHolder> HolderOf(std::string_view name) {
  if (name.substr(0, kCopyStart.size()) != kCopyStart) return std::nullopt;
  name.remove_prefix(kCopyStart.size());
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

std::string CopyFileName(const CopyHolder& holder) {
  return std::string(kCopyStart) + std::to_string(holder.pid) + "-" +
         std::to_string(holder.started) + "-" + holder.machine;
}

const CopyHolder& ThisHolder() {
  static const CopyHolder self{static_cast<long>(getpid()),
                               StatOf(getpid()).value_or(ProcessStat{}).started,
                               HostPart().empty() ? "unknown" : HostPart()};
  return self;
}

bool HolderRuns(const CopyHolder& holder) {
  if (holder.machine != ThisHolder().machine) return false;
  if (kill(static_cast<pid_t>(holder.pid), 0) != 0 && errno == ESRCH) return false;
  const std::optional<ProcessStat> stat = StatOf(holder.pid);
  if (!stat) return true;
  // A program that has ended holds nothing, even while its parent has not yet
  // collected it (a machine whose first process collects none keeps it so).
  if (stat->state == 'Z' || stat->state == 'X') return false;
  // A process of that id that started at another moment is another process.
  return stat->started == holder.started;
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

}  // namespace kesta
