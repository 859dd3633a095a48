#include "platform/received_block.h"

#include <cstdio>
#include <string>

#include "platform/block_file.h"
#include "record/item_text.h"
#include "record/shared_block.h"

namespace kesta {

std::optional<ReceivedBlock> TakeBlock(const char* program, const std::string& path) {
  auto file = std::make_shared<BlockFile>(path);
  if (!file->text()) {
    std::fprintf(stderr, "%s: %s\n", program, file->error().c_str());
    return std::nullopt;
  }
  BlockRead block = ReadBlock(*file->text());
  if (!block.record) {
    std::fprintf(stderr, "%s: the shared block is damaged (%s)\n", program, block.error.c_str());
    return std::nullopt;
  }
  return ReceivedBlock{*block.record, std::move(file)};
}

void ReceivedBlock::Delete() {
  if (file) file->Delete();
  file.reset();
}

std::optional<Record> ReceiveBlock(const char* program, const std::string& path, bool keep) {
  std::optional<ReceivedBlock> block = TakeBlock(program, path);
  if (!block) return std::nullopt;
  if (!keep) block->Delete();
  return block->record;
}

bool TakesCommandLine(const char* program, int argc, char** argv) {
  std::string fault;
  if (argc > 2) {
    fault = "one block file at most";
  } else if (argc == 2 && argv[1][0] == '-' && argv[1][1] != '\0') {
    // As it may stand in a message line: printable, and short.
    fault = "unknown option " + std::string(argv[1]).substr(0, 60);
  }
  if (fault.empty()) return true;
  std::fprintf(stderr, "%s: %s\n(%s --help tells more)\n", program, Printable(fault).c_str(),
               program);
  return false;
}

}  // namespace kesta
