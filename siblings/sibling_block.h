// What the two stand-in siblings share: taking the block they were started with.
#pragma once

#include <optional>

#include "platform/received_block.h"
#include "record/record.h"

namespace kesta {

// The block handed to this sibling: an all-zero block without a block file,
// nothing (after a message on standard error) when the file is not a whole
// block of a hand-over.
inline std::optional<Record> ReceiveBlock(const char* program, int argc, char** argv) {
  if (argc < 2) return Record{};
  return ReceiveBlock(program, argv[1]);
}

}  // namespace kesta
