#include "console/console.h"

#include "console/keys.h"

namespace kesta {

void Console::Write(std::string_view text, bool lineEnd) {
  screen_.Write(text);
  if (lineEnd) screen_.LineEnd();
}

void Console::WriteAt(int row, int col, std::string_view text, bool lineEnd) {
  screen_.PlaceCursor(row, col);
  Write(text, lineEnd);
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
  std::string k = terminal_.NextKey(screen_);
  if (locksSet_ && settings_.caps && k.size() == 1) {
    char c = k[0];
    if (c >= 'a' && c <= 'z') {
      k[0] = static_cast<char>(c - 'a' + 'A');
    } else if (c >= 'A' && c <= 'Z') {
      k[0] = static_cast<char>(c - 'A' + 'a');
    }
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

void Console::PlaceIndex(int index) {
  screen_.PlaceCursor(index / Screen::kCols + 1, index % Screen::kCols + 1);
}

std::string Console::ReadLine(std::string_view prompt, bool lineEnd) {
  screen_.Write(prompt);
  const int kCells = Screen::kRows * Screen::kCols;
  const int start = (screen_.row() - 1) * Screen::kCols + (screen_.col() - 1);
  std::string text;
  for (;;) {
    std::string k = NextKey();
    if (TakeEvent(k)) {
      // Back from an event that resumed the entry: show the typed text again
      // where it stands, since the calculator box may have covered it.
      if (start < kCells) {
        PlaceIndex(start);
        screen_.Write(text);
      }
      continue;
    }
    if (k == key::kEnter) break;
    if (k == key::kBackspace) {
      if (!text.empty()) {
        text.pop_back();
        int at = start + static_cast<int>(text.size());
        PlaceIndex(at);
        screen_.Write(" ");
        PlaceIndex(at);
      }
      continue;
    }
    if (k.size() != 1) continue;
    unsigned char c = static_cast<unsigned char>(k[0]);
    if (c < 32 || c > 126) continue;
    if (static_cast<int>(text.size()) >= kMaxLine) continue;
    if (start + static_cast<int>(text.size()) + 1 > kCells) continue;
    text += k;
    screen_.Write(k);
  }
  if (lineEnd) screen_.LineEnd();
  return text;
}

std::string Console::AskQuestion(std::string_view prompt, bool lineEnd) {
  std::string p(prompt);
  p += "? ";
  std::string a = ReadLine(p, lineEnd);
  size_t b = a.find_first_not_of(' ');
  if (b == std::string::npos) return "";
  size_t e = a.find_last_not_of(' ');
  return a.substr(b, e - b + 1);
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
