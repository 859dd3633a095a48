// All data of a run: the client record and the working items. The main menu's
// reset is one assignment of a fresh Data.
#pragma once

#include "record/record.h"
#include "record/working.h"

namespace kesta {

struct Data {
  Record record;
  Working working;

  bool operator==(const Data&) const = default;
};

}  // namespace kesta
