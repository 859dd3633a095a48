#include "console/console.h"

#include <algorithm>

#include "console/keys.h"
#include "numbers/formats.h"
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

namespace {

// The echo of a line being read. It keeps to the entry's row, from the entry
// point to column 80: the end of the text that fits the room. Cells an
// earlier, longer echo used are blanked, and with the first character the
// old value's. The cursor ends after the text.
class LineEcho {
 public:
  // The entry begins at the cursor. A prompt that filled its row begins it on
  // the next one (on row 25 there is no room left to show it, but the keys
  // are still taken).
  LineEcho(Screen& screen, Cells old) : screen_(screen), row_(screen.row()), col_(screen.col()) {
    if (col_ > Screen::kCols && row_ < Screen::kRows) {
      ++row_;
      col_ = 1;
    }
    room_ = static_cast<size_t>(Screen::kCols + 1 - col_);
    old_.first = std::max(old.first, 1);
    old_.last = std::min(old.last, Screen::kCols);
  }

  void Show(const std::string& text) {
    if (room_ == 0) return;
    if (old_.last >= old_.first) {
      screen_.PlaceCursor(row_, old_.first);
      screen_.Write(std::string(static_cast<size_t>(old_.last - old_.first + 1), ' '));
      old_ = {};
    }
    const size_t n = std::min(text.size(), room_);
    screen_.PlaceCursor(row_, col_);
    screen_.Write(std::string_view(text).substr(text.size() - n));
    if (shown_ > n) {
      screen_.Write(std::string(shown_ - n, ' '));
      screen_.PlaceCursor(row_, col_ + static_cast<int>(n));
    }
    shown_ = n;
  }

  // Back from an event that resumed the entry: the typed text is shown again
  // and the cursor put back, whatever the handler did to the screen.
  void Restore(const std::string& text) {
    if (!text.empty()) {
      Show(text);
    } else if (room_ > 0) {
      screen_.PlaceCursor(row_, col_);
    }
  }

 private:
  Screen& screen_;
  int row_;
  int col_;
  size_t room_ = 0;
  size_t shown_ = 0;  // the cells of the row the echo shows now
  Cells old_;
};

}  // namespace

std::string Console::ReadLine(std::string_view prompt, bool lineEnd, Cells old) {
  screen_.Write(prompt);
  LineEcho echo(screen_, old);
  std::string text;
  for (;;) {
    std::string k = NextKey();
    if (TakeEvent(k)) {
      echo.Restore(text);
      continue;
    }
    if (k == key::kEnter) break;
    if (k == key::kBackspace) {
      if (!text.empty()) {
        text.pop_back();
        echo.Show(text);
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
    echo.Show(text);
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
