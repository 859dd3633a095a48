#include "platform/printer_pipe.h"

#include <fcntl.h>
#include <linux/magic.h>
#include <poll.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <optional>

#include "platform/program_path.h"
#include "platform/quiet_pipe.h"

extern char** environ;

namespace kesta {

namespace {

using Clock = std::chrono::steady_clock;

// How long a killed command may take to be gone; it cannot refuse SIGKILL, so
// only a machine in trouble ever waits this long.
constexpr Patience kKilledEnd{1000};
// Where the machine offers no process descriptor, the end of a command is
// looked for this often.
constexpr Patience kEndLookStep{20};
// A pipe tells nobody when it has been emptied: whether the command has taken
// what it was sent is looked at after the first step (a command that reads at
// once has done so by then), then after twice as long each time, up to the
// last.
constexpr std::chrono::microseconds kTakenFirstLook{50};
constexpr std::chrono::microseconds kTakenLastLook{32000};
// The most links one printer path may pass through (the kernel's own limit).
constexpr int kMaxLinks = 40;

// The patience from now, but never past the bound.
Clock::time_point Renewed(Patience patience, Until until) {
  return std::min(Clock::now() + patience, until);
}

// Milliseconds left until `deadline`, rounded up (0 once it has passed).
int Left(Clock::time_point deadline) {
  auto left = deadline - Clock::now();
  if (left <= Clock::duration::zero()) return 0;
  return static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(left).count());
}

}  // namespace

Sent SendWithin(int fd, std::string_view text, Patience patience, const WakeUp& wake, int ended,
                Until until) {
  // A reader that went away is a printer failure, not the end of the program.
  QuietPipe quiet;
  auto deadline = Renewed(patience, until);
  while (!text.empty()) {
    ssize_t n = ::write(fd, text.data(), text.size());
    if (n > 0) {
      text.remove_prefix(static_cast<size_t>(n));
      deadline = Renewed(patience, until);
      continue;
    }
    if (n == 0) return Sent::kFailed;
    int err = errno;
    if (err == EINTR) continue;
    if (err != EAGAIN && err != EWOULDBLOCK) {
      // A file at the size limit of its process is full as a disk is.
      if (err == ENOSPC || err == EFBIG) return Sent::kDeviceFull;
      return err == EPIPE ? Sent::kReaderGone : Sent::kFailed;
    }
    int left = Left(deadline);
    if (left == 0) return Sent::kStalled;
    struct pollfd fds[3] = {{fd, POLLOUT, 0}, {ended, POLLIN, 0}, {wake.fd, POLLIN, 0}};
    poll(fds, 3, left);
    if ((fds[2].revents & POLLIN) && wake.check) wake.check();
    if (fds[1].revents & POLLIN) return Sent::kReaderGone;
  }
  return Sent::kAll;
}

bool PrinterPipe::Start(const std::vector<std::string>& words) {
  if (words.empty() || running()) return false;
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return false;
  UniqueFd readEnd(fds[0]), writeEnd(fds[1]);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, readEnd.get(), 0);
  // The print command must not scribble over the screen.
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  // It starts with the signals as a command normally has them, not with the
  // ones this program ignores or holds back.
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  sigset_t none, defaults;
  sigemptyset(&none);
  sigemptyset(&defaults);
  for (int s : {SIGPIPE, SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGXFSZ}) sigaddset(&defaults, s);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setsigdefault(&attr, &defaults);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  std::vector<std::string> args = words;
  std::vector<char*> argv;
  argv.reserve(args.size() + 1);
  for (auto& w : args) argv.push_back(w.data());
  argv.push_back(nullptr);
  // A command with a directory is taken as it stands; one without is looked
  // for in PATH as the siblings are, never in the working directory.
  std::optional<std::string> program =
      words[0].find('/') != std::string::npos ? words[0] : FindInPath(words[0]);
  pid_t pid;
  int rc =
      program ? posix_spawn(&pid, program->c_str(), &actions, &attr, argv.data(), environ) : ENOENT;
  posix_spawnattr_destroy(&attr);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return false;
  pid_ = pid;
  reaped_ = false;
  input_ = std::move(writeEnd);
  // Our read end stays open (never read): it lets us count at the end what the
  // command left unread, and it keeps a write to a command that ended from
  // raising SIGPIPE (the process descriptor tells us of the end instead).
  unread_ = std::move(readEnd);
  // Only our end waits no longer than we allow; the command's stays blocking.
  fcntl(input_.get(), F_SETFL, fcntl(input_.get(), F_GETFL) | O_NONBLOCK);
  ended_.reset(static_cast<int>(syscall(SYS_pidfd_open, pid, 0)));
  return true;
}

