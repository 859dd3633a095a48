// The yardstick for start-up time and memory: the least an ncurses program can
// do — take the terminal, draw one line, wait for a key.
#include <curses.h>

int main() {
  initscr();
  raw();
  noecho();
  mvaddstr(0, 0, "MINIMAL READY");
  refresh();
  getch();
  endwin();
  return 0;
}
