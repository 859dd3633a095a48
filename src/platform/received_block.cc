#include "platform/received_block.h"

#include <cstdio>
#include <new>
#include <string>

#include "numbers/failure.h"
#include "platform/block_file.h"
#include "platform/system_platform.h"
#include "record/item_text.h"
#include "record/shared_block.h"

namespace kesta {

std::unique_ptr<ReceivedBlock> TakeBlock(const char* program, const std::string& path) {
  try {
    auto file = std::make_shared<BlockFile>(path, BlockFile::Use::kTake);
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
  } catch (const std::bad_alloc&) {
    // Before the program has anything of its own: the file stays as it was.
    std::fprintf(stderr, "%s: out of memory (error code %d)\n", program,
                 CodeNumber(FailureCode::kOutOfMemory));
    return nullptr;
  }
}

void ReceivedBlock::Delete() {
  if (file) file->Delete();
  file.reset();
}

std::optional<Record> ReceiveBlock(const char* program, const std::string& path, bool keep) {
  std::unique_ptr<ReceivedBlock> block = TakeBlock(program, path);
  if (!block) return std::nullopt;
  // A kept copy is deleted only by the analysis that goes on with it, once it
  // has a copy of its own.
  if (!keep && !block->file->keptCopy()) block->Delete();
  return std::move(block->record);
}

int LeaveKeptCopy(const char* program, const std::string& path, const char* blockFile,
                  const char* menu) {
  const std::string shown = Printable(path);
  std::fprintf(stderr, "%s: %s is a kept copy of an analysis, not %s; it is left as it is\n",
               program, shown.c_str(), blockFile);
  // The way on is offered only where it leads somewhere: a copy that a live
  // program holds, or one outside this user's state directory, is refused by
  // R and by `kolvan PATH` alike, and the user is told why instead.
  const BlockFile look(path);
  if (!look.text()) {
    std::fprintf(stderr, "%s: it cannot be gone on with now: %s\n", program, look.error().c_str());
    return 2;
  }
  const std::string kolvan = ProgramToRun("kolvan");
  std::fprintf(stderr, "%s: to go on with it, choose R at %s, or run: %s %s\n", program, menu,
               ShellWord(kolvan).c_str(), ShellWord(shown).c_str());
  return 2;
}

}  // namespace kesta