bool PrinterPipe::Ended() {
  if (reaped_) return true;
  int status = 0;
  pid_t r = waitpid(pid_, &status, WNOHANG);
  if (r == pid_) {
    status_ = status;
    reaped_ = true;
  } else if (r < 0 && errno == ECHILD) {
    // Reaped by the machine (its children are not waited for here): the
    // status is lost, so what it left unread decides alone.
    status_ = 0;
    reaped_ = true;
  }
  return reaped_;
}

bool PrinterPipe::WaitForEnd(Patience patience, const WakeUp& wake, Until until) {
  auto deadline = Renewed(patience, until);
  for (;;) {
    if (Ended()) return true;
    int left = Left(deadline);
    if (left == 0) return false;
    if (!ended_) left = std::min(left, static_cast<int>(kEndLookStep.count()));
    struct pollfd fds[2] = {{ended_.get(), POLLIN, 0}, {wake.fd, POLLIN, 0}};
    poll(fds, 2, left);
    if ((fds[1].revents & POLLIN) && wake.check) wake.check();
  }
}

Sent PrinterPipe::Send(std::string_view text, Patience patience, const WakeUp& wake, Until until) {
  if (!running() || Ended()) return Sent::kReaderGone;
  Sent sent = SendWithin(input_.get(), text, patience, wake, ended_.get(), until);
  return sent == Sent::kAll ? WaitUntilTaken(patience, wake, until) : sent;
}

Sent PrinterPipe::WaitUntilTaken(Patience patience, const WakeUp& wake, Until until) {
  auto deadline = Renewed(patience, until);
  int before = -1;
  std::chrono::microseconds step = kTakenFirstLook;
  for (;;) {
    int unread = 0;
    // Where the pipe cannot be asked, what went in counts as taken, and the
    // end of the command judges it.
    if (ioctl(unread_.get(), FIONREAD, &unread) != 0 || unread == 0) return Sent::kAll;
    if (before >= 0 && unread < before) deadline = Renewed(patience, until);
    before = unread;
    if (Ended()) return Sent::kReaderGone;
    auto left = deadline - Clock::now();
    if (left <= Clock::duration::zero()) return Sent::kStalled;
    auto wait = std::min(std::chrono::ceil<std::chrono::microseconds>(left), step);
    struct timespec ts = {0, static_cast<long>(wait.count()) * 1000};
    struct pollfd fds[2] = {{ended_.get(), POLLIN, 0}, {wake.fd, POLLIN, 0}};
    ppoll(fds, 2, &ts, nullptr);
    if ((fds[1].revents & POLLIN) && wake.check) wake.check();
    step = std::min(step * 2, kTakenLastLook);
  }
}

bool PrinterPipe::Finish(Patience patience, const WakeUp& wake, Until until) {
  if (!running()) return true;
  input_.reset();
  if (!WaitForEnd(patience, wake, until)) {
    Kill();
    return false;
  }
  int unread = 0;
  if (ioctl(unread_.get(), FIONREAD, &unread) != 0) unread = 0;
  bool ok = WIFEXITED(status_) && WEXITSTATUS(status_) == 0 && unread == 0;
  CloseAll();
  return ok;
}

void PrinterPipe::Kill() {
  if (!running()) return;
  if (!Ended()) {
    kill(pid_, SIGKILL);
    WaitForEnd(kKilledEnd, WakeUp{});
  }
  CloseAll();
}

void PrinterPipe::CloseAll() {
  input_.reset();
  unread_.reset();
  ended_.reset();
  pid_ = -1;
  reaped_ = false;
}

