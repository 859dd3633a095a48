// What each program does before it opens anything: a closed standard stream
// is opened on /dev/null, so no file the program opens later takes its
// number, and a file-size limit makes a write fail rather than end the run.
#include "platform/process_start.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "console/ending_signals.h"
#include "console/printer.h"
#include "console/terminal.h"
#include "numbers/failure.h"
#include "record/shared_block.h"
#include "support/disk_files.h"
#include "support/program_run.h"

namespace kesta {
namespace {

namespace fs = std::filesystem;
using testing::BuildDirectory;
using testing::InChild;

bool IsDevNull(int fd) {
  struct stat st {};
  struct stat null {};
  return fstat(fd, &st) == 0 && stat("/dev/null", &null) == 0 && S_ISCHR(st.st_mode) &&
         st.st_rdev == null.st_rdev;
}

TEST(StartProcess, EveryClosedStandardStreamIsOpenedOnDevNullAndTheOthersStay) {
  const std::initializer_list<int> cases[] = {{0}, {1}, {2}, {0, 2}, {1, 2}, {0, 1, 2}};
  for (const std::initializer_list<int>& closed : cases) {
    std::string what;
    for (int fd : closed) what += std::to_string(fd) + " ";
    // 0: as it should be; 10 + fd: a closed one not on /dev/null; 20 + fd:
    // an open one changed; 30: the start refused.
    const int result = InChild([&closed] {
      // The open ones are a pipe, so that /dev/null in their place shows.
      int p[2];
      if (pipe(p) != 0) return 99;
      for (int fd = 0; fd <= 2; ++fd) dup2(fd == 0 ? p[0] : p[1], fd);
      struct stat before[3];
      for (int fd = 0; fd <= 2; ++fd) fstat(fd, &before[fd]);
      for (int fd : closed) close(fd);
      if (!StartProcess()) return 30;
      for (int fd = 0; fd <= 2; ++fd) {
        const bool wasClosed = std::find(closed.begin(), closed.end(), fd) != closed.end();
        struct stat now {};
        fstat(fd, &now);
        // Opened for the direction its stream goes.
        const int direction = fcntl(fd, F_GETFL) & O_ACCMODE;
        if (wasClosed && (!IsDevNull(fd) || direction != (fd == 0 ? O_RDONLY : O_WRONLY))) {
          return 10 + fd;
        }
        if (!wasClosed && now.st_ino != before[fd].st_ino) return 20 + fd;
      }
      return 0;
    });
    EXPECT_EQ(result, 0) << "closed: " << what;
  }
}

// A write past a file-size limit fails as a full disk does: the program is
// not ended by SIGXFSZ, and no signal watch takes it for a request to end.
TEST(StartProcess, AFileSizeLimitIsAFailedWriteNotTheEnd) {
  const fs::path dir = testing::MakeTempDirectory("fsize");
  ASSERT_FALSE(dir.empty());
  const std::string file = (dir / "big").string();
  const int result = InChild([&file] {
    if (!StartProcess()) return 30;
    struct rlimit limit = {100, RLIM_INFINITY};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 31;
    SignalWatch watch;
    int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const std::string text(200, 'x');
    if (write(fd, text.data(), text.size()) != 100) return 1;
    errno = 0;
    if (write(fd, text.data(), text.size()) != -1 || errno != EFBIG) return 2;
    try {
      TakeEndingSignal();
    } catch (const Terminated&) {
      return 3;
    }
    return 0;
  });
  fs::remove_all(dir);
  EXPECT_EQ(result, 0) << "-1: ended by a signal; 1, 2: the writes; 3: taken as an end";
}

// The signals a command has ignored, from its /proc status text.
unsigned long long IgnoredSignals(const std::string& status) {
  std::istringstream lines(status);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("SigIgn:", 0) == 0) return std::strtoull(line.c_str() + 7, nullptr, 16);
  }
  return ~0ull;
}

// What the programs ignore is theirs: a print command starts with SIGXFSZ
// (and SIGPIPE, which the report program ignores while it prints) at its
// default, as from a shell.
TEST(StartProcess, APrintCommandStartsWithTheSignalsTheProgramIgnoresAtTheirDefault) {
  const fs::path dir = testing::MakeTempDirectory("command");
  ASSERT_FALSE(dir.empty());
  const fs::path status = dir / "status";
  const int result = InChild([&status] {
    if (!StartProcess()) return 30;
    std::signal(SIGPIPE, SIG_IGN);
    // The command copies its own status and reads nothing: the printer may
    // well fail, the copy is made all the same.
    StreamPrinter printer("|cp /proc/self/status " + status.string());
    try {
      printer.Write("x\n");
      printer.Close();
    } catch (const Failure&) {
    }
    return 0;
  });
  EXPECT_EQ(result, 0);
  const unsigned long long ignored = IgnoredSignals(testing::ReadAll(status));
  fs::remove_all(dir);
  for (int sig : {SIGXFSZ, SIGPIPE}) {
    EXPECT_EQ(ignored >> (sig - 1) & 1, 0u) << strsignal(sig) << " ignored by the command";
  }
}

