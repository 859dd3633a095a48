#include "console/curses_terminal.h"

#include <curses.h>
#include <fcntl.h>
#include <linux/kd.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "console/keys.h"
#include "console/speaker_tone.h"
#include "platform/process_start.h"
#include "record/item_text.h"

// Last: its capability names are macros.
#include <term.h>

namespace kesta {

namespace {

// How long the rest of a key may take to arrive, counted from when its start
// was first seen. A terminal sends a whole sequence at once, but a slow remote
// link may deliver it in pieces; nothing in the program uses a lone Esc, so
// waiting long for what follows an ESC costs nothing.
constexpr int kEscapeWaitMs = 300;
// Once a sequence has plainly begun (ESC [, ESC O, a string), its end; this
// also bounds how long a string that never ends can hold the keyboard.
constexpr int kSequenceWaitMs = 1000;

constexpr char kCtrlC = 3;

// The text of the request for a larger window, its lines cut to fit the
// window's width at word breaks.
std::vector<std::string> TooSmallRequest(int cols, int rows) {
  const std::string said[] = {
      "This window has " + std::to_string(cols) + " columns and " + std::to_string(rows) + " rows.",
      "Please make it at least " + std::to_string(Screen::kCols) + " columns by " +
          std::to_string(Screen::kRows) + " rows.",
      "Ctrl-C ends the program.",
  };
  std::vector<std::string> out;
  const size_t width = cols > 0 ? static_cast<size_t>(cols) : 1;
  for (const std::string& line : said) {
    std::string_view rest = line;
    while (rest.size() > width) {
      size_t cut = rest.rfind(' ', width);
      if (cut == std::string_view::npos || cut == 0) cut = width;
      out.emplace_back(rest.substr(0, cut));
      rest.remove_prefix(cut);
      while (!rest.empty() && rest[0] == ' ') rest.remove_prefix(1);
    }
    out.emplace_back(rest);
  }
  return out;
}

// TERM as it may be shown in a message: printable, and short.
std::string ShownTerm() {
  const char* term = std::getenv("TERM");
  if (term == nullptr || *term == '\0') return "TERM is not set";
  return "TERM=" + Printable(std::string_view(term).substr(0, 40));
}

bool Present(const char* capability) {
  // tigetstr's (char*)-1, "not a string capability", is told by its address.
  return capability != nullptr && reinterpret_cast<std::intptr_t>(capability) != -1 &&
         *capability != '\0';
}

// A capability sent outside a drawing goes out at once. Left in the standard
// output's buffer, it would reach the terminal only when the program ends,
// after curses has given the terminal back: the alternate screen taken again
// then would hide the shell's lines.
void SendNow(const char* capability) {
  tputs(capability, Screen::kRows, [](int c) { return std::putchar(c); });
  std::fflush(stdout);
}

// The screen is drawn by placing the cursor: a terminal that is not known, or
// whose description cannot place it (a dumb or hardcopy terminal), cannot
// show it. Checked before anything is sent to the terminal.
void RequireCursorAddressing() {
  int error = 0;
  bool usable = setupterm(nullptr, STDOUT_FILENO, &error) == OK;
  if (usable) {
    usable = Present(tigetstr("cup"));
    del_curterm(cur_term);
  }
  if (!usable) {
    throw std::runtime_error("this terminal cannot show the screen (" + ShownTerm() +
                             "); a terminal that can place the cursor is needed, such as"
                             " xterm or tmux");
  }
}

// The key each key sequence of the terminal description stands for. Keys the
// program has no use for are kept too (as a key without a character), so
// that their sequences are read whole.
std::vector<NamedSequence> NamedKeys() {
  struct Use {
    const char* capability;
    std::string key;
  };
  const Use uses[] = {
      {"kcuu1", key::kUp},     {"kcud1", key::kDown},    {"kcub1", key::kLeft},
      {"kcuf1", key::kRight},  {"khome", key::kHome},    {"kend", key::kEnd},
      {"kpp", key::kPageUp},   {"knp", key::kPageDown},  {"kich1", key::kInsert},
      {"kdch1", key::kDelete}, {"kbs", key::kBackspace}, {"kent", key::kEnter},
  };
  std::vector<NamedSequence> named;
  for (int i = 0; strnames[i] != nullptr; ++i) {
    std::string_view name = strnames[i];
    // Only keys; a mouse report is no key (and is never asked for).
    if (name.empty() || name[0] != 'k' || name == "kmous") continue;
    const char* bytes = tigetstr(strnames[i]);
    // Sequences, not single bytes: those have their fixed meaning.
    if (!Present(bytes) || bytes[0] != '\x1b' || bytes[1] == '\0') continue;
    std::string k = key::kOther;
    for (const Use& use : uses) {
      if (name == use.capability) k = use.key;
    }
    // kf1 to kf10, read from the name rather than matched against ten made
    // names for every key of the description.
    if (name.starts_with("kf") && name.size() > 2 && name.size() <= 4 &&
        name.find_first_not_of("0123456789", 2) == std::string_view::npos) {
      int n = 0;
      for (char c : name.substr(2)) n = n * 10 + (c - '0');
      if (n >= 1 && n <= 10) k = key::F(n);
    }
    named.push_back({bytes, k});
  }
  return named;
}

}  // namespace

CursesTerminal::CursesTerminal() {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    throw std::runtime_error("standard input and output must be a terminal");
  }
  RequireCursorAddressing();
  // Our own handlers go in first, so ncurses leaves SIGWINCH to us.
  signals_.emplace();
  // Nothing but its own end may end a program with the terminal raw.
  IgnoreBrokenPipes();
  if (newterm(nullptr, stdout, stdin) == nullptr) {
    throw std::runtime_error("cannot use this terminal (check TERM)");
  }
  raw();
  noecho();
  nonl();
  // Keys are read here, not by curses (see NextKey); keypad mode still makes
  // the terminal send the sequences its description names.
  keypad(stdscr, TRUE);
  meta(stdscr, TRUE);
  // A drawing is never cut short because keys are waiting.
  typeahead(-1);
  curs_set(1);
  named_ = NamedKeys();
  alternate_ = Present(tigetstr("smcup")) && Present(tigetstr("rmcup"));
  int mode;
  console_ = ioctl(STDOUT_FILENO, KDGETMODE, &mode) == 0;
}

