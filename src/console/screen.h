// The 25 x 80 text screen and its cursor: the truth of what the agent sees.
// Backends only show it.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace kesta {

class Screen {
 public:
  static constexpr int kRows = 25;
  static constexpr int kCols = 80;

  Screen() { Clear(); }

  // All rows blank, cursor at row 1, column 1.
  void Clear();
  // Rows and columns count from 1; positions outside the screen are clamped.
  void PlaceCursor(int row, int col);
  // Writes text at the cursor. Text running past column 80 continues at column 1
  // of the next row; past column 80 of row 25 the screen scrolls up one row.
  // A character written in column 80 leaves the cursor waiting to wrap, so a list
  // that ends exactly at column 80 of row 25 does not scroll.
  void Write(std::string_view text);
  // Moves the cursor to column 1 of the next row; on row 25 the screen scrolls.
  void LineEnd();
  // Puts back rows firstRow..lastRow and the cursor as they stand in `saved`:
  // what a box drawn over the screen covered, and where the screen waited.
  void Restore(const Screen& saved, int firstRow, int lastRow);

  int row() const { return row_; }
  // The column the next character goes to (81 while waiting to wrap).
  int col() const { return col_; }
  // Where the terminal cursor is shown.
  int shownCol() const { return col_ > kCols ? kCols : col_; }
  char At(int row, int col) const { return cells_[row - 1][col - 1]; }
  std::string Row(int row) const;
  // Text from (row, col), len characters (stops at the end of the row).
  std::string Slice(int row, int col, int len) const;
  // The whole screen as 25 lines of 80 characters joined by '\n'.
  std::string Text() const;
  // Counts every scroll since construction (tests use it to prove a screen never scrolled).
  int scrolls() const { return scrolls_; }
  // Counts cursor placements outside the 25 x 80 screen (clamped onto it).
  int misplaced() const { return misplaced_; }
  // Counts the times text ran on past column 80 into the next row (tests use
  // it to prove that nothing was written past column 80).
  int wraps() const { return wraps_; }

 private:
  void Scroll();
  void Put(char ch);

  std::array<std::array<char, kCols>, kRows> cells_{};
  int row_ = 1;
  int col_ = 1;
  int scrolls_ = 0;
  int misplaced_ = 0;
  int wraps_ = 0;
};

}  // namespace kesta
