// What the two stand-in siblings share: taking the block they were started with.
#pragma once

#include <cstdio>
#include <optional>
#include <string>

#include "platform/system_platform.h"
#include "record/shared_block.h"

namespace kesta {

// The block handed to this sibling: an all-zero block without a block file,
// nothing (after a message on standard error) when the file is missing or
// damaged.
inline std::optional<Record> ReceiveBlock(const char* program, int argc, char** argv) {
  if (argc < 2) return Record{};
  BlockFile file = TakeBlockFile(argv[1]);
  if (!file.text) {
    std::fprintf(stderr, "%s: %s\n", program, file.error.c_str());
    return std::nullopt;
  }
  BlockRead block = ReadBlock(*file.text);
  if (!block.record) {
    std::fprintf(stderr, "%s: the shared block is damaged (%s)\n", program, block.error.c_str());
    return std::nullopt;
  }
  return block.record;
}

}  // namespace kesta
