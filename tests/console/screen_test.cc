#include "console/screen.h"

#include <gtest/gtest.h>

namespace kesta {
namespace {

TEST(Screen, WrapsPastColumn80AndScrollsOnlyPastRow25) {
  struct Case {
    const char* name;
    int row, col;
    int length;    // characters written
    bool lineEnd;  // followed by a line end
    int scrolls;
    int endRow, endCol;
    int wraps;  // times the text ran on past column 80
  } cases[] = {
      {"fits the row", 3, 1, 80, false, 0, 3, 81, 0},
      {"wraps to the next row", 3, 75, 10, false, 0, 4, 5, 1},
      {"wraps over two rows", 3, 75, 90, false, 0, 5, 5, 2},
      {"row 25 ending at column 80", 25, 1, 80, false, 0, 25, 81, 0},
      {"row 25 running past 80", 25, 1, 81, false, 1, 25, 2, 1},
      {"line end on row 25", 25, 1, 5, true, 1, 25, 1, 0},
      {"line end after a full row waits no extra row", 10, 1, 80, true, 0, 11, 1, 0},
      {"line end on row 24", 24, 10, 3, true, 0, 25, 1, 0},
  };
  for (const Case& c : cases) {
    Screen s;
    s.PlaceCursor(c.row, c.col);
    s.Write(std::string(c.length, 'x'));
    if (c.lineEnd) s.LineEnd();
    EXPECT_EQ(s.scrolls(), c.scrolls) << c.name;
    EXPECT_EQ(s.row(), c.endRow) << c.name;
    EXPECT_EQ(s.col(), c.endCol) << c.name;
    EXPECT_EQ(s.wraps(), c.wraps) << c.name;
  }
}

TEST(Screen, ScrollMovesEveryRowUp) {
  Screen s;
  s.PlaceCursor(2, 1);
  s.Write("SECOND");
  s.PlaceCursor(25, 1);
  s.Write("LAST");
  s.LineEnd();
  EXPECT_EQ(s.Row(1).substr(0, 6), "SECOND");
  EXPECT_EQ(s.Row(24).substr(0, 4), "LAST");
  EXPECT_EQ(s.Row(25), std::string(80, ' '));
}

TEST(Screen, ClearAndControlCharacters) {
  Screen s;
  s.PlaceCursor(5, 5);
  s.Write("A\aB");
  EXPECT_EQ(s.Slice(5, 5, 3), "A B");
  s.Clear();
  EXPECT_EQ(s.Row(5), std::string(80, ' '));
  EXPECT_EQ(s.row(), 1);
  EXPECT_EQ(s.col(), 1);
}

}  // namespace
}  // namespace kesta
