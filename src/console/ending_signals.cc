#include "console/ending_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <iterator>
#include <stdexcept>

#include "console/terminal.h"

namespace kesta {

namespace {

int g_pipe[2] = {-1, -1};
// Set with every signal before its byte goes into the pipe: while it is clear
// there is nothing to take, and the pipe need not be read.
volatile sig_atomic_t g_signalled = 0;
volatile sig_atomic_t g_terminate = 0;
volatile sig_atomic_t g_resized = 0;
volatile sig_atomic_t g_continued = 0;

void OnSignal(int sig) {
  if (sig == SIGWINCH) {
    g_resized = 1;
  } else if (sig == SIGCONT) {
    g_continued = 1;
  } else {
    g_terminate = sig;
  }
  g_signalled = 1;
  int saved = errno;
  if (g_pipe[1] >= 0) {
    char b = 1;
    [[maybe_unused]] ssize_t n = write(g_pipe[1], &b, 1);
  }
  errno = saved;
}

// The resize and the continue, which only tell something; then every signal
// whose default would end the program on the spot with the terminal left raw,
// but those of a crash, SIGPIPE (a print command that ends early is met where
// it is written to) and SIGXFSZ (ignored from the start: a write past a
// file-size limit fails as on a full disk). SIGIO is SIGPOLL too.
constexpr int kSignals[] = {
    SIGWINCH,  SIGCONT, SIGINT,    SIGTERM, SIGHUP,  SIGQUIT, SIGUSR1,
    SIGUSR2,   SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU, SIGIO,
#ifdef SIGPWR
    SIGPWR,
#endif
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
};
struct sigaction g_old[std::size(kSignals)];
int g_watches = 0;  // a watch inside another (the report program's screen) adds nothing

}  // namespace

SignalWatch::SignalWatch() {
  if (g_watches++ > 0) return;
  if (pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
    g_watches = 0;
    throw std::runtime_error("cannot create the signal pipe");
  }
  for (size_t i = 0; i < std::size(kSignals); ++i) {
    struct sigaction sa {};
    sa.sa_handler = OnSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = 0;  // no restart: a blocked call returns to its wait
    sigaction(kSignals[i], &sa, &g_old[i]);
  }
}

SignalWatch::~SignalWatch() {
  if (--g_watches > 0) return;
  for (size_t i = 0; i < std::size(kSignals); ++i) sigaction(kSignals[i], &g_old[i], nullptr);
  close(g_pipe[0]);
  close(g_pipe[1]);
  g_pipe[0] = g_pipe[1] = -1;
}

int SignalFd() { return g_pipe[0]; }

void TakeEndingSignal() {
  if (g_pipe[0] < 0 || g_signalled == 0) return;
  g_signalled = 0;
  char buf[64];
  while (read(g_pipe[0], buf, sizeof buf) > 0) {
  }
  if (g_terminate != 0) {
    int sig = g_terminate;
    g_terminate = 0;
    throw Terminated{sig};
  }
}

bool TakeResize() {
  if (g_resized == 0) return false;
  g_resized = 0;
  return true;
}

bool TakeContinued() {
  if (g_continued == 0) return false;
  g_continued = 0;
  return true;
}

}  // namespace kesta