// The programs started on a terminal with standard error closed, each at a
// wait of its own: the suite menu at its menu, the analysis at its main menu,
// the report program at its printer-fault screen. There, descriptor 2 is
// /dev/null and SIGXFSZ is ignored.
class ProgramStart : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = testing::MakeTempDirectory("start");
    ASSERT_FALSE(dir_.empty());
  }
  void TearDown() override { fs::remove_all(dir_); }

  // A block file as a hand-over writes it, for the analysis to start with.
  std::string Block() {
    std::string templ = (dir_ / "kesta-XXXXXX").string();
    if (mkdtemp(templ.data()) == nullptr) return "";
    Record r;
    r.SuiteEntryFlag = 1;
    std::ofstream(templ + "/block", std::ios::binary) << WriteBlock(r);
    return templ + "/block";
  }

  // Starts `argv` on a new terminal with descriptor 2 closed; its pid, and
  // the terminal's master side in `master`.
  pid_t Start(const std::vector<std::string>& argv, int* master) {
    *master = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (*master < 0 || grantpt(*master) != 0 || unlockpt(*master) != 0) return -1;
    struct winsize size = {25, 80, 0, 0};
    ioctl(*master, TIOCSWINSZ, &size);
    const std::string terminal = ptsname(*master);
    std::vector<std::string> args = argv;
    std::vector<std::string> env = {"TERM=xterm", "HOME=" + dir_.string(), "PATH=/nonexistent",
                                    "KESTA_PRINTER=" + (dir_ / "none" / "PRINTER.TXT").string()};
    std::vector<char*> argp, envp;
    for (std::string& a : args) argp.push_back(a.data());
    argp.push_back(nullptr);
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    const std::string where = dir_.string();
    pid_t pid = fork();
    if (pid == 0) {
      // Started as from a shell that ignores nothing.
      std::signal(SIGXFSZ, SIG_DFL);
      setsid();
      int tty = open(terminal.c_str(), O_RDWR);
      if (tty < 0 || dup2(tty, 0) < 0 || dup2(tty, 1) < 0 || chdir(where.c_str()) != 0) _exit(126);
      if (tty > 1) close(tty);
      close(2);
      execve(argp[0], argp.data(), envp.data());
      _exit(127);
    }
    return pid;
  }

  fs::path dir_;
};

std::string Link(const std::string& path) {
  char target[PATH_MAX];
  ssize_t n = readlink(path.c_str(), target, sizeof target - 1);
  return n > 0 ? std::string(target, static_cast<size_t>(n)) : "";
}

bool IgnoresFileSizeSignal(pid_t pid) {
  const std::string status = testing::ReadAll("/proc/" + std::to_string(pid) + "/status");
  return !status.empty() && (IgnoredSignals(status) >> (SIGXFSZ - 1) & 1) != 0;
}

TEST_F(ProgramStart, EveryProgramStartedWithStandardErrorClosedOpensItOnDevNull) {
  struct Case {
    const char* program;
    bool withBlock;
  } cases[] = {{"vamel", false}, {"kolvan", true}, {"zinpo", true}};
  for (const Case& c : cases) {
    std::vector<std::string> argv = {(BuildDirectory() / c.program).string()};
    if (c.withBlock) argv.push_back(Block());
    int master = -1;
    const pid_t pid = Start(argv, &master);
    ASSERT_GT(pid, 0) << c.program;
    const std::string proc = "/proc/" + std::to_string(pid);
    std::string stderrIs, running;
    bool ignores = false;
    // Until the program is itself and both hold, or five seconds have passed.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < deadline) {
      char drain[4096];
      while (read(master, drain, sizeof drain) > 0) {
      }
      running = fs::path(Link(proc + "/exe")).filename().string();
      stderrIs = Link(proc + "/fd/2");
      ignores = IgnoresFileSizeSignal(pid);
      if (running == c.program && stderrIs == "/dev/null" && ignores) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_EQ(running, c.program);
    EXPECT_EQ(stderrIs, "/dev/null") << c.program;
    EXPECT_TRUE(ignores) << c.program << " does not ignore SIGXFSZ";
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    close(master);
  }
}

}  // namespace
}  // namespace kesta
