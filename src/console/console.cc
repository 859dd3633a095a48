#include "console/console.h"

#include <algorithm>

#include "console/keys.h"
#include "numbers/forms.h"
#include "record/item_text.h"

namespace kesta {

void Console::Write(std::string_view text, bool lineEnd) {
  screen_.Write(text);
  if (lineEnd) screen_.LineEnd();
}

void Console::WriteAt(int row, int col, std::string_view text, bool lineEnd) {
  screen_.PlaceCursor(row, col);
  Write(text, lineEnd);
}

void Console::WriteWithinRow(int row, int col, std::string_view text, bool lineEnd) {
  const size_t room = static_cast<size_t>(std::max(0, Screen::kCols + 1 - col));
  WriteAt(row, col, text.substr(0, room), lineEnd);
}

void Console::Print(std::string_view text, bool lineEnd) {
  if (lineEnd) {
    std::string line(text);
    line += '\n';
    printer_.Write(line);
  } else {
    printer_.Write(text);
  }
}

std::string Console::NextKey() {
  // Whatever the screen printed before the user is waited for was its
  // printing: the next screen's starts afresh.
  printer_.NextScreen();
  std::string k = terminal_.NextKey(screen_);
  if (!locksSet_ || k.size() != 1) return k;
  char& c = k[0];
  const bool lower = c >= 'a' && c <= 'z';
  const bool upper = c >= 'A' && c <= 'Z';
  const int shift = 'a' - 'A';
  switch (settings_.caps) {
    case CapsLock::kUpper:
      if (lower) c = static_cast<char>(c - shift);
      break;
    case CapsLock::kShift:
      if (lower) c = static_cast<char>(c - shift);
      if (upper) c = static_cast<char>(c + shift);
      break;
    case CapsLock::kOff:
      break;
  }
  return k;
}

bool Console::TakeEvent(const std::string& k) {
  int n = key::FunctionNumber(k);
  if (n == 0) return false;
  KeyEvent& e = keys_[n - 1];
  if (!e.enabled || !e.handler || e.running) return false;
  // The handler may throw to abandon the screen; the running mark must not
  // outlive it either way.
  struct Running {
    KeyEvent& e;
    explicit Running(KeyEvent& ev) : e(ev) { e.running = true; }
    ~Running() { e.running = false; }
  } running(e);
  Handler h = e.handler;  // the handler may rebind its own key
  h();
  return true;
}

std::string Console::PollKey() {
  if (keyWait_) {
    // The screen is shown first: the work of the wait does not hold it up.
    terminal_.Show(screen_);
    keyWait_();
  }
  std::string k = NextKey();
  if (TakeEvent(k)) return "";
  return k;
}

std::string Console::WaitKey() {
  for (;;) {
    std::string k = PollKey();
    if (!k.empty()) return k;
  }
}

std::string Console::ReadLine(std::string_view prompt, bool lineEnd, Cells old) {
  screen_.Write(prompt);
  int row = screen_.row();
  int col = screen_.col();
  // A prompt that filled its row: the entry begins on the next one (on row
  // 25 there is no room left to show it, but the keys are still taken).
  if (col > Screen::kCols && row < Screen::kRows) {
    ++row;
    col = 1;
  }
  const size_t room = static_cast<size_t>(Screen::kCols + 1 - col);
  // The cells of the row the echo shows now.
  size_t shown = 0;
  old.first = std::max(old.first, 1);
  old.last = std::min(old.last, Screen::kCols);
  std::string text;
  // The end of the text that fits the room; cells an earlier, longer echo
  // used are blanked, and with the first character the old value's. The
  // cursor ends after the text.
  auto echo = [&] {
    if (room == 0) return;
    if (old.last >= old.first) {
      screen_.PlaceCursor(row, old.first);
      screen_.Write(std::string(static_cast<size_t>(old.last - old.first + 1), ' '));
      old = {};
    }
    const size_t n = std::min(text.size(), room);
    screen_.PlaceCursor(row, col);
    screen_.Write(std::string_view(text).substr(text.size() - n));
    if (shown > n) {
      screen_.Write(std::string(shown - n, ' '));
      screen_.PlaceCursor(row, col + static_cast<int>(n));
    }
    shown = n;
  };
  for (;;) {
    std::string k = NextKey();
    if (TakeEvent(k)) {
      // Back from an event that resumed the entry: show the typed text again
      // and put the cursor back, whatever the handler did to the screen.
      if (!text.empty()) {
        echo();
      } else if (room > 0) {
        screen_.PlaceCursor(row, col);
      }
      continue;
    }
    if (k == key::kEnter) break;
    if (k == key::kBackspace) {
      if (!text.empty()) {
        text.pop_back();
        echo();
      }
      continue;
    }
    // Arrows and the other keys without a character mean nothing here.
    if (k.size() == 2 && k[0] == '\0') continue;
    if (k.size() != 1 || !IsPrintableChar(k[0]) || static_cast<int>(text.size()) >= kMaxLine) {
      Bell();
      continue;
    }
    text += k;
    echo();
  }
  if (lineEnd) screen_.LineEnd();
  return text;
}

std::string Console::AskQuestion(std::string_view prompt, bool lineEnd) {
  std::string p(prompt);
  p += "? ";
  return std::string(WithoutBlanks(ReadLine(p, lineEnd)));
}

void Console::Bell() {
  if (settings_.sound) terminal_.Bell();
}

void Console::Tone(double hertz, double ticks) {
  double seconds = ticks / 18.2;
  if (seconds <= 0) return;
  if (settings_.sound && hertz < 20000) {
    terminal_.Tone(hertz, seconds, screen_);
  } else {
    terminal_.Pause(seconds, screen_);
  }
}

void Console::Pause(double seconds) {
  if (seconds > 0) terminal_.Pause(seconds, screen_);
}

}  // namespace kesta
