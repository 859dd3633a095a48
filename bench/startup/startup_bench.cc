// Measures, side by side in one run, the start of kolvan (block file to the
// drawn main menu) against a minimal ncurses program drawing one line, the
// processor time kolvan uses while it waits at the main menu, and the peak
// memory of both. Each program runs on its own pseudo-terminal.
//
//   kesta_startup_bench BUILD_DIR [RUNS] [IDLE_SECONDS]
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/system_platform.h"
#include "record/shared_block.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Child {
  pid_t pid = -1;
  int fd = -1;
  std::string seen;
};

Child Start(const std::vector<std::string>& argv) {
  Child c;
  struct winsize ws = {25, 80, 0, 0};
  c.pid = forkpty(&c.fd, nullptr, nullptr, &ws);
  if (c.pid == 0) {
    setenv("TERM", "xterm-256color", 1);
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execv(args[0], args.data());
    _exit(127);
  }
  return c;
}

// Reads the child's output until `marker` appears; false after 10 s.
bool WaitFor(Child& c, const std::string& marker) {
  auto end = Clock::now() + std::chrono::seconds(10);
  char buf[4096];
  while (c.seen.find(marker) == std::string::npos) {
    int left = static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count());
    if (left <= 0) return false;
    struct pollfd p = {c.fd, POLLIN, 0};
    if (poll(&p, 1, left) <= 0) continue;
    ssize_t n = read(c.fd, buf, sizeof buf);
    if (n <= 0) return false;
    c.seen.append(buf, static_cast<size_t>(n));
  }
  return true;
}

// Keeps reading (so the child never blocks on output) for `seconds`.
void Drain(Child& c, double seconds) {
  auto end = Clock::now() + std::chrono::duration<double>(seconds);
  char buf[4096];
  for (;;) {
    int left = static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count());
    if (left <= 0) return;
    struct pollfd p = {c.fd, POLLIN, 0};
    if (poll(&p, 1, left) > 0 && read(c.fd, buf, sizeof buf) <= 0) return;
  }
}

double CpuSeconds(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string s((std::istreambuf_iterator<char>(in)), {});
  std::istringstream f(s.substr(s.rfind(')') + 2));
  std::string field;
  long utime = 0, stime = 0;
  for (int i = 3; i <= 15 && f >> field; ++i) {
    if (i == 14) utime = std::stol(field);
    if (i == 15) stime = std::stol(field);
  }
  return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

long PeakKiB(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  }
  return -1;
}

void Stop(Child& c) {
  kill(c.pid, SIGTERM);
  Drain(c, 0.05);
  int status;
  waitpid(c.pid, &status, 0);
  close(c.fd);
}

// Reads whatever the child writes until it has been quiet for `quietMs`;
// returns the bytes read.
size_t Settle(Child& c, int quietMs) {
  size_t total = 0;
  char buf[4096];
  for (;;) {
    struct pollfd p = {c.fd, POLLIN, 0};
    if (poll(&p, 1, quietMs) <= 0) return total;
    ssize_t n = read(c.fd, buf, sizeof buf);
    if (n <= 0) return total;
    total += static_cast<size_t>(n);
  }
}

