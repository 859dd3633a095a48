// The signals that end the program (SIGINT, SIGTERM, SIGHUP, SIGQUIT, and
// every other whose default would end it at once: SIGUSR1, SIGUSR2, SIGALRM,
// SIGVTALRM, SIGPROF, SIGXCPU, SIGIO, SIGPWR, SIGSTKFLT; not SIGPIPE, not
// SIGXFSZ, which the programs ignore, nor those of a crash), the window's
// resize and a continue after a stop, taken through a pipe: every wait of the
// program (a key, the printer) blocks in poll() on its own descriptor and this
// pipe, so it never spins and never misses a signal. The terminal watches them
// while it is in use; the report program watches them while it prints without
// a screen.
#pragma once

namespace kesta {

// While one exists, the signals above are noted and wake the pipe; the
// handlers in force before are put back when the outermost one goes.
class SignalWatch {
 public:
  SignalWatch();
  ~SignalWatch();
  SignalWatch(const SignalWatch&) = delete;
  SignalWatch& operator=(const SignalWatch&) = delete;
};

// The descriptor that becomes readable when a signal arrives while a watch is
// in force (-1 otherwise).
int SignalFd();
// Empties the pipe; throws Terminated when a signal told the program to end.
void TakeEndingSignal();
// True once after the window was resized.
bool TakeResize();
// True once after the program was stopped and continued (SIGCONT).
bool TakeContinued();

}  // namespace kesta
