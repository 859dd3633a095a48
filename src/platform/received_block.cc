#include "platform/received_block.h"

#include <cstdio>
#include <string>

#include "platform/block_file.h"
#include "record/shared_block.h"

namespace kesta {

std::unique_ptr<ReceivedBlock> TakeBlock(const char* program, const std::string& path) {
  auto file = std::make_shared<BlockFile>(path);
  if (!file->text()) {
    std::fprintf(stderr, "%s: %s\n", program, file->error().c_str());
    return nullptr;
  }
  BlockRead block = ReadBlock(*file->text());
  if (!block.record) {
    std::fprintf(stderr, "%s: the shared block is damaged (%s)\n", program, block.error.c_str());
    return nullptr;
  }
  // Made in its place on the heap, with no record in this frame on the way.
  return std::unique_ptr<ReceivedBlock>(
      new ReceivedBlock{std::move(*block.record), std::move(file)});
}

void ReceivedBlock::Delete() {
  if (file) file->Delete();
  file.reset();
}

std::optional<Record> ReceiveBlock(const char* program, const std::string& path, bool keep) {
  std::unique_ptr<ReceivedBlock> block = TakeBlock(program, path);
  if (!block) return std::nullopt;
  if (!keep) block->Delete();
  return std::move(block->record);
}

}  // namespace kesta