namespace {

// In a shared directory anyone may plant a link, and one to the user's own
// files would have the printed page appended to them (a shell's start-up
// file, say). So a link is followed only when it is the user's own or root's,
// the rule the kernel's protected links apply in shared sticky directories,
// here in every directory; the file printed to must be so too.
bool IsTheUsersOrRoots(const struct stat& st) { return st.st_uid == geteuid() || st.st_uid == 0; }

// What a link at the end of the name `at` (relative to `dir`) leads to.
struct LinkStep {
  enum Kind {
    kGone,     // no longer a link: the name is looked at afresh
    kRefused,  // not to be followed, or unreadable
    kKernel,   // a descriptor of this process, followed by the kernel
    kText,     // followed by its text, from the link's own directory
  } kind;
  std::string text;
};

LinkStep LookAtLink(int dir, const std::string& at) {
  const UniqueFd link(openat(dir, at.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
  if (!link) return {LinkStep::kRefused, ""};
  struct stat st {};
  struct statfs fs {};
  char text[PATH_MAX];
  LinkStep step{LinkStep::kRefused, ""};
  if (fstatat(link.get(), "", &st, AT_EMPTY_PATH | AT_SYMLINK_NOFOLLOW) != 0 ||
      !S_ISLNK(st.st_mode)) {
    step.kind = LinkStep::kGone;
  } else if (!IsTheUsersOrRoots(st)) {
    step.kind = LinkStep::kRefused;
  } else if (fstatfs(link.get(), &fs) == 0 && fs.f_type == PROC_SUPER_MAGIC) {
    // /dev/stdout, /dev/fd/N: the text of such a link may name no file (a
    // pipe's), and nobody else can plant one.
    step.kind = LinkStep::kKernel;
  } else if (ssize_t n = readlinkat(link.get(), "", text, sizeof text);
             n > 0 && n < static_cast<ssize_t>(sizeof text)) {
    step = {LinkStep::kText, std::string(text, static_cast<size_t>(n))};
  }
  return step;
}

// The directory that the name `at` (relative to `dir`) stands in.
UniqueFd ParentOf(int dir, const std::string& at) {
  size_t slash = at.rfind('/');
  std::string parent = slash == std::string::npos ? "." : at.substr(0, slash == 0 ? 1 : slash);
  return UniqueFd(openat(dir, parent.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
}

}  // namespace

UniqueFd OpenPrinterFile(const std::string& path) {
  constexpr int kAppend = O_WRONLY | O_APPEND | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | O_NOFOLLOW;
  std::string at = path;
  UniqueFd linkDir;    // the directory of the last link followed, once one was
  int dir = AT_FDCWD;  // what `at` is relative to
  UniqueFd fd;
  // Only the end of the path is looked at, link by link: the directories on
  // the way are the kernel's to resolve. Every step is bounded.
  for (int step = 0; !fd && step <= kMaxLinks; ++step) {
    fd.reset(openat(dir, at.c_str(), kAppend));
    if (fd) break;
    if (errno == ENOENT) {
      // A new file is the user's alone: the page holds a client's figures.
      fd.reset(openat(dir, at.c_str(), kAppend | O_CREAT | O_EXCL, 0600));
      if (fd || errno != EEXIST) break;
      continue;  // made meanwhile by someone else: looked at afresh
    }
    // With O_NOFOLLOW, a link at the end.
    if (errno != ELOOP) break;
    LinkStep link = LookAtLink(dir, at);
    if (link.kind == LinkStep::kGone) continue;
    if (link.kind == LinkStep::kRefused) break;
    if (link.kind == LinkStep::kKernel) {
      fd.reset(openat(dir, at.c_str(), kAppend & ~O_NOFOLLOW));
      break;
    }
    // The link's own directory is opened before the last one is let go.
    linkDir = ParentOf(dir, at);
    if (!linkDir) break;
    dir = linkDir.get();
    at = std::move(link.text);
  }
  // A file or FIFO that exists is written only when it is the user's own (or
  // root's): in a directory shared with others, one that another user made
  // (a file anyone may write, or a FIFO they read) would give them the
  // client's page. A device is the machine's, and taken as it is.
  struct stat st {};
  if (fd && (fstat(fd.get(), &st) != 0 ||
             ((S_ISREG(st.st_mode) || S_ISFIFO(st.st_mode)) && !IsTheUsersOrRoots(st)))) {
    fd.reset();
  }
  return fd;
}

}  // namespace kesta
