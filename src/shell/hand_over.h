// Handing the shared block over to a sibling program: the suite menu, or the
// report program that prints the analysis and starts this program again; and
// taking it at start-up from the program that handed over.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "record/record.h"

#include "shell/place.h"
#include "shell/program.h"

namespace kesta {

// Ends this program and starts `program` with the shared block. Returns only
// by throwing the failure that stopped it (marked as in the hand-over to the
// report program when `toReport`).
[[noreturn]] void HandOver(Program& p, std::string_view program, bool toReport);

// Main-menu choice 4: back to the suite menu.
Place HandOverToSuiteMenu(Program& p);
// The print step's "C": both start-up flags set, then to the report program.
Place HandOverToReportPrinter(Program& p);

// The block `program` was started with, from the block file at `path`. A file
// that is not a whole block made by a hand-over (a client file, a device, a
// link, a file outside a private block directory, a damaged block) is refused
// with a message on standard error and left exactly as it was. The file of a
// whole block is deleted with its directory, unless `keep` asks to hand that
// same file on.
std::optional<Record> ReceiveBlock(const char* program, const std::string& path, bool keep = false);

class BlockFile;

// A whole block read from its file, the file not yet deleted: the program
// deletes it once it can go on with the analysis (it has taken the terminal),
// so a start that fails before leaves the file for a start that can.
struct ReceivedBlock {
  Record record;
  std::shared_ptr<BlockFile> file;
  void Delete();
};
std::optional<ReceivedBlock> TakeBlock(const char* program, const std::string& path);

}  // namespace kesta
