// For tests that carry items of the record: a record whose items each hold a
// value of their own, and an item's value as text.
#pragma once

#include <cstdio>
#include <span>
#include <string>
#include <type_traits>

#include "record/shared_block.h"

namespace kesta::testing {

// A record in which each of `items` (those of the shared block unless told)
// holds its own value: texts with commas and quotation marks in them, numbers
// that need all nine digits of a single-precision value. The other items stay
// as a fresh record has them.
inline Record DistinctRecord(std::span<const RecordItem> items = kBlock) {
  Record r;
  int n = 1;
  auto number = [&] {
    float v = static_cast<float>(n) * 1.1f + 0.0001f * static_cast<float>(n);
    ++n;
    return v;
  };
  auto text = [&] { return "T" + std::to_string(n++) + ", \"q\""; };
  ForEachValue(r, items, [&](const RecordItem&, int, auto& value) {
    if constexpr (std::is_same_v<std::remove_cvref_t<decltype(value)>, float>) {
      value = number();
    } else {
      value = text();
    }
  });
  return r;
}

// An item's value at a column as text, so that values of either kind compare
// and show in a message: numbers with all nine digits a single can need, texts
// between quotation marks.
inline std::string ValueText(const Record& r, const RecordItem& item, int column) {
  return VisitValue(r, item.ref, column, [](const auto& v) {
    if constexpr (std::is_same_v<std::remove_cvref_t<decltype(v)>, float>) {
      char buf[32];
      std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
      return std::string(buf);
    } else {
      return "\"" + v + "\"";
    }
  });
}

}  // namespace kesta::testing
