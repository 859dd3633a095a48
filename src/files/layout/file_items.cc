#include "files/layout/file_items.h"

#include <algorithm>

#include "numbers/failure.h"
#include "numbers/forms.h"
#include "record/item_text.h"

namespace kesta {

namespace {

constexpr int kEnd = -1;
// Files written on the diskette systems may carry an end-of-file mark.
constexpr int kEndMark = 0x1a;

bool IsLineEnd(int c) { return c == '\r' || c == '\n'; }

void Keep(std::string& out, int c) { KeepItemChar(out, static_cast<char>(c)); }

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
  if (Peek() == kEnd) throw Failure{code::kInputPastEnd};
  std::string out;
  if (Peek() == '"') {
    Get();
    for (int c = Get(); c != kEnd && c != '"'; c = Get()) Keep(out, c);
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
  if (Peek() == kEnd) throw Failure{code::kInputPastEnd};
  std::string text;
  for (int c = Peek(); c != kEnd && c != ',' && c != ' ' && !IsLineEnd(c); c = Peek()) {
    Keep(text, Get());
  }
  SkipBlanks();
  TakeSeparator();
  try {
    return Single(ParseNumber(text));
  } catch (const Failure&) {
    // Beyond single precision (or even double): nothing that could be stored.
    return std::nullopt;
  }
}

}  // namespace kesta
