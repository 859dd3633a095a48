// The printer stream on the real machine: a printer that does not take what
// it is sent is a printer fault within the patience, never a hang; a command
// that ends early or fails is one too; a good command gets every byte.
#include "console/printer.h"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>

#include "console/ending_signals.h"
#include "console/settings.h"
#include "console/terminal.h"
#include "numbers/failure.h"
#include "support/disk_files.h"

namespace kesta {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr Patience kShort{300};

class PrinterStream : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = testing::MakeTempDirectory("printer");
    ASSERT_FALSE(dir_.empty());
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

// Writes then closes; the failure code raised, if any.
std::optional<int> Print(StreamPrinter& printer, const std::string& text) {
  try {
    printer.Write(text);
    printer.Close();
  } catch (const Failure& f) {
    return CodeNumber(f.code);
  }
  return std::nullopt;
}

// Runs `print` in a child process and gives back its failure code (0 when it
// printed); -1 when the child could not be set up as asked. `setUp` runs in
// the child first and returns false when it cannot do its part.
int InChild(const std::function<bool()>& setUp, const std::function<std::optional<int>()>& print) {
  pid_t pid = fork();
  if (pid == 0) {
    if (!setUp()) _exit(255);
    _exit(print().value_or(0));
  }
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status) == 255 ? -1 : WEXITSTATUS(status);
}

// Makes the process (a child of the test) run as user `uid` alone.
bool BecomeUser(uid_t uid) {
  return setgroups(0, nullptr) == 0 && setresgid(uid, uid, uid) == 0 &&
         setresuid(uid, uid, uid) == 0;
}

// The code of printing one line to `target` and closing the stream.
std::optional<int> PrintLine(const std::string& target) {
  StreamPrinter printer(target, kShort);
  return Print(printer, "PRINTED\n");
}

TEST_F(PrinterStream, APrinterThatDoesNotTakeItsTextFailsWithinThePatience) {
  const std::string line = "TAX IS   $6,354 IN A 35 % TAX BRACKET\n";
  const std::string big(1 << 20, 'x');  // more than any pipe holds
  const std::string fifo = (dir_ / "fifo").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  struct Case {
    std::string target;
    const std::string& text;
    bool fifoReader;  // a reader holds the FIFO open and never reads
    int code;
  } cases[] = {
      {"|sleep 100000", line, false, 25},           // never reads, never ends
      {"|sleep 100000", big, false, 25},            // never reads: the write stalls
      {"|true", line, false, 25},                   // ends at once, read nothing
      {"|false", line, false, 25},                  // fails
      {"|grep -q NEVER-PRINTED", line, false, 25},  // reads everything, ends with 1
      {"|head -c 1", line, false, 25},              // ends with 0 but left the rest
      {fifo, line, false, 25},                      // nobody reads the FIFO
      {fifo, big, true, 25},                        // its reader takes nothing
      {"/dev/full", line, false, 27},               // the device is full
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target + (c.fifoReader ? " with a reader" : "") + ", " +
                 std::to_string(c.text.size()) + " bytes");
    int reader = c.fifoReader ? open(fifo.c_str(), O_RDONLY | O_NONBLOCK) : -1;
    auto start = Clock::now();
    {
      StreamPrinter printer(c.target, kShort);
      EXPECT_EQ(Print(printer, c.text), c.code);
    }
    auto took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
    EXPECT_LT(took.count(), 2000);
    if (reader >= 0) close(reader);
    // A command that failed is gone, killed if need be, and reaped.
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
  }
}

TEST_F(PrinterStream, AGoodCommandGetsEveryByteAndTheStreamStartsAgainAfterAFault) {
  const fs::path out = dir_ / "printed.txt";
  std::string text;
  for (int i = 0; text.size() < (1 << 20); ++i) text += "LINE " + std::to_string(i) + "\n";
  StreamPrinter printer("|tee " + out.string(), kShort);
  // Lines as the screens send them, far more than the pipe holds at once.
  for (size_t at = 0; at < text.size(); at += 4096) printer.Write(text.substr(at, 4096));
  printer.Close();
  std::ifstream in(out, std::ios::binary);
  std::ostringstream got;
  got << in.rdbuf();
  EXPECT_EQ(got.str(), text);

  // After a printer fault the next line starts the command again.
  StreamPrinter once("|head -c 1", kShort);
  EXPECT_EQ(Print(once, "AB\n"), 25);
  EXPECT_EQ(Print(once, "C"), std::nullopt);
}

