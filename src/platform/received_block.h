// Taking the shared block at start-up from the program that handed over: the
// block file read, checked and turned into the record.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "record/record.h"

namespace kesta {

// The block `program` was started with, from the block file at `path`. A file
// that is not a whole block made by a hand-over (a client file, a device, a
// link, a file outside a private block directory, a damaged block) is refused
// with a message on standard error and left exactly as it was. The file of a
// whole block is deleted with its directory, unless `keep` asks to hand that
// same file on.
std::optional<Record> ReceiveBlock(const char* program, const std::string& path, bool keep = false);

// A kept copy named where a hand-over's block file belongs is not one: it is
// left where it is, for the suite menu's R or `kolvan PATH` to go on with,
// and standard error says so: that it is not `blockFile` ("a block file
// handed back"), and that R is chosen at `menu`. Returns the status the
// program ends with, 2.
int LeaveKeptCopy(const char* program, const std::string& path, const char* blockFile,
                  const char* menu);

class BlockFile;

// A whole block read from its file, the file not yet deleted: the program
// deletes it once it can go on with the analysis (it has taken the terminal),
// so a start that fails before leaves the file for a start that can. Nothing
// when the file is refused (said on standard error as ReceiveBlock says it).
// Held on the heap, as the record is large.
struct ReceivedBlock {
  Record record;
  std::shared_ptr<BlockFile> file;
  void Delete();
};
std::unique_ptr<ReceivedBlock> TakeBlock(const char* program, const std::string& path);

}  // namespace kesta
