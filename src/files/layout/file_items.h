// The items of a client data file: how one is written and how one is read
// back, from files of this system and from files written elsewhere.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/platform.h"
#include "record/item_text.h"

namespace kesta {

// A number as written: the stored text form at the full precision of a single
// without its leading blank ("0", "-3", "1234.5", ".25", "1E+08",
// "123456.78"), so a retrieve gives back every amount exactly.
std::string FileNumber(float value);
// A text as written, between double quotation marks. A quotation mark inside
// would end the text early when read back and shift every later item, so it
// is written as an apostrophe; a character that is not printable (which would
// break the line) as a question mark.
std::string FileText(const std::string& text);

// Reads items in order, whatever the line ends: a line end (CR LF, LF or a
// lone CR) separates items like a comma, and blanks before an item are
// skipped. Reading an item when the file holds no more raises failure 62.
class ItemReader {
 public:
  // Characters of one item past this many are read over and dropped.
  static constexpr std::size_t kMaxItem = kMaxItemText;

  // Bytes past `limit` are not read: the file ends there for the reader.
  explicit ItemReader(InFile& in, std::uint64_t limit = UINT64_MAX) : in_(in), left_(limit) {}

  // A text starting with a quotation mark runs to the next one (anything up to
  // the next comma or line end after it is skipped); any other runs to the
  // next comma or line end. Its characters follow the rule for texts from
  // outside (record/item_text.h): at most 255, none that is not printable.
  std::string Text();
  // A number ends at the first comma, blank or line end after its first
  // character (blanks after it, and the comma or line end that follows them,
  // go with it) and is converted as an entry is. Empty when the value cannot
  // be held in single precision: the item it was meant for keeps its value.
  std::optional<float> Number();
  // Whether nothing but blanks and line ends is left (an end-of-file mark
  // ends the file too); reads over them.
  bool AtEnd();

 private:
  int Peek();
  int Get();
  void SkipBlanks();
  // Takes a comma or a line end if one is next.
  void TakeSeparator();

  InFile& in_;
  std::uint64_t left_;
  std::array<char, 4096> buffer_{};
  std::size_t at_ = 0;
  std::size_t size_ = 0;
  bool ended_ = false;
};

}  // namespace kesta
