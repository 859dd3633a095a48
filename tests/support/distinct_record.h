// A record in which every item of the shared block holds its own value (texts
// with commas and quotation marks in them, numbers that need all nine digits
// of a single-precision value), for tests that carry the whole block.
#pragma once

#include <string>
#include <type_traits>
#include <variant>

#include "record/shared_block.h"

namespace kesta::testing {

inline Record DistinctRecord() {
  Record r;
  int n = 1;
  auto number = [&] {
    float v = static_cast<float>(n) * 1.1f + 0.0001f * static_cast<float>(n);
    ++n;
    return v;
  };
  auto text = [&] { return "T" + std::to_string(n++) + ", \"q\""; };
  auto fill = [&](const BlockItem& item) {
    std::visit(
        [&](auto member) {
          using M = decltype(member);
          if constexpr (std::is_same_v<M, float Record::*>) {
            r.*member = number();
          } else if constexpr (std::is_same_v<M, std::string Record::*>) {
            r.*member = text();
          } else if constexpr (std::is_same_v<M, Row Record::*>) {
            for (float& v : r.*member) v = number();
          } else {
            for (std::string& v : r.*member) v = text();
          }
        },
        item.ref);
  };
  for (const auto& i : kBlockHead) fill(i);
  for (const auto& i : kBlockRowItems) fill(i);
  for (const auto& i : kBlockTail) fill(i);
  return r;
}

}  // namespace kesta::testing
