#include "record/record_items.h"

namespace kesta {

#define KESTA_ITEM_ENTRY(kind, name) RecordItem{&Record::name, #name},
const std::array<RecordItem, kRecordItemCount> kRecordItems = {
    {KESTA_RECORD_ITEMS(KESTA_ITEM_ENTRY)}};
#undef KESTA_ITEM_ENTRY

}  // namespace kesta
