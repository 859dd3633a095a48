// A save killed half-way (a real process writing a real file) leaves the file
// it was replacing as it was, and the next save still replaces it.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/system_platform.h"

namespace kesta {
namespace {

namespace fs = std::filesystem;

std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(KillDuringSave, TheFileBeingReplacedStaysIntact) {
  fs::path dir = fs::temp_directory_path() / ("kesta-kill-" + std::to_string(getpid()));
  fs::create_directories(dir);
  const std::string original = "\"ORIGINAL\",1,2,3\r\n";
  { std::ofstream(dir / "CLIENT.FED", std::ios::binary) << original; }
  std::array<std::string, kDriveCount> drives{dir.string()};

  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    SystemPlatform platform(drives);
    auto out = platform.OpenForWriting("CLIENT.FED");
    // Half a client file, well past any buffer, then wait to be killed.
    for (int line = 0; line < 2000; ++line) out->Write("0,0,0,0,0,0,0,0,0,0,0,0,0,0,0\r\n");
    char b = 1;
    [[maybe_unused]] ssize_t n = write(ready[1], &b, 1);
    pause();
    _exit(0);
  }
  close(ready[1]);
  char b;
  ASSERT_EQ(read(ready[0], &b, 1), 1) << "the saving process never got half-way";
  kill(child, SIGKILL);
  int status;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));

  EXPECT_EQ(Slurp(dir / "CLIENT.FED"), original);

  // The next save, in this process, completes and replaces the file.
  SystemPlatform platform(drives);
  auto out = platform.OpenForWriting("CLIENT.FED");
  out->Write("\"NEW\"\r\n");
  out->Close();
  EXPECT_EQ(Slurp(dir / "CLIENT.FED"), "\"NEW\"\r\n");
  fs::remove_all(dir);
}

}  // namespace
}  // namespace kesta
