#include "console/curses_terminal.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <curses.h>
#include <linux/kd.h>

#include "console/keys.h"

namespace kesta {

namespace {

// Signals reach the key wait through a pipe: the wait blocks in poll() on the
// keyboard and this pipe, so it never spins and never misses a signal.
int g_pipe[2] = {-1, -1};
volatile sig_atomic_t g_terminate = 0;
volatile sig_atomic_t g_resized = 0;

void OnSignal(int sig) {
  if (sig == SIGWINCH) {
    g_resized = 1;
  } else {
    g_terminate = sig;
  }
  int saved = errno;
  if (g_pipe[1] >= 0) {
    char b = 1;
    [[maybe_unused]] ssize_t n = write(g_pipe[1], &b, 1);
  }
  errno = saved;
}

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGWINCH};
struct sigaction g_old[sizeof(kSignals) / sizeof(kSignals[0])];

const char kTooSmall[] = "Please make this window at least 80 columns by 25 rows.";

std::string MapKey(int ch) {
  switch (ch) {
    case '\r':
    case '\n':
    case KEY_ENTER:
      return key::kEnter;
    case 8:
    case 127:
    case KEY_BACKSPACE:
      return key::kBackspace;
    case KEY_UP:
      return key::kUp;
    case KEY_DOWN:
      return key::kDown;
    case KEY_LEFT:
      return key::kLeft;
    case KEY_RIGHT:
      return key::kRight;
    case KEY_HOME:
      return key::kHome;
    case KEY_END:
      return key::kEnd;
    case KEY_PPAGE:
      return key::kPageUp;
    case KEY_NPAGE:
      return key::kPageDown;
    case KEY_IC:
      return key::kInsert;
    case KEY_DC:
      return key::kDelete;
    default:
      break;
  }
  if (ch >= KEY_F(1) && ch <= KEY_F(10)) return key::F(ch - KEY_F(0));
  if (ch >= 0 && ch < 256) return std::string(1, static_cast<char>(ch));
  return key::kOther;
}

}  // namespace

CursesTerminal::CursesTerminal() {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    throw std::runtime_error("standard input and output must be a terminal");
  }
  if (pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
    throw std::runtime_error("cannot create the signal pipe");
  }
  // Our own handlers go in first, so ncurses leaves SIGWINCH to us.
  for (size_t i = 0; i < std::size(kSignals); ++i) {
    struct sigaction sa {};
    sa.sa_handler = OnSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = 0;
    sigaction(kSignals[i], &sa, &g_old[i]);
  }
  signal(SIGPIPE, SIG_IGN);
  ESCDELAY = 25;
  if (newterm(nullptr, stdout, stdin) == nullptr) {
    throw std::runtime_error("cannot use this terminal (check TERM)");
  }
  raw();
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  intrflush(stdscr, FALSE);
  meta(stdscr, TRUE);
  nodelay(stdscr, TRUE);
  curs_set(1);
  int mode;
  console_ = ioctl(STDOUT_FILENO, KDGETMODE, &mode) == 0;
}

CursesTerminal::~CursesTerminal() {
  if (!suspended_) endwin();
  for (size_t i = 0; i < std::size(kSignals); ++i) sigaction(kSignals[i], &g_old[i], nullptr);
  close(g_pipe[0]);
  close(g_pipe[1]);
  g_pipe[0] = g_pipe[1] = -1;
}

bool CursesTerminal::TooSmall() const { return LINES < Screen::kRows || COLS < Screen::kCols; }

void CursesTerminal::Render(const Screen& screen) {
  if (TooSmall()) {
    if (shown_ != kTooSmall) {
      erase();
      mvaddnstr(0, 0, kTooSmall, COLS);
      refresh();
      shown_ = kTooSmall;
    }
    return;
  }
  std::string text = screen.Text();
  int row = screen.row(), col = screen.shownCol();
  if (text == shown_ && row == shownRow_ && col == shownCol_) return;
  if (shown_.size() != text.size()) erase();
  for (int r = 1; r <= Screen::kRows; ++r) {
    mvaddnstr(r - 1, 0, text.data() + (r - 1) * (Screen::kCols + 1), Screen::kCols);
  }
  move(row - 1, col - 1);
  refresh();
  shown_ = std::move(text);
  shownRow_ = row;
  shownCol_ = col;
}

void CursesTerminal::HandleSignals(const Screen& screen) {
  TakeEndingSignal();
  if (g_resized != 0) {
    g_resized = 0;
    struct winsize ws {};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0) {
      resizeterm(ws.ws_row, ws.ws_col);
    }
    clearok(curscr, TRUE);
    shown_.clear();
    Render(screen);
  }
}

bool CursesTerminal::Wait(int ms, const Screen& screen) {
  struct pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {g_pipe[0], POLLIN, 0}};
  int n = poll(fds, 2, ms);
  if (n < 0 && errno != EINTR) throw Terminated{SIGHUP};
  HandleSignals(screen);
  if (n > 0 && (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL))) {
    // The terminal went away: there is nobody left to answer.
    throw Terminated{SIGHUP};
  }
  return n > 0 && (fds[0].revents & POLLIN);
}

std::string CursesTerminal::NextKey(const Screen& screen) {
  for (;;) {
    HandleSignals(screen);
    Render(screen);
    int ch = getch();
    if (ch == KEY_RESIZE) {
      shown_.clear();
      continue;
    }
    if (ch != ERR) {
      // Keys typed while the window is too small would act unseen.
      if (TooSmall()) continue;
      return MapKey(ch);
    }
    Wait(-1, screen);
  }
}

void CursesTerminal::Bell() { beep(); }

void CursesTerminal::Tone(double hertz, double seconds, const Screen& screen) {
  if (console_ && hertz > 0) {
    ioctl(STDOUT_FILENO, KIOCSOUND, static_cast<int>(1193180 / hertz));
    Pause(seconds, screen);
    ioctl(STDOUT_FILENO, KIOCSOUND, 0);
    return;
  }
  beep();
  Pause(seconds, screen);
}

void CursesTerminal::Pause(double seconds, const Screen& screen) {
  Render(screen);
  using Clock = std::chrono::steady_clock;
  auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                std::chrono::duration<double>(seconds));
  for (;;) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
    if (left <= 0) return;
    // Only the signal pipe: typed keys stay queued for the next key wait.
    struct pollfd fd = {g_pipe[0], POLLIN, 0};
    poll(&fd, 1, static_cast<int>(left));
    HandleSignals(screen);
  }
}

void CursesTerminal::Suspend() {
  if (suspended_) return;
  endwin();
  suspended_ = true;
}

void CursesTerminal::Resume() {
  if (!suspended_) return;
  suspended_ = false;
  shown_.clear();
  refresh();
}

int SignalFd() { return g_pipe[0]; }

void TakeEndingSignal() {
  if (g_pipe[0] < 0) return;
  char buf[64];
  while (read(g_pipe[0], buf, sizeof buf) > 0) {
  }
  if (g_terminate != 0) {
    int sig = g_terminate;
    g_terminate = 0;
    throw Terminated{sig};
  }
}

}  // namespace kesta
