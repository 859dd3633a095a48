// The real terminal, through ncurses: raw keys decoded here (function keys
// as terminfo names them or in their common forms, any other sequence read
// whole and dropped), the screen drawn at the top left, a request for a larger
// window when the terminal is smaller than 80 x 25 (where Ctrl-C ends the
// program), a redraw on resize and after a stop (the terminal taken back in
// the program's mode then), and the terminal put back as it was on every way
// out, the program's screen taken off it.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "console/ending_signals.h"
#include "console/key_decoder.h"
#include "console/terminal.h"

namespace kesta {

class CursesTerminal : public Terminal {
 public:
  // Takes the terminal; throws std::runtime_error, before anything is sent to
  // it, when there is none or it cannot place the cursor.
  CursesTerminal();
  ~CursesTerminal() override;
  CursesTerminal(const CursesTerminal&) = delete;
  CursesTerminal& operator=(const CursesTerminal&) = delete;

  std::string NextKey(const Screen& screen) override;
  void Show(const Screen& screen) override { Render(screen); }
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
  // Adds what the keyboard sent to `input_`, waiting at most `ms` (-1: no
  // limit) for it; false when nothing came in that time.
  bool ReadInput(int ms, const Screen& screen);
  void HandleSignals(const Screen& screen);
  // After a stop: the program's terminal modes, the alternate screen and the
  // keypad's sequences again.
  void TakeTerminalAgain();
  bool TooSmall() const;
  // Ends the program's mode: the terminal as it was found, and the program's
  // screen off it.
  void GiveBack();

  std::vector<NamedSequence> named_;  // the key sequences of the description
  std::string input_;                 // bytes read and not yet taken as keys
  std::string shown_;                 // the screen as last drawn; empty forces a redraw
  int shownRow_ = 0, shownCol_ = 0;
  bool suspended_ = false;
  bool console_ = false;    // a Linux console with a speaker we may drive
  bool alternate_ = false;  // the description enters and leaves an alternate screen
  std::optional<SignalWatch> signals_;
};

}  // namespace kesta