TEST_F(PrinterStream, ACommandIsNeverTakenFromTheWorkingDirectory) {
  // A program of the command's name among the client files, and a PATH whose
  // empty entry stands for the working directory: it is not run.
  const fs::path planted = dir_ / "printcmd";
  std::ofstream(planted) << "#!/bin/sh\ntouch " << (dir_ / "ran").string() << "\ncat >/dev/null\n";
  fs::permissions(planted, fs::perms::owner_all);
  const fs::path before = fs::current_path();
  const std::string path = std::getenv("PATH");
  fs::current_path(dir_);
  setenv("PATH", (":" + path).c_str(), 1);
  std::optional<int> code;
  {
    StreamPrinter printer("|printcmd", kShort);
    code = Print(printer, "a line\n");
  }
  setenv("PATH", path.c_str(), 1);
  fs::current_path(before);
  EXPECT_EQ(code, 25);
  EXPECT_FALSE(fs::exists(dir_ / "ran"));
  // Named with its directory it is the user's choice, and runs.
  {
    StreamPrinter printer("|" + planted.string(), kShort);
    EXPECT_EQ(Print(printer, "a line\n"), std::nullopt);
  }
  EXPECT_TRUE(fs::exists(dir_ / "ran"));
}

// How one line written to a command that never reads ends.
struct Stalled {
  std::optional<int> code;  // the failure raised
  Clock::duration took;
  bool commandGone;  // killed and reaped before the failure went on
};

Stalled WriteToASleeper(Patience patience) {
  StreamPrinter printer("|sleep 100000", patience);
  Stalled stalled;
  auto start = Clock::now();
  try {
    printer.Write("YOUR TAXABLE INCOME IS  $ 30000\n");
  } catch (const Failure& f) {
    stalled.code = CodeNumber(f.code);
  }
  stalled.took = Clock::now() - start;
  stalled.commandGone = waitpid(-1, nullptr, WNOHANG) == -1 && errno == ECHILD;
  return stalled;
}

// A print job sits in the pipe whether or not the command reads it: the
// write that the command does not take is the fault, at the screen that
// printed it, not a later hand-over or the end of the program.
TEST_F(PrinterStream, AWriteTheCommandDoesNotTakeIsAFaultOfThatWrite) {
  Stalled stalled = WriteToASleeper(kShort);
  EXPECT_EQ(stalled.code, 25);
  EXPECT_GE(stalled.took, kShort);
  EXPECT_LT(stalled.took, std::chrono::seconds(2));
  EXPECT_TRUE(stalled.commandGone);
}

// A command that keeps taking its input, a part at a time with pauses longer
// than the patience all told, is not a fault: each part taken gives it the
// whole patience again.
TEST_F(PrinterStream, ACommandThatKeepsTakingItsInputIsNoFault) {
  const fs::path slow = dir_ / "slow-reader";
  std::ofstream(slow) << "#!/bin/sh\n"
                         "while [ -n \"$(dd bs=1000 count=1 status=none)\" ]; do sleep 0.1; done\n";
  fs::permissions(slow, fs::perms::owner_all);
  StreamPrinter printer("|" + slow.string(), kShort);
  auto start = Clock::now();
  EXPECT_EQ(Print(printer, std::string(6000, 'x')), std::nullopt);
  EXPECT_GT(Clock::now() - start, kShort + std::chrono::milliseconds(100))
      << "the reader was not slow enough to show it";
}

// A signal that ends the program ends the wait for the command to take a
// write at once, however long the patience.
TEST_F(PrinterStream, ASignalEndsTheWaitForAWriteToBeTaken) {
  SignalWatch watch;
  StreamPrinter printer("|sleep 100000", Patience{60000});
  struct itimerval soon {};
  soon.it_value.tv_usec = 100000;
  ASSERT_EQ(setitimer(ITIMER_REAL, &soon, nullptr), 0);
  auto start = Clock::now();
  int ended = 0;
  try {
    printer.Write("A LINE\n");
  } catch (const Terminated& t) {
    ended = t.signal;
  }
  EXPECT_EQ(ended, SIGALRM);
  EXPECT_LT(Clock::now() - start, std::chrono::seconds(2));
  EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1) << "the command outlived the wait";
}

// A script that takes one byte of its input at a time, `pause` seconds
// apart, until the input ends.
fs::path SlowReader(const fs::path& dir, const char* pause) {
  const fs::path slow = dir / "one-byte-reader";
  std::ofstream(slow) << "#!/bin/sh\n"
                         "while [ -n \"$(dd bs=1 count=1 status=none)\" ]; do sleep "
                      << pause << "; done\n";
  fs::permissions(slow, fs::perms::owner_all);
  return slow;
}