CursesTerminal::~CursesTerminal() {
  if (!suspended_) GiveBack();
}

void CursesTerminal::GiveBack() {
  endwin();
  // Leaving the alternate screen takes the program's screen away with it. A
  // terminal without one (a VT100, the Linux console) would keep the last
  // menu standing under the shell's next lines: it is cleared instead, the
  // cursor at the top left.
  if (alternate_) return;
  const char* clear = tigetstr("clear");
  if (Present(clear)) SendNow(clear);
}

bool CursesTerminal::TooSmall() const { return LINES < Screen::kRows || COLS < Screen::kCols; }

void CursesTerminal::Render(const Screen& screen) {
  if (TooSmall()) {
    std::vector<std::string> request = TooSmallRequest(COLS, LINES);
    std::string text;
    for (const std::string& line : request) text += line + '\n';
    if (shown_ != text) {
      erase();
      int row = 0;
      for (const std::string& line : request) {
        if (row >= LINES) break;
        mvaddnstr(row++, 0, line.c_str(), COLS);
      }
      refresh();
      shown_ = std::move(text);
    }
    return;
  }
  std::string text = screen.Text();
  int row = screen.row(), col = screen.shownCol();
  if (text == shown_ && row == shownRow_ && col == shownCol_) return;
  if (shown_.size() != text.size()) erase();
  for (int r = 1; r <= Screen::kRows; ++r) {
    mvaddnstr(r - 1, 0, text.data() + static_cast<size_t>(r - 1) * (Screen::kCols + 1),
              Screen::kCols);
  }
  move(row - 1, col - 1);
  refresh();
  shown_ = std::move(text);
  shownRow_ = row;
  shownCol_ = col;
}

void CursesTerminal::HandleSignals(const Screen& screen) {
  TakeEndingSignal();
  // Stopped and continued: whoever had the terminal meanwhile (a shell) may
  // have set its own modes and written over the screen, and a resize then
  // went to them, not here.
  const bool continued = TakeContinued() && !suspended_;
  if (continued) TakeTerminalAgain();
  if (TakeResize() || continued) {
    struct winsize ws {};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0) {
      resizeterm(ws.ws_row, ws.ws_col);
    }
    clearok(curscr, TRUE);
    shown_.clear();
    Render(screen);
  }
}

