#include "record/shared_block.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <type_traits>
#include <utility>
#include <vector>

#include "record/item_text.h"

namespace kesta {

namespace {

// The block's head and tail are lines of single items and each row a line of
// its own: an item of the other kind in a part would be written as something
// it is not.
template <class Kind>
constexpr bool kIsSingle = std::is_same_v<Kind, float> || std::is_same_v<Kind, std::string>;
#define KESTA_SINGLE_ITEM(kind, name) \
  static_assert(kIsSingle<kind>, #name " is a row among the block's single items");
#define KESTA_ROW_ITEM(kind, name) \
  static_assert(!kIsSingle<kind>, #name " is a single item among the block's rows");
// A sum of ones, one an item: "+1" cannot stand in parentheses.
#define KESTA_COUNT_ITEM(kind, name) +1  // NOLINT(bugprone-macro-parentheses)
KESTA_BLOCK_HEAD_ITEMS(KESTA_SINGLE_ITEM)
KESTA_BLOCK_ROW_ITEMS(KESTA_ROW_ITEM)
KESTA_BLOCK_TAIL_ITEMS(KESTA_SINGLE_ITEM)
static_assert(0 KESTA_BLOCK_HEAD_ITEMS(KESTA_COUNT_ITEM) == kBlockHeadItems);
static_assert(0 KESTA_BLOCK_ROW_ITEMS(KESTA_COUNT_ITEM) == kBlockRows);
static_assert(0 KESTA_BLOCK_TAIL_ITEMS(KESTA_COUNT_ITEM) == kBlockTailItems);
#undef KESTA_SINGLE_ITEM
#undef KESTA_ROW_ITEM
#undef KESTA_COUNT_ITEM

void Put(std::string& out, float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
  out += buf;
}

void Put(std::string& out, const std::string& s) {
  out += '"';
  for (char c : s) {
    if (c == '"') out += '"';
    // A line end inside a text would break the line structure of the block.
    out += (c == '\r' || c == '\n') ? ' ' : c;
  }
  out += '"';
}

void PutValue(std::string& out, const Record& r, const RecordItem& item, int element) {
  VisitValue(r, item.ref, element, [&](const auto& v) { Put(out, v); });
}

void PutSingles(std::string& out, const Record& r, std::span<const RecordItem> items) {
  bool first = true;
  for (const RecordItem& item : items) {
    if (!first) out += ',';
    first = false;
    PutValue(out, r, item, 0);
  }
  out += "\r\n";
}

// One line split into items; texts keep a mark so kinds can be checked.
struct Field {
  bool quoted = false;
  std::string text;
};

bool SplitLine(std::string_view line, std::vector<Field>& fields) {
  fields.clear();
  size_t i = 0;
  for (;;) {
    Field f;
    if (i < line.size() && line[i] == '"') {
      f.quoted = true;
      ++i;
      for (;;) {
        if (i >= line.size()) return false;  // unterminated text
        if (line[i] == '\r') return false;   // no text holds a line end
        if (line[i] == '"') {
          if (i + 1 < line.size() && line[i + 1] == '"') {
            KeepItemChar(f.text, '"');
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        // A block file may come from anywhere: its texts come in under the
        // rule of a client file's.
        KeepItemChar(f.text, line[i++]);
      }
      if (i < line.size() && line[i] != ',') return false;
    } else {
      size_t e = line.find(',', i);
      if (e == std::string_view::npos) e = line.size();
      f.text = std::string(line.substr(i, e - i));
      i = e;
    }
    fields.push_back(std::move(f));
    if (i >= line.size()) return true;
    ++i;  // the comma
  }
}

// A whole number of at most seven digits, a minus sign allowed, as most of a
// block's numbers are (every one of a fresh analysis's is 0): read here, it
// is exactly what strtod gives, and the start does not page in the C
// library's long way of reading a number.
bool TakeWhole(const std::string& text, float& out) {
  const bool negative = text[0] == '-';
  const size_t digits = text.size() - (negative ? 1 : 0);
  if (digits == 0 || digits > 7) return false;
  int n = 0;
  for (size_t i = negative ? 1 : 0; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    n = n * 10 + (text[i] - '0');
  }
  out = negative ? -static_cast<float>(n) : static_cast<float>(n);
  return true;
}

bool Take(const Field& f, float& out) {
  if (f.quoted || f.text.empty()) return false;
  if (TakeWhole(f.text, out)) return true;
  char* end = nullptr;
  double d = std::strtod(f.text.c_str(), &end);
  if (end != f.text.c_str() + f.text.size()) return false;
  float v = static_cast<float>(d);
  if (!std::isfinite(v)) return false;
  out = v;
  return true;
}

bool Take(const Field& f, std::string& out) {
  if (!f.quoted) return false;
  out = f.text;
  return true;
}

bool TakeValue(const Field& f, Record& r, const RecordItem& item, int element) {
  return VisitValue(r, item.ref, element, [&](auto& v) { return Take(f, v); });
}

bool TakeSingles(const std::vector<Field>& fields, Record& r, std::span<const RecordItem> items,
                 std::string& error) {
  if (fields.size() != items.size()) {
    error = "expected " + std::to_string(items.size()) + " items, found " +
            std::to_string(fields.size());
    return false;
  }
  for (size_t k = 0; k < items.size(); ++k) {
    if (!TakeValue(fields[k], r, items[k], 0)) {
      error = std::string("bad value for ") + items[k].name;
      return false;
    }
  }
  return true;
}

}  // namespace

std::string WriteBlock(const Record& r) {
  std::string out;
  out.reserve(16384);
  PutSingles(out, r, kBlockHead);
  for (const RecordItem& item : kBlockRowItems) {
    for (int e = 0; e < 5; ++e) {
      if (e > 0) out += ',';
      PutValue(out, r, item, e);
    }
    out += "\r\n";
  }
  PutSingles(out, r, kBlockTail);
  return out;
}

namespace {

// The block of `text` into `r`; false, with `error` saying why, when it is not
// a whole block.
bool ReadRecord(std::string_view text, Record& r, std::string& error) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    size_t e = text.find('\n');
    std::string_view line = text.substr(0, e);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (e == std::string_view::npos) break;
    text.remove_prefix(e + 1);
  }
  const size_t want = 1 + kBlockRows + 1;
  if (lines.size() != want) {
    error = "expected " + std::to_string(want) + " lines, found " + std::to_string(lines.size());
    return false;
  }
  std::string why;
  std::vector<Field> fields;
  auto fail = [&](size_t line) {
    error = "line " + std::to_string(line + 1) + ": " + why;
    return false;
  };
  if (!SplitLine(lines[0], fields) || !TakeSingles(fields, r, kBlockHead, why)) {
    if (why.empty()) why = "damaged line";
    return fail(0);
  }
  for (size_t k = 0; k < kBlockRows; ++k) {
    const RecordItem& item = kBlockRowItems[k];
    if (!SplitLine(lines[1 + k], fields) || fields.size() != 5) {
      why = std::string("bad row ") + item.name;
      return fail(1 + k);
    }
    for (int e = 0; e < 5; ++e) {
      if (!TakeValue(fields[e], r, item, e)) {
        why = std::string("bad value in row ") + item.name;
        return fail(1 + k);
      }
    }
  }
  if (!SplitLine(lines[want - 1], fields) || !TakeSingles(fields, r, kBlockTail, why)) {
    if (why.empty()) why = "damaged line";
    return fail(want - 1);
  }
  return true;
}

}  // namespace

BlockRead ReadBlock(std::string_view text) {
  // Read where it is returned: a record is large for a frame.
  BlockRead read;
  if (!ReadRecord(text, read.record.emplace(), read.error)) read.record.reset();
  return read;
}

}  // namespace kesta
