// The real terminal, through ncurses: raw keys, function keys from terminfo,
// the screen drawn at the top left, a request for a larger window when the
// terminal is smaller than 80 x 25, a redraw on resize, and the terminal put
// back as it was on every way out.
#pragma once

#include <stdexcept>
#include <string>

#include "console/terminal.h"

namespace kesta {

class CursesTerminal : public Terminal {
 public:
  // Takes the terminal; throws std::runtime_error when there is none.
  CursesTerminal();
  ~CursesTerminal() override;
  CursesTerminal(const CursesTerminal&) = delete;
  CursesTerminal& operator=(const CursesTerminal&) = delete;

  std::string NextKey(const Screen& screen) override;
  void Bell() override;
  void Tone(double hertz, double seconds, const Screen& screen) override;
  void Pause(double seconds, const Screen& screen) override;
  void Suspend() override;
  void Resume() override;

 private:
  void Render(const Screen& screen);
  // Waits for input or a signal for at most `ms` (-1: no limit). True when
  // input is waiting.
  bool Wait(int ms, const Screen& screen);
  void HandleSignals(const Screen& screen);
  bool TooSmall() const;

  std::string shown_;  // the screen as last drawn; empty forces a redraw
  int shownRow_ = 0, shownCol_ = 0;
  bool suspended_ = false;
  bool console_ = false;  // a Linux console with a speaker we may drive
};

// The printer's waits watch the same signals as the key wait: the descriptor
// that becomes readable when one arrives while a curses terminal is in use
// (-1 otherwise), and the check that throws Terminated when it tells the
// program to end (a resize is left for the next key wait).
int SignalFd();
void TakeEndingSignal();

}  // namespace kesta
