// The items of the record as data, expanded from the record's one list
// (KESTA_RECORD_ITEMS in record/record.h): an id for each item, a table that
// gives each id its member and its name, and the one visitor through which the
// readers and writers of the block and the client file reach an item's value.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <type_traits>
#include <variant>

#include "record/record.h"

namespace kesta {

// One id per item, in the list's order (the block's order, the file-only
// items last): ItemId::kClientName, ItemId::kColNetTax.
enum class ItemId : std::uint16_t {
#define KESTA_ITEM_ID(kind, name) k##name,
  KESTA_RECORD_ITEMS(KESTA_ITEM_ID)
#undef KESTA_ITEM_ID
};

// A sum of ones, one an item: "+1" cannot stand in parentheses.
#define KESTA_ITEM_COUNT(kind, name) +1  // NOLINT(bugprone-macro-parentheses)
inline constexpr std::size_t kRecordItemCount = 0 KESTA_RECORD_ITEMS(KESTA_ITEM_COUNT);
#undef KESTA_ITEM_COUNT

using ItemRef =
    std::variant<float Record::*, std::string Record::*, Row Record::*, TextRow Record::*>;

struct RecordItem {
  ItemRef ref;
  const char* name;  // as the list spells it, for messages
};

// Every item, indexed by its id.
extern const std::array<RecordItem, kRecordItemCount> kRecordItems;

inline const RecordItem& ItemOf(ItemId id) { return kRecordItems[static_cast<std::size_t>(id)]; }

// A spreadsheet row (five elements) rather than a single item.
inline bool IsRow(const ItemRef& ref) {
  return std::holds_alternative<Row Record::*>(ref) ||
         std::holds_alternative<TextRow Record::*>(ref);
}

// Calls `f` with the value `ref` stands for in `record` at `column`: a single
// item is itself whatever the column, a row is its element `column` (0 to 4).
// So `f` sees only a float or a std::string (const when the record is), and
// returns what `f` returns.
template <class R, class F>
decltype(auto) VisitValue(R& record, const ItemRef& ref, int column, F&& f) {
  static_assert(std::is_same_v<std::remove_const_t<R>, Record>);
  return std::visit(
      [&](auto member) -> decltype(auto) {
        auto& held = record.*member;
        using Held = std::remove_cvref_t<decltype(held)>;
        if constexpr (std::is_same_v<Held, Row> || std::is_same_v<Held, TextRow>) {
          return f(held[static_cast<std::size_t>(column)]);
        } else {
          return f(held);
        }
      },
      ref);
}

// Calls `f(item, column, value)` for every value of `items` in `record`, in
// their order: each single item once (column 0), each row's elements 0 to 4.
template <class R, class F>
void ForEachValue(R& record, std::span<const RecordItem> items, F&& f) {
  for (const RecordItem& item : items) {
    const int columns = IsRow(item.ref) ? static_cast<int>(std::tuple_size_v<Row>) : 1;
    for (int c = 0; c < columns; ++c) {
      VisitValue(record, item.ref, c, [&](auto& value) { f(item, c, value); });
    }
  }
}

}  // namespace kesta
