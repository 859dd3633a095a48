// Measures the start of kolvan against a minimal ncurses program drawing one
// line (bench/startup/minimal_curses.cc), in time and in peak memory; then the
// bytes written to the terminal for a whole return and the processor time
// kolvan uses while it waits at the main menu. Each program runs on its own
// pseudo-terminal, with a state directory of the run's own.
//
//   kesta_startup_bench BUILD_DIR [ROUNDS] [IDLE_SECONDS]
//
// A round starts each of these once, in an order that turns from round to
// round (so that none always comes first after the machine was idle):
// - the suite menu vamel, which on "1" hands over to kolvan: the time runs
//   from the key to kolvan's drawn main menu;
// - kolvan with a block file, as a hand-over starts it: the time runs from
//   its start, and from the moment it opens the block file (its own code has
//   been loaded and has begun: the start path proper), to the drawn main menu;
// - kolvan with the block the report program hands back, to the drawn
//   spreadsheet menu, the first start of a state directory that is not there
//   yet (so its copy of the analysis is written, and the directory made, for
//   the first time);
// - the minimal program, from its start to its drawn line.
// Every figure is set against the minimal program's of the same round, and
// the minimum, median and maximum of the ratios are printed: single runs of
// the same programs vary by a tenth and more (address randomisation, the
// kernel's read-ahead, other work on the machine), the ratio within a round
// much less. The peak memory is read once the program waits for its first
// key. The load average before and after says what else the machine did.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/block_file.h"
#include "platform/unique_fd.h"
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

int MsLeft(Clock::time_point end) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
  return static_cast<int>(std::max<long long>(0, left.count()));
}

// Reads the child's output until `marker` appears; false after 10 s.
bool WaitFor(Child& c, const std::string& marker) {
  const auto end = Clock::now() + std::chrono::seconds(10);
  char buf[4096];
  while (c.seen.find(marker) == std::string::npos) {
    const int left = MsLeft(end);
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
  const auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                      std::chrono::duration<double>(seconds));
  char buf[4096];
  for (;;) {
    const int left = MsLeft(end);
    if (left <= 0) return;
    struct pollfd p = {c.fd, POLLIN, 0};
    if (poll(&p, 1, left) > 0 && read(c.fd, buf, sizeof buf) <= 0) return;
  }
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

void Stop(Child& c) {
  kill(c.pid, SIGTERM);
  Drain(c, 0.05);
  int status;
  waitpid(c.pid, &status, 0);
  close(c.fd);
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

// The process's peak resident memory so far. A hand-over starts the next
// program in the same process with a memory of its own, so after vamel's "1"
// this is kolvan's alone.
double PeakKiB(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6));
  }
  return -1;
}

std::string LoadAverage() {
  std::ifstream in("/proc/loadavg");
  std::string one, five, fifteen;
  in >> one >> five >> fifteen;
  return one + " " + five + " " + fifteen;
}