// A command that keeps taking a byte now and then renews the patience each
// time, and would hold the screen that prints for as long as it likes: the
// printing of one screen waits at most six patiences in all, and then it is
// a printer fault at that screen, the command killed.
TEST_F(PrinterStream, AScreensPrintingIsBoundedHoweverTheCommandKeepsReading) {
  StreamPrinter printer("|" + SlowReader(dir_, "0.05").string(), kShort);
  const auto start = Clock::now();
  // Two hundred bytes, ten seconds at that pace.
  EXPECT_EQ(Print(printer, std::string(200, 'x')), 25);
  const auto took = Clock::now() - start;
  EXPECT_GE(took, kShort * StreamPrinter::kScreenPatiences);
  EXPECT_LT(took, kShort * StreamPrinter::kScreenPatiences + std::chrono::milliseconds(1000));
  EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1) << "the command outlived the fault";
}

// The bound is for all the printing of one screen, its writes and the end of
// the command together; the next screen, after a wait for the user, has it
// whole again.
TEST_F(PrinterStream, TheBoundIsForAllThePrintingOfOneScreen) {
  for (bool waited : {true, false}) {
    SCOPED_TRACE(waited ? "a wait between the writes" : "both writes on one screen");
    // Each write takes about two thirds of the bound at this pace.
    StreamPrinter printer("|" + SlowReader(dir_, "0.1").string(), kShort);
    std::optional<int> code;
    try {
      for (int write = 1; write <= 2; ++write) {
        printer.Write(std::string(12, 'x'));
        if (waited) printer.NextScreen();
      }
      printer.Close();
    } catch (const Failure& f) {
      code = CodeNumber(f.code);
    }
    EXPECT_EQ(code, waited ? std::nullopt : std::optional<int>(25));
  }
}

// The one test that sits out the patience a user gets: with no test setting,
// five seconds.
TEST_F(PrinterStream, ThePatienceAUserGetsIsFiveSeconds) {
  unsetenv("KESTA_TEST_PRINTER_PATIENCE_MS");
  Stalled stalled = WriteToASleeper(ReadSettings().printerPatience);
  EXPECT_EQ(stalled.code, 25);
  EXPECT_GE(stalled.took, std::chrono::milliseconds(5000));
  EXPECT_LT(stalled.took, std::chrono::milliseconds(6000));
}

// A file that reaches the size limit of its process is a full printer (27),
// like a full disk, not a fault of the printer (25).
TEST_F(PrinterStream, AFileAtItsSizeLimitIsAFullPrinter) {
  const std::string file = (dir_ / "printer.txt").string();
  int code = InChild(
      [] {
        signal(SIGXFSZ, SIG_IGN);  // the write then fails with EFBIG
        struct rlimit limit = {100, 100};
        return setrlimit(RLIMIT_FSIZE, &limit) == 0;
      },
      [&] {
        StreamPrinter printer(file, kShort);
        return Print(printer, std::string(1000, 'x'));
      });
  EXPECT_EQ(code, 27);
  EXPECT_EQ(fs::file_size(file), 100u);
}

