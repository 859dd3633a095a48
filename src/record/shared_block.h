// The shared block: the items that travel to and from the sibling programs, in
// a fixed order (7 single items, 80 spreadsheet rows, 107 single items), and
// its block file, written by the program that hands over and read by the one
// that starts.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "record/record_items.h"

namespace kesta {

inline constexpr size_t kBlockHeadItems = 7;
inline constexpr size_t kBlockRows = 80;
inline constexpr size_t kBlockTailItems = 107;
inline constexpr size_t kBlockItems = kBlockHeadItems + kBlockRows + kBlockTailItems;

// The block is the record's list in its order, the file-only items after it
// left out; its three parts follow one another.
inline constexpr std::span<const RecordItem, kBlockItems> kBlock{kRecordItems.data(), kBlockItems};
inline constexpr std::span<const RecordItem, kBlockHeadItems> kBlockHead =
    kBlock.first<kBlockHeadItems>();
inline constexpr std::span<const RecordItem, kBlockRows> kBlockRowItems =
    kBlock.subspan<kBlockHeadItems, kBlockRows>();
inline constexpr std::span<const RecordItem, kBlockTailItems> kBlockTail =
    kBlock.last<kBlockTailItems>();

// Block file text: line 1 the head items, lines 2 to 81 the rows (elements 0 to
// 4), line 82 the tail items; texts quoted (a quotation mark inside a text is
// doubled), items separated by commas, lines ending in CR LF, numbers with nine
// significant digits so that every single-precision value comes back exactly.
std::string WriteBlock(const Record& record);

// Reads a block file text completely or not at all: any damage (a missing or
// extra item, a bad number, an unterminated text) gives an error message and
// no data. Its texts come in as a client file's do (record/item_text.h): at
// most 255 characters, a character that is not printable as "?".
struct BlockRead {
  std::optional<Record> record;
  std::string error;
};
BlockRead ReadBlock(std::string_view text);

}  // namespace kesta
