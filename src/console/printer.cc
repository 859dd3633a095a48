#include "console/printer.h"

#include <cerrno>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "console/failure.h"

extern char** environ;

namespace kesta {

namespace {

// The words of a printer command, split at blanks and tabs (no shell quoting:
// the command is started directly).
std::vector<std::string> SplitWords(std::string_view s) {
  std::vector<std::string> words;
  size_t at = 0;
  while (at < s.size()) {
    size_t begin = s.find_first_not_of(" \t", at);
    if (begin == std::string_view::npos) break;
    size_t end = s.find_first_of(" \t", begin);
    if (end == std::string_view::npos) end = s.size();
    words.emplace_back(s.substr(begin, end - begin));
    at = end;
  }
  return words;
}

}  // namespace

void StreamPrinter::Open() {
  if (!target_.empty() && target_[0] == '|') {
    std::vector<std::string> words = SplitWords(std::string_view(target_).substr(1));
    if (words.empty()) throw Failure{code::kDeviceFault};
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) throw Failure{code::kDeviceFault};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[0], 0);
    // The print command must not scribble over the screen.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (auto& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    pid_t pid;
    int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[0]);
    if (rc != 0) {
      close(fds[1]);
      throw Failure{code::kDeviceFault};
    }
    child_ = pid;
    fd_ = fds[1];
    return;
  }
  fd_ = open(target_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd_ < 0) throw Failure{code::kDeviceFault};
}

void StreamPrinter::Write(std::string_view text) {
  if (fd_ < 0) Open();
  while (!text.empty()) {
    ssize_t n = ::write(fd_, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      int err = errno;
      Close();
      throw Failure{err == ENOSPC ? code::kOutOfPaper : code::kDeviceFault};
    }
    text.remove_prefix(static_cast<size_t>(n));
  }
}

void StreamPrinter::Close() {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
  if (child_ > 0) {
    int status;
    while (waitpid(child_, &status, 0) < 0 && errno == EINTR) {
    }
    child_ = -1;
  }
}

void MemoryPrinter::Write(std::string_view t) {
  if (failCode != 0) throw Failure{failCode};
  text += t;
}

}  // namespace kesta
