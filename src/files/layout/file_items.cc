#include "files/layout/file_items.h"

#include <algorithm>
#include <array>

#include "numbers/failure.h"
#include "numbers/formats.h"
#include "record/item_text.h"

namespace kesta {

namespace {

constexpr int kEnd = -1;
// Files written on the diskette systems may carry an end-of-file mark.
constexpr int kEndMark = 0x1a;

bool IsLineEnd(int c) { return c == '\r' || c == '\n'; }

// The bytes that end a number item where it stands in the buffer (an
// end-of-file mark too, which the item's own reading then takes).
constexpr std::array<bool, 256> kEndsNumber = [] {
  std::array<bool, 256> ends{};
  for (int c : {int{','}, int{' '}, int{'\r'}, int{'\n'}, kEndMark}) ends[c] = true;
  return ends;
}();

void Keep(std::string& out, int c) { KeepItemChar(out, static_cast<char>(c)); }

// A number item's value as it is stored: nothing when it is beyond single
// precision (or even double), which no item can hold.
std::optional<float> Stored(std::string_view text) {
  try {
    return Single(ParseNumber(text));
  } catch (const Failure&) {
    return std::nullopt;
  }
}

}  // namespace

std::string FileNumber(float value) {
  std::string text = ExactNumberText(value);
  if (!text.empty() && text.front() == ' ') text.erase(0, 1);
  return text;
}

std::string FileText(const std::string& text) {
  std::string out;
  out.reserve(text.size() + 2);
  out += '"';
  for (char c : text) {
    out += c == '"' ? '\'' : IsPrintableChar(c) ? c : '?';
  }
  out += '"';
  return out;
}

int ItemReader::Peek() {
  if (at_ == size_ && !ended_) {
    size_ =
        left_ == 0 ? 0 : in_.Read(buffer_.data(), std::min<std::uint64_t>(buffer_.size(), left_));
    left_ -= size_;
    at_ = 0;
    if (size_ == 0) ended_ = true;
  }
  if (at_ == size_) return kEnd;
  int c = static_cast<unsigned char>(buffer_[at_]);
  if (c == kEndMark) {
    ended_ = true;
    at_ = size_ = 0;
    return kEnd;
  }
  return c;
}

int ItemReader::Get() {
  int c = Peek();
  if (c != kEnd) ++at_;
  return c;
}

void ItemReader::SkipBlanks() {
  while (Peek() == ' ') Get();
}

void ItemReader::TakeSeparator() {
  int c = Peek();
  if (c == ',' || c == '\n') {
    Get();
  } else if (c == '\r') {
    Get();
    if (Peek() == '\n') Get();
  }
}

std::string ItemReader::Text() {
  SkipBlanks();
  if (Peek() == kEnd) throw Failure{FailureCode::kInputPastEnd};
  std::string out;
  if (Peek() == '"') {
    Get();
    // A text whose closing quotation mark is among the bytes at hand is taken
    // from where it stands.
    const char* first = buffer_.data() + at_;
    const char* last = buffer_.data() + size_;
    const char* close = first;
    while (close != last && *close != '"' && *close != kEndMark) ++close;
    if (close != last && *close == '"') {
      const std::size_t n = std::min<std::size_t>(close - first, kMaxItem);
      out.resize(n);
      for (std::size_t i = 0; i < n; ++i) out[i] = IsPrintableChar(first[i]) ? first[i] : '?';
      at_ += static_cast<std::size_t>(close - first) + 1;
    } else {
      for (int c = Get(); c != kEnd && c != '"'; c = Get()) Keep(out, c);
    }
    for (int c = Peek(); c != kEnd && c != ',' && !IsLineEnd(c); c = Peek()) Get();
  } else {
    for (int c = Peek(); c != kEnd && c != ',' && !IsLineEnd(c); c = Peek()) Keep(out, Get());
  }
  TakeSeparator();
  return out;
}

bool ItemReader::AtEnd() {
  for (int c = Peek(); c == ' ' || IsLineEnd(c); c = Peek()) Get();
  return Peek() == kEnd;
}

std::optional<float> ItemReader::Number() {
  SkipBlanks();
  if (Peek() == kEnd) throw Failure{FailureCode::kInputPastEnd};
  // An item that ends within the bytes at hand is read where it stands: its
  // characters are those the rule would keep, as long as it holds no
  // end-of-file mark and is no longer than an item is kept. (A character that
  // is not printable ends the number as its "?" would.)
  const char* first = buffer_.data() + at_;
  const char* last = buffer_.data() + size_;
  const char* end = first;
  while (end != last && !kEndsNumber[static_cast<unsigned char>(*end)]) ++end;
  if (end != last && *end != kEndMark && static_cast<std::size_t>(end - first) <= kMaxItem) {
    // Read before the reader moves on: the bytes after it may replace these.
    const std::optional<float> value = Stored(std::string_view(first, end - first));
    at_ += static_cast<std::size_t>(end - first);
    if (*end == ',') {
      ++at_;  // the comma that ends it, as the separator is taken below
    } else {
      SkipBlanks();
      TakeSeparator();
    }
    return value;
  }
  std::string text;
  for (int c = Peek(); c != kEnd && c != ',' && c != ' ' && !IsLineEnd(c); c = Peek()) {
    Keep(text, Get());
  }
  SkipBlanks();
  TakeSeparator();
  return Stored(text);
}

}  // namespace kesta
