// The printer stream on the real machine: a printer that does not take what
// it is sent is a printer fault within the patience, never a hang; a command
// that ends early or fails is one too; a good command gets every byte.
#include "console/printer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "forms/failure.h"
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
    return f.code;
  }
  return std::nullopt;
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

}  // namespace
}  // namespace kesta