// What a user names as the printer still works: a device, a descriptor of the
// process, the user's own links (a relative one is read from its own
// directory), and a file of the user's made afresh is readable by the user
// alone, while a file that exists keeps its mode.
TEST_F(PrinterStream, WhatTheUserNamesIsPrintedTo) {
  const mode_t umaskBefore = umask(0);
  EXPECT_EQ(PrintLine((dir_ / "NEW.TXT").string()), std::nullopt);
  umask(umaskBefore);
  EXPECT_EQ(fs::status(dir_ / "NEW.TXT").permissions(),
            fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(testing::ReadAll(dir_ / "NEW.TXT"), "PRINTED\n");
  std::ofstream(dir_ / "OLD.TXT") << "BEFORE\n";
  fs::permissions(dir_ / "OLD.TXT",
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(PrintLine((dir_ / "OLD.TXT").string()), std::nullopt);
  EXPECT_EQ(fs::status(dir_ / "OLD.TXT").permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(testing::ReadAll(dir_ / "OLD.TXT"), "BEFORE\nPRINTED\n");

  EXPECT_EQ(PrintLine("/dev/null"), std::nullopt);
  int pipe[2];
  ASSERT_EQ(pipe2(pipe, O_CLOEXEC | O_NONBLOCK), 0);
  EXPECT_EQ(PrintLine("/dev/fd/" + std::to_string(pipe[1])), std::nullopt);
  char got[16] = {};
  EXPECT_EQ(read(pipe[0], got, sizeof got), 8);
  EXPECT_STREQ(got, "PRINTED\n");
  close(pipe[0]);
  close(pipe[1]);

  fs::create_directory(dir_ / "sub");
  fs::create_symlink("sub/next", dir_ / "LINKED.TXT");
  fs::create_symlink("../OLD.TXT", dir_ / "sub" / "next");
  EXPECT_EQ(PrintLine((dir_ / "LINKED.TXT").string()), std::nullopt);
  EXPECT_EQ(testing::ReadAll(dir_ / "OLD.TXT"), "BEFORE\nPRINTED\nPRINTED\n");
}

// In a group drive another user may make the printer file before the user
// prints: one anyone may write, or a FIFO they read. The client's page goes
// only to a file or FIFO of the user's own or root's; anything else is a
// printer fault, and the file is left as it was.
TEST_F(PrinterStream, AFileOrFifoOfAnotherUserIsNeverPrintedTo) {
  if (geteuid() != 0) GTEST_SKIP() << "files of other users, and running as one, need root";
  constexpr uid_t kRoot = 0, kUser = 65534, kOther = 65533;
  struct Case {
    const char* what;
    uid_t runs;
    uid_t owner;
    bool fifo;
    bool printed;
  } cases[] = {
      {"another user's file that anyone may write", kUser, kOther, false, false},
      {"another user's FIFO that they read", kUser, kOther, true, false},
      {"a user's file, printed to by root", kRoot, kUser, false, false},
      {"root's file that anyone may write", kUser, kRoot, false, true},
      {"the user's own FIFO, read", kUser, kUser, true, true},
  };
  fs::permissions(dir_, fs::perms::all);
  const fs::path file = dir_ / "PRINTER.TXT";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(file);
    if (c.fifo) {
      ASSERT_EQ(mkfifo(file.c_str(), 0666), 0);
    } else {
      std::ofstream(file) << "";
    }
    ASSERT_EQ(chown(file.c_str(), c.owner, c.owner), 0);
    ASSERT_EQ(chmod(file.c_str(), 0666), 0);
    const int reader = c.fifo ? open(file.c_str(), O_RDONLY | O_NONBLOCK) : -1;
    int code =
        InChild([&] { return BecomeUser(c.runs); }, [&] { return PrintLine(file.string()); });
    EXPECT_EQ(code, c.printed ? 0 : 25);
    std::string got;
    if (c.fifo) {
      char buf[64];
      const ssize_t n = read(reader, buf, sizeof buf);
      if (n > 0) got.assign(buf, static_cast<size_t>(n));
      close(reader);
    } else {
      got = testing::ReadAll(file);
    }
    EXPECT_EQ(got, c.printed ? "PRINTED\n" : "");
  }
}

// In a directory shared with others, one of them may make the printer file a
// link to the user's own files. A link is followed only when it is the
// user's or root's, each link of a chain so; any other is a printer fault
// and the file it points to stays as it was.
TEST_F(PrinterStream, ALinkIsFollowedOnlyWhenItIsTheUsersOrRoots) {
  if (geteuid() != 0) {
    GTEST_SKIP() << "giving a link to other users (lchown) and running as one needs root";
  }
  constexpr uid_t kRoot = 0, kUser = 65534, kOther = 65533;
  struct Case {
    const char* what;
    uid_t runs;
    uid_t link;                    // the owner of PRINTER.TXT, a link
    std::optional<uid_t> through;  // a second link on the way, and its owner
    bool followed;
  } cases[] = {
      {"the user's own link", kUser, kUser, std::nullopt, true},
      {"root's link", kUser, kRoot, std::nullopt, true},
      {"a link planted by another user", kUser, kOther, std::nullopt, false},
      {"another user's link, followed by root", kRoot, kUser, std::nullopt, false},
      {"the user's link to another user's", kUser, kUser, kOther, false},
      {"the user's link to root's", kUser, kUser, kRoot, true},
  };
  // A directory every user may write in, without the sticky bit: the kernel's
  // own protection of links does not apply in it.
  fs::permissions(dir_, fs::perms::all);
  const fs::path target = dir_ / "bashrc", link = dir_ / "PRINTER.TXT", via = dir_ / "VIA";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(link);
    fs::remove(via);
    std::ofstream(target, std::ios::trunc) << "";
    fs::permissions(target, fs::perms::all);
    fs::create_symlink(c.through ? via : target, link);
    ASSERT_EQ(lchown(link.c_str(), c.link, c.link), 0);
    if (c.through) {
      fs::create_symlink(target, via);
      ASSERT_EQ(lchown(via.c_str(), *c.through, *c.through), 0);
    }
    int code =
        InChild([&] { return BecomeUser(c.runs); }, [&] { return PrintLine(link.string()); });
    EXPECT_EQ(code, c.followed ? 0 : 25);
    EXPECT_EQ(testing::ReadAll(target), c.followed ? "PRINTED\n" : "");
    EXPECT_TRUE(fs::is_symlink(link));
  }
}

}  // namespace
}  // namespace kesta
