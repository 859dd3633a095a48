#include "console/ending_signals.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>

#include "console/terminal.h"

namespace kesta {
namespace {

// Each signal whose default would end the program at once ends it through
// the watch instead (so the terminal is given back), with that signal; a
// resize and a continue are noted and end nothing. (SIGXFSZ is ignored from
// the start of every program: a write past a file-size limit fails instead.)
TEST(SignalWatch, EverySignalThatWouldEndTheProgramEndsItThroughTheWatch) {
  struct Case {
    int signal;
    bool ends;
  };
  const Case cases[] = {
      {SIGHUP, true},    {SIGINT, true},   {SIGQUIT, true}, {SIGTERM, true},
      {SIGUSR1, true},   {SIGUSR2, true},  {SIGALRM, true}, {SIGVTALRM, true},
      {SIGPROF, true},   {SIGXCPU, true},  {SIGIO, true},
#ifdef SIGPWR
      {SIGPWR, true},
#endif
#ifdef SIGSTKFLT
      {SIGSTKFLT, true},
#endif
      {SIGWINCH, false}, {SIGCONT, false},
  };
  SignalWatch watch;
  for (const Case& c : cases) {
    SCOPED_TRACE(strsignal(c.signal));
    raise(c.signal);
    int ended = 0;
    try {
      TakeEndingSignal();
    } catch (const Terminated& t) {
      ended = t.signal;
    }
    EXPECT_EQ(ended, c.ends ? c.signal : 0);
  }
  EXPECT_TRUE(TakeResize());
  EXPECT_TRUE(TakeContinued());
  EXPECT_FALSE(TakeContinued());
}

}  // namespace
}  // namespace kesta
