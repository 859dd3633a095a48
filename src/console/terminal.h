// What a console backend must do: show the screen, hand over keys, sound and
// wait. The real one is the curses terminal; tests use the script terminal.
#pragma once

#include <csignal>
#include <string>

#include "console/screen.h"

namespace kesta {

// Thrown out of a wait when the program is told to end (a hang-up or a
// termination signal); the program unwinds, restores the terminal and ends.
struct Terminated {
  int signal = 0;
};

// Thrown out of a key wait when the user ends the program where it cannot go
// on: Ctrl-C at the request for a larger window. The program unwinds and
// restores the terminal as for Terminated, and a program that holds the
// shared block keeps it. Where it is not caught by name it ends the program
// as an interrupt does.
struct EndRequested : Terminated {
  EndRequested() : Terminated{SIGINT} {}
};

class Terminal {
 public:
  virtual ~Terminal() = default;
  // Shows the screen and blocks until a key arrives (never spins).
  virtual std::string NextKey(const Screen& screen) = 0;
  // Shows the screen as it stands, without waiting.
  virtual void Show(const Screen&) {}
  virtual void Bell() = 0;
  // Sounds a tone for that long where the machine can, otherwise just waits.
  virtual void Tone(double hertz, double seconds, const Screen& screen) = 0;
  // Shows the screen and waits for that long; keys typed meanwhile stay queued.
  virtual void Pause(double seconds, const Screen& screen) = 0;
  // Leaves the terminal as it was found (before handing over to another
  // program) and takes it again.
  virtual void Suspend() {}
  virtual void Resume() {}
};

}  // namespace kesta
