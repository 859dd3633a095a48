// The console operations every screen is built from: the screen and its print
// lists, the printer, the three kinds of keyboard entry, the function-key
// events, the bell and the speaker.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "console/printer.h"
#include "console/screen.h"
#include "console/terminal.h"

namespace kesta {

// What a typed letter becomes once the keyboard locks are set. A terminal
// program cannot see the keyboard's own Caps Lock, so the lock is held by the
// program.
enum class CapsLock {
  kUpper,  // every letter upper case, whatever the keyboard's Caps Lock and Shift
  kShift,  // letters inverted, as Caps Lock with Shift gives lower case
  kOff,    // letters as typed
};

// Columns `first` to `last` of one row; none when `last` is before `first`.
struct Cells {
  int first = 1;
  int last = 0;
};

struct ConsoleSettings {
  CapsLock caps = CapsLock::kUpper;
  bool sound = true;  // bell and tones; their pauses run either way
};

class Console {
 public:
  using Handler = std::function<void()>;
  static constexpr int kMaxLine = 255;

  Console(Terminal& terminal, Printer& printer, ConsoleSettings settings = {})
      : terminal_(terminal), printer_(printer), settings_(settings) {}

  Screen& screen() { return screen_; }
  const Screen& screen() const { return screen_; }
  Printer& printer() { return printer_; }

  void ClearScreen() { screen_.Clear(); }
  void PlaceCursor(int row, int col) { screen_.PlaceCursor(row, col); }
  // A print list at the cursor; `lineEnd` ends it with a line end.
  void Write(std::string_view text, bool lineEnd = false);
  void WriteAt(int row, int col, std::string_view text, bool lineEnd = false);
  // WriteAt with the text cut at column 80, so it never runs on into the next
  // row (a stored entry text may be longer than its row).
  void WriteWithinRow(int row, int col, std::string_view text, bool lineEnd = false);
  // A print list to the printer, normally ending with a line end.
  void Print(std::string_view text, bool lineEnd = true);

  // Waits until a key arrives or a function-key event has been taken. Returns
  // the key, or the empty text after an event whose handler resumed the screen
  // (so a loop that redraws a label before each wait redraws it after the
  // calculator has covered it). Handlers that abandon the screen throw.
  std::string PollKey();
  // PollKey until a key arrives.
  std::string WaitKey();
  // Runs at the start of every PollKey: before every menu, page prompt and
  // question waits. The screen stands complete there and is shown first, and
  // the user reads it, so work that must follow each page without holding up
  // the page or a key goes here.
  void OnKeyWait(Handler handler) { keyWait_ = std::move(handler); }
  // Writes the prompt and reads one line with echo: at most 255 characters,
  // Backspace edits, Enter ends. Returns the line exactly as typed. F1/F2
  // abandon the entry (their handlers throw); F3 lets it go on; F9 opens the
  // calculator and comes back with the typed text intact. The echo keeps to
  // the entry's row, from the entry point to column 80; a longer text shows
  // its end there, so the echo never wraps and never scrolls. A key that
  // cannot be stored (not printable ASCII, or past 255 characters) rings the
  // bell and is not taken; keys without a character are passed over.
  // `old`: the cells of the entry's row that show an old value (offered, or
  // left by an earlier answer); the first character typed blanks them, so
  // the row then shows only what is typed. Enter alone leaves them.
  std::string ReadLine(std::string_view prompt, bool lineEnd, Cells old = {});
  // The prompt, "? ", a line, and the answer with the blanks around it removed.
  std::string AskQuestion(std::string_view prompt, bool lineEnd);

  void Bell();
  // A tone of `hertz` for `ticks` clock ticks (18.2 a second).
  void Tone(double hertz, double ticks);
  void Pause(double seconds);
  // Caps Lock and Num Lock on: from now on typed letters arrive as the caps
  // setting says (upper case by default).
  void SetKeyboardLocks() { locksSet_ = true; }

  void BindKey(int n, Handler handler) { keys_[n - 1].handler = std::move(handler); }
  void EnableKey(int n) { keys_[n - 1].enabled = true; }
  void DisableKey(int n) { keys_[n - 1].enabled = false; }
  bool IsEnabled(int n) const { return keys_[n - 1].enabled; }
  bool IsBound(int n) const { return static_cast<bool>(keys_[n - 1].handler); }
  // Forgets every binding (a fresh start).
  void UnbindAll() { keys_ = {}; }

  // Gives the terminal back before a hand-over, and takes it again when the
  // hand-over failed.
  void Suspend() { terminal_.Suspend(); }
  void Resume() { terminal_.Resume(); }

 private:
  struct KeyEvent {
    Handler handler;
    bool enabled = false;
    bool running = false;
  };
  std::string NextKey();
  // Runs the handler of an armed function key; false for any other key.
  bool TakeEvent(const std::string& key);

  Terminal& terminal_;
  Printer& printer_;
  ConsoleSettings settings_;
  Screen screen_;
  std::array<KeyEvent, 10> keys_{};
  Handler keyWait_;
  bool locksSet_ = false;
};

}  // namespace kesta
