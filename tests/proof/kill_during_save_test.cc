// A save killed half-way (a real process writing a real file) leaves the file
// it was replacing as it was; the next save still replaces it and removes
// what the killed one left, but not the hidden file of a save still running.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/file_system.h"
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

std::vector<std::string> Names(const fs::path& dir) {
  std::vector<std::string> out;
  for (const auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename().string());
  std::sort(out.begin(), out.end());
  return out;
}

// A process that has begun to save CLIENT.FED on drive A: and waits there.
pid_t SaveHalfWay(const std::array<std::string, kDriveCount>& drives) {
  int ready[2];
  if (pipe(ready) != 0) return -1;
  pid_t child = fork();
  if (child == 0) {
    close(ready[0]);
    try {
      SystemPlatform platform(drives);
      auto out = platform.OpenForWriting("CLIENT.FED");
      // Half a client file, well past any buffer, then wait to be killed.
      for (int line = 0; line < 2000; ++line) out->Write("0,0,0,0,0,0,0,0,0,0,0,0,0,0,0\r\n");
      char b = 1;
      [[maybe_unused]] ssize_t n = write(ready[1], &b, 1);
      pause();
    } catch (...) {
    }
    _exit(0);
  }
  close(ready[1]);
  char b;
  bool halfWay = child > 0 && read(ready[0], &b, 1) == 1;
  close(ready[0]);
  return halfWay ? child : -1;
}

// Kills and reaps a saving process, at the latest when the test ends.
class Saver {
 public:
  explicit Saver(pid_t pid) : pid_(pid) {}
  ~Saver() { Kill(); }
  pid_t pid() const { return pid_; }
  void Kill() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    int status;
    waitpid(pid_, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status));
    pid_ = -1;
  }

 private:
  pid_t pid_;
};

bool IsTempOf(const std::string& name, pid_t pid) { return name.starts_with(SaveTempPrefix(pid)); }

TEST(KillDuringSave, TheFileStaysIntactAndTheNextSaveClearsWhatTheKilledOneLeft) {
  fs::path dir = fs::temp_directory_path() / ("kesta-kill-" + std::to_string(getpid()));
  fs::create_directories(dir);
  const std::string original = "\"ORIGINAL\",1,2,3\r\n";
  { std::ofstream(dir / "CLIENT.FED", std::ios::binary) << original; }
  std::array<std::string, kDriveCount> drives{dir.string()};
  auto save = [&](const std::string& text) {
    SystemPlatform platform(drives);
    auto out = platform.OpenForWriting("CLIENT.FED");
    out->Write(text);
    out->Close();
  };

  Saver killedSave(SaveHalfWay(drives));
  Saver runningSave(SaveHalfWay(drives));
  const pid_t killed = killedSave.pid(), running = runningSave.pid();
  ASSERT_TRUE(killed > 0 && running > 0) << "a saving process never got half-way";
  killedSave.Kill();
  EXPECT_EQ(Slurp(dir / "CLIENT.FED"), original);
  std::vector<std::string> left = Names(dir);
  ASSERT_EQ(left.size(), 3u);
  ASSERT_TRUE(std::any_of(left.begin(), left.end(), [&](auto& n) { return IsTempOf(n, killed); }));

  // The next save, in this process, completes and replaces the file; the
  // killed save's hidden file goes, the running one's stays.
  save("\"NEW\"\r\n");
  EXPECT_EQ(Slurp(dir / "CLIENT.FED"), "\"NEW\"\r\n");
  left = Names(dir);
  ASSERT_EQ(left.size(), 2u);
  EXPECT_TRUE(IsTempOf(left[0], running)) << left[0];
  EXPECT_EQ(left[1], "CLIENT.FED");

  runningSave.Kill();
  save("\"LAST\"\r\n");
  EXPECT_EQ(Names(dir), (std::vector<std::string>{"CLIENT.FED"}));
  EXPECT_EQ(Slurp(dir / "CLIENT.FED"), "\"LAST\"\r\n");
  fs::remove_all(dir);
}

}  // namespace
}  // namespace kesta