double MsSince(Clock::time_point since) {
  return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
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

// The last texts each program draws before it waits: ncurses writes the
// screen from the top, so the bottom row comes last.
constexpr char kMainMenuDrawn[] = "Caps Lock must remain on";
constexpr char kSpreadsheetMenuDrawn[] = "F3 SKIPS TO BOTTOM OF CURRENT PAGE";
constexpr char kMinimalDrawn[] = "MINIMAL READY";
// Before the peak memory is read: the program has written nothing for this
// long and waits for its key.
constexpr int kQuietMs = 30;

// One start: its times to the drawn screen and its peak memory.
struct Measured {
  double ms = 0;           // from the start (or the key that started it)
  double fromBlockMs = 0;  // from the moment the block file was opened
  double peakKiB = 0;
};

std::optional<Measured> HandOverFromSuiteMenu(const std::string& dir) {
  Child c = Start({dir + "/vamel"});
  if (!WaitFor(c, "Any other key returns to the system")) return std::nullopt;
  Settle(c, kQuietMs);  // vamel waits for its key
  c.seen.clear();       // vamel's screen has the same bottom row
  Measured m;
  const auto t0 = Clock::now();
  if (write(c.fd, "1", 1) != 1 || !WaitFor(c, kMainMenuDrawn)) return std::nullopt;
  m.ms = MsSince(t0);
  Settle(c, kQuietMs);
  m.peakKiB = PeakKiB(c.pid);
  Stop(c);
  return m;
}

// kolvan started with `block` in a block file, to the screen that ends with
// `drawn`.
std::optional<Measured> WithBlockFile(const std::string& dir, const std::string& block,
                                      const char* drawn) {
  const std::string file = kesta::WriteBlockFile(block);
  // The block file's opening, told by the kernel; the watch is dropped only
  // once the start is measured (dropping it waits for the kernel).
  const kesta::UniqueFd watch(inotify_init1(IN_CLOEXEC));
  if (!watch || inotify_add_watch(watch.get(), file.c_str(), IN_OPEN) < 0) return std::nullopt;
  Measured m;
  const auto t0 = Clock::now();
  Child c = Start({dir + "/kolvan", file});
  struct pollfd p = {watch.get(), POLLIN, 0};
  if (poll(&p, 1, 10000) != 1) return std::nullopt;
  const auto opened = Clock::now();
  if (!WaitFor(c, drawn)) return std::nullopt;
  m.ms = MsSince(t0);
  m.fromBlockMs = MsSince(opened);
  Settle(c, kQuietMs);
  m.peakKiB = PeakKiB(c.pid);
  Stop(c);
  return m;
}

std::optional<Measured> Minimal(const std::string& dir) {
  Measured m;
  const auto t0 = Clock::now();
  Child c = Start({dir + "/minimal_curses"});
  if (!WaitFor(c, kMinimalDrawn)) return std::nullopt;
  m.ms = MsSince(t0);
  Settle(c, kQuietMs);
  m.peakKiB = PeakKiB(c.pid);
  Stop(c);
  return m;
}

// Minimum, median and maximum.
struct Spread {
  double min, median, max;
};
Spread SpreadOf(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  const double median = n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
  return {v.front(), median, v.back()};
}

using Rounds = std::vector<Measured>;
using Field = double Measured::*;

std::vector<double> Values(const Rounds& r, Field f) {
  std::vector<double> out;
  for (const Measured& m : r) out.push_back(m.*f);
  return out;
}

std::vector<double> Ratios(const Rounds& a, Field fa, const Rounds& b, Field fb) {
  std::vector<double> out;
  for (size_t i = 0; i < a.size(); ++i) out.push_back(a[i].*fa / b[i].*fb);
  return out;
}

void Line(const char* what, const Spread& s, const char* format) {
  std::printf("  %-46s", what);
  for (double v : {s.min, s.median, s.max}) std::printf(format, v);
  std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s BUILD_DIR [ROUNDS] [IDLE_SECONDS]\n", argv[0]);
    return 2;
  }
  const std::string dir = argv[1];
  const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 15;
  const double idle = argc > 3 ? std::atof(argv[3]) : 10;
  // The copies the programs keep go to a directory of the run's own, never to
  // the user's state directory.
  char stateDir[] = "/tmp/kesta-bench-XXXXXX";
  if (mkdtemp(stateDir) == nullptr) return 1;
  const std::string state = stateDir;
  setenv("XDG_STATE_HOME", (state + "/main").c_str(), 1);
  kesta::Record record;
  record.SuiteEntryFlag = 1;
  const std::string block = kesta::WriteBlock(record);
  record.ReportReturnFlag = 1;
  const std::string handedBack = kesta::WriteBlock(record);

  const std::string loadBefore = LoadAverage();
  Rounds handOver, direct, sheet, minimal;
  const std::vector<std::function<bool()>> starts = {
      [&] {
        std::optional<Measured> m = HandOverFromSuiteMenu(dir);
        if (m) handOver.push_back(*m);
        return m.has_value();
      },
      [&] {
        std::optional<Measured> m = WithBlockFile(dir, block, kMainMenuDrawn);
        if (m) direct.push_back(*m);
        return m.has_value();
      },
      [&] {
        // A state directory not made yet: each start is the first.
        const std::string fresh = state + "/sheet-" + std::to_string(sheet.size());
        setenv("XDG_STATE_HOME", fresh.c_str(), 1);
        std::optional<Measured> m = WithBlockFile(dir, handedBack, kSpreadsheetMenuDrawn);
        setenv("XDG_STATE_HOME", (state + "/main").c_str(), 1);
        std::filesystem::remove_all(fresh);
        if (m) sheet.push_back(*m);
        return m.has_value();
      },
      [&] {
        std::optional<Measured> m = Minimal(dir);
        if (m) minimal.push_back(*m);
        return m.has_value();
      },
  };
  for (int i = 0; i < rounds; ++i) {
    for (size_t k = 0; k < starts.size(); ++k) {
      if (!starts[(static_cast<size_t>(i) + k) % starts.size()]()) {
        std::fprintf(stderr, "a program never drew its screen (round %d)\n", i + 1);
        return 1;
      }
    }
  }
  std::printf("%d interleaved rounds; load average %s before, %s after; %ld processors\n", rounds,
              loadBefore.c_str(), LoadAverage().c_str(), sysconf(_SC_NPROCESSORS_ONLN));
  std::printf("  %-46s%9s%9s%9s\n", "", "min", "median", "max");
  std::printf("start to the drawn screen, ms:\n");
  const char* ms = "%9.2f";
  Line("kolvan, vamel's \"1\" to the main menu", SpreadOf(Values(handOver, &Measured::ms)), ms);
  Line("kolvan, started to the main menu", SpreadOf(Values(direct, &Measured::ms)), ms);
  Line("kolvan, block file opened to the main menu",
       SpreadOf(Values(direct, &Measured::fromBlockMs)), ms);
  Line("kolvan, block file opened to the sheet menu",
       SpreadOf(Values(sheet, &Measured::fromBlockMs)), ms);
  Line("minimal ncurses, started to its line", SpreadOf(Values(minimal, &Measured::ms)), ms);
  std::printf("the same against the minimal program's start:\n");
  Line("kolvan, vamel's \"1\" to the main menu",
       SpreadOf(Ratios(handOver, &Measured::ms, minimal, &Measured::ms)), ms);
  Line("kolvan, started to the main menu",
       SpreadOf(Ratios(direct, &Measured::ms, minimal, &Measured::ms)), ms);
  Line("kolvan, block file opened to the main menu",
       SpreadOf(Ratios(direct, &Measured::fromBlockMs, minimal, &Measured::ms)), ms);
  Line("kolvan, block file opened to the sheet menu",
       SpreadOf(Ratios(sheet, &Measured::fromBlockMs, minimal, &Measured::ms)), ms);
  std::printf("peak resident memory at the first key wait, KiB:\n");
  const char* kib = "%9.0f";
  Line("kolvan, after vamel's \"1\"", SpreadOf(Values(handOver, &Measured::peakKiB)), kib);
  Line("kolvan, started with a block file", SpreadOf(Values(direct, &Measured::peakKiB)), kib);
  Line("kolvan, at the sheet menu", SpreadOf(Values(sheet, &Measured::peakKiB)), kib);
  Line("minimal ncurses", SpreadOf(Values(minimal, &Measured::peakKiB)), kib);
  std::printf("the same against the minimal program's:\n");
  Line("kolvan, after vamel's \"1\"",
       SpreadOf(Ratios(handOver, &Measured::peakKiB, minimal, &Measured::peakKiB)), ms);
  Line("kolvan, started with a block file",
       SpreadOf(Ratios(direct, &Measured::peakKiB, minimal, &Measured::peakKiB)), ms);
  Line("kolvan, at the sheet menu",
       SpreadOf(Ratios(sheet, &Measured::peakKiB, minimal, &Measured::peakKiB)), ms);
  std::fflush(stdout);

  {
    // The bytes written to the terminal for a whole return, against the bytes
    // of the screens it showed (one full 80 x 25 screen for every key taken).
    std::string file = kesta::WriteBlockFile(block);
    Child c = Start({dir + "/kolvan", file});
    if (!WaitFor(c, kMainMenuDrawn)) return 1;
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

  if (idle > 0) {
    std::string file = kesta::WriteBlockFile(block);
    Child c = Start({dir + "/kolvan", file});
    if (!WaitFor(c, kMainMenuDrawn)) return 1;
    Drain(c, 0.2);
    double before = CpuSeconds(c.pid);
    Drain(c, idle);
    double after = CpuSeconds(c.pid);
    Stop(c);
    std::printf("processor time waiting at the main menu for %.0f s: %.1f ms (%.3f ms a second)\n",
                idle, (after - before) * 1000, (after - before) * 1000 / idle);
  }
  std::filesystem::remove_all(state);
  return 0;
}
