// The layout of the client data file: 34 lines of 410 items in a fixed order,
// the one table that the save writes from and the retrieve reads into. Files
// written by earlier runs must stay readable, so nothing here may move.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "record/item_text.h"
#include "record/record_items.h"

namespace kesta {

struct FileLine {
  std::span<const ItemId> items;
  // 1 to 4 for the lines written in a column loop: their spreadsheet rows
  // stand for that column's element. 0 for the other lines.
  int column = 0;
};

inline constexpr std::size_t kClientFileLines = 34;
inline constexpr std::size_t kClientFileItems = 410;
// No client file is larger: each of its items at the longest the reader
// keeps, between quotation marks and followed by a CR LF.
inline constexpr std::uint64_t kLargestClientFile = kClientFileItems * (kMaxItemText + 4);

extern const std::array<FileLine, kClientFileLines> kClientFileLayout;

// Index of the line before which the save takes the date into LastSaveDate
// (line 9: the column lines go out before it).
inline constexpr std::size_t kSaveDateLine = 8;
// Index of the line before which the retrieve fills the four values that
// stand in every column (line 34).
inline constexpr std::size_t kColumnValuesLine = 33;

}  // namespace kesta