void CursesTerminal::TakeTerminalAgain() {
  reset_prog_mode();
  const char* alternate = tigetstr("smcup");
  if (Present(alternate)) SendNow(alternate);
  keypad(stdscr, TRUE);
}

bool CursesTerminal::Wait(int ms, const Screen& screen) {
  struct pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {SignalFd(), POLLIN, 0}};
  int n = poll(fds, 2, ms);
  if (n < 0 && errno != EINTR) throw Terminated{SIGHUP};
  HandleSignals(screen);
  if (n > 0 && (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL))) {
    // The terminal went away: there is nobody left to answer.
    throw Terminated{SIGHUP};
  }
  return n > 0 && (fds[0].revents & POLLIN);
}

bool CursesTerminal::ReadInput(int ms, const Screen& screen) {
  using Clock = std::chrono::steady_clock;
  const auto end = Clock::now() + std::chrono::milliseconds(ms < 0 ? 0 : ms);
  for (;;) {
    int left = -1;
    if (ms >= 0) {
      left = static_cast<int>(
          std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count());
      if (left < 0) left = 0;
    }
    if (Wait(left, screen)) {
      char buf[256];
      ssize_t n = read(STDIN_FILENO, buf, sizeof buf);
      if (n > 0) {
        input_.append(buf, static_cast<size_t>(n));
        return true;
      }
      // The terminal went away: there is nobody left to answer.
      if (n == 0 || (errno != EINTR && errno != EAGAIN)) throw Terminated{SIGHUP};
    }
    if (left == 0) return false;
  }
}

std::string CursesTerminal::NextKey(const Screen& screen) {
  using Clock = std::chrono::steady_clock;
  // When the unfinished key at the front of the input was first seen.
  std::optional<Clock::time_point> begun;
  for (;;) {
    HandleSignals(screen);
    Render(screen);
    DecodedKey d = DecodeKey(input_, named_, false);
    if (d.kind == DecodedKey::kIncomplete) {
      // Nothing yet: wait for as long as it takes.
      if (input_.empty()) {
        ReadInput(-1, screen);
        continue;
      }
      // The start of a key: its rest within the wait (or already waiting to
      // be read once the wait is over), or not at all.
      if (!begun) begun = Clock::now();
      const auto end =
          *begun + std::chrono::milliseconds(d.begun ? kSequenceWaitMs : kEscapeWaitMs);
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
      if (ReadInput(left.count() > 0 ? static_cast<int>(left.count()) : 0, screen)) continue;
      d = DecodeKey(input_, named_, true);
    }
    begun.reset();
    input_.erase(0, d.length);
    if (d.kind != DecodedKey::kKey) continue;
    // Keys typed while the window is too small would act unseen; only the
    // one that ends the program is taken there.
    if (TooSmall()) {
      if (d.key == std::string(1, kCtrlC)) throw EndRequested{};
      continue;
    }
    return d.key;
  }
}

void CursesTerminal::Bell() { beep(); }

void CursesTerminal::Tone(double hertz, double seconds, const Screen& screen) {
  if (console_ && hertz > 0) {
    SpeakerTone sounding([](int divisor) { ioctl(STDOUT_FILENO, KIOCSOUND, divisor); }, hertz);
    Pause(seconds, screen);
    return;
  }
  beep();
  Pause(seconds, screen);
}

void CursesTerminal::Pause(double seconds, const Screen& screen) {
  Render(screen);
  using Clock = std::chrono::steady_clock;
  auto end = Clock::now() +
             std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  for (;;) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
    if (left <= 0) return;
    // Only the signal pipe: typed keys stay queued for the next key wait.
    struct pollfd fd = {SignalFd(), POLLIN, 0};
    poll(&fd, 1, static_cast<int>(left));
    HandleSignals(screen);
  }
}

void CursesTerminal::Suspend() {
  if (suspended_) return;
  GiveBack();
  suspended_ = true;
}

void CursesTerminal::Resume() {
  if (!suspended_) return;
  suspended_ = false;
  shown_.clear();
  refresh();
  keypad(stdscr, TRUE);  // the terminal sends the described sequences again
}

}  // namespace kesta