// The keys of a whole joint return, screens 1 to 5, as a person types them
// (lower-case letters arrive as capitals with Caps Lock emulated).
std::vector<std::string> WholeReturnKeys() {
  std::vector<std::string> keys;
  auto type = [&](const std::string& text) {
    for (char ch : text) keys.emplace_back(1, ch);
  };
  auto enter = [&](int n) {
    for (int i = 0; i < n; ++i) keys.emplace_back("\r");
  };
  type("11");  // main menu choice 1, spreadsheet menu choice 1
  type("e");
  type("lee"), enter(1), type("kim and sam"), enter(1), type("j"), enter(1), type("2"), enter(1);
  type("ne");  // screen 2
  type("42000"), enter(1), type("31000"), enter(2), type("1250"), enter(10);
  type("ne");  // screen 3
  enter(2), type("2000"), enter(7);
  type("ne");  // screen 4
  type("9800"), enter(6), type("480"), enter(5);
  type("n");  // screen 5, its display pass
  type("e");  // its entry pass: client and spouse amounts and paystubs
  type("7000"), enter(1), type("3500"), enter(1), type("12"), enter(1), type("m"), enter(1);
  type("0"), enter(1), type("12"), enter(1), type("n");
  type("6137"), enter(1), type("2600"), enter(1), type("12"), enter(1), type("m"), enter(1);
  type("0"), enter(1), type("12"), enter(1), type("n");
  return keys;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s BUILD_DIR [RUNS] [IDLE_SECONDS]\n", argv[0]);
    return 2;
  }
  std::string dir = argv[1];
  int runs = argc > 2 ? std::atoi(argv[2]) : 20;
  double idle = argc > 3 ? std::atof(argv[3]) : 10;
  kesta::Record record;
  record.SuiteEntryFlag = 1;
  const std::string block = kesta::WriteBlock(record);
  const std::string menuMark = "Caps Lock must remain on";

  std::vector<double> kolvan, minimal;
  long kolvanPeak = 0, minimalPeak = 0;
  for (int i = 0; i < runs; ++i) {
    // Alternate the two so machine noise falls on both alike.
    {
      std::string file = kesta::WriteBlockFile(block);
      auto t0 = Clock::now();
      Child c = Start({dir + "/kolvan", file});
      if (!WaitFor(c, menuMark)) {
        std::fprintf(stderr, "kolvan never drew its menu\n");
        return 1;
      }
      kolvan.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
      kolvanPeak = std::max(kolvanPeak, PeakKiB(c.pid));
      Stop(c);
    }
    {
      auto t0 = Clock::now();
      Child c = Start({dir + "/minimal_curses"});
      if (!WaitFor(c, "MINIMAL READY")) {
        std::fprintf(stderr, "the minimal program never drew\n");
        return 1;
      }
      minimal.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
      minimalPeak = std::max(minimalPeak, PeakKiB(c.pid));
      Stop(c);
    }
  }
  std::printf("start-up to the drawn screen, median of %d runs:\n", runs);
  std::printf("  kolvan main menu     %7.2f ms\n", Median(kolvan));
  std::printf("  minimal ncurses      %7.2f ms\n", Median(minimal));
  std::printf("  ratio                %7.2f\n", Median(kolvan) / Median(minimal));
  std::printf("peak resident memory:\n");
  std::printf("  kolvan               %7ld KiB\n", kolvanPeak);
  std::printf("  minimal ncurses      %7ld KiB\n", minimalPeak);
  std::printf("  ratio                %7.2f\n",
              static_cast<double>(kolvanPeak) / static_cast<double>(minimalPeak));

  {
    // The bytes written to the terminal for a whole return, against the bytes
    // of the screens it showed (one full 80 x 25 screen for every key taken).
    std::string file = kesta::WriteBlockFile(block);
    Child c = Start({dir + "/kolvan", file});
    if (!WaitFor(c, menuMark)) return 1;
    size_t bytes = c.seen.size();
    std::vector<std::string> keys = WholeReturnKeys();
    for (const std::string& k : keys) {
      if (write(c.fd, k.data(), k.size()) != static_cast<ssize_t>(k.size())) return 1;
      bytes += Settle(c, 30);
    }
    Stop(c);
    const size_t screens = keys.size() + 1;
    std::printf("a whole return typed through screens 1 to 5: %zu keys\n", keys.size());
    std::printf("  bytes written to the terminal    %8zu\n", bytes);
    std::printf("  bytes of the screens it showed   %8zu (%zu screens of 80 x 25)\n",
                screens * 2000, screens);
    std::printf("  ratio                            %8.3f\n",
                static_cast<double>(bytes) / static_cast<double>(screens * 2000));
  }

  std::string file = kesta::WriteBlockFile(block);
  Child c = Start({dir + "/kolvan", file});
  if (!WaitFor(c, menuMark)) return 1;
  Drain(c, 0.2);
  double before = CpuSeconds(c.pid);
  Drain(c, idle);
  double after = CpuSeconds(c.pid);
  Stop(c);
  std::printf("processor time waiting at the main menu for %.0f s: %.1f ms (%.3f ms a second)\n",
              idle, (after - before) * 1000, (after - before) * 1000 / idle);
  return 0;
}
