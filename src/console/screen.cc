#include "console/screen.h"

#include <algorithm>

namespace kesta {

void Screen::Clear() {
  for (auto& r : cells_) r.fill(' ');
  row_ = 1;
  col_ = 1;
}

void Screen::PlaceCursor(int row, int col) {
  if (row < 1 || row > kRows || col < 1 || col > kCols) ++misplaced_;
  row_ = std::clamp(row, 1, kRows);
  col_ = std::clamp(col, 1, kCols);
}

void Screen::Scroll() {
  std::move(cells_.begin() + 1, cells_.end(), cells_.begin());
  cells_.back().fill(' ');
  ++scrolls_;
}

void Screen::Put(char ch) {
  if (col_ > kCols) {
    ++wraps_;
    col_ = 1;
    if (row_ == kRows) {
      Scroll();
    } else {
      ++row_;
    }
  }
  // Control characters never reach the grid; they would corrupt what a
  // backend draws.
  unsigned char u = static_cast<unsigned char>(ch);
  cells_[row_ - 1][col_ - 1] = (u < 32 || u == 127) ? ' ' : ch;
  ++col_;
}

void Screen::Write(std::string_view text) {
  for (char ch : text) Put(ch);
}

void Screen::LineEnd() {
  col_ = 1;
  if (row_ == kRows) {
    Scroll();
  } else {
    ++row_;
  }
}

void Screen::Restore(const Screen& saved, int firstRow, int lastRow) {
  for (int r = std::max(firstRow, 1); r <= std::min(lastRow, kRows); ++r) {
    cells_[r - 1] = saved.cells_[r - 1];
  }
  row_ = saved.row_;
  col_ = saved.col_;
}

std::string Screen::Row(int row) const {
  const auto& r = cells_[std::clamp(row, 1, kRows) - 1];
  return std::string(r.begin(), r.end());
}

std::string Screen::Slice(int row, int col, int len) const {
  std::string r = Row(row);
  if (col < 1 || col > kCols || len <= 0) return "";
  return r.substr(col - 1, len);
}

std::string Screen::Text() const {
  std::string out;
  out.reserve(static_cast<size_t>(kRows) * (kCols + 1));
  for (int r = 1; r <= kRows; ++r) {
    out += Row(r);
    if (r < kRows) out += '\n';
  }
  return out;
}

}  // namespace kesta
