#include "shell/hand_over.h"

#include <cstdio>

#include "console/failure.h"
#include "platform/block_file.h"
#include "record/shared_block.h"

namespace kesta {

void HandOver(Program& p, std::string_view program, bool toReport) {
  try {
    std::string path = p.platform.FindProgram(program);
    std::string block = WriteBlock(p.record());
    // Whatever was printed must reach the printer before this program ends.
    p.console.printer().Close();
    p.console.Suspend();
    try {
      p.platform.Exec(path, block);
    } catch (...) {
      p.console.Resume();
      throw;
    }
  } catch (Failure f) {
    f.inHandOver = toReport;
    throw f;
  }
  throw Failure{57, toReport};
}

Place HandOverToSuiteMenu(Program& p) { HandOver(p, "vamel", false); }

Place HandOverToReportPrinter(Program& p) {
  p.record().SuiteEntryFlag = 1;
  p.record().ReportReturnFlag = 1;
  HandOver(p, "zinpo", true);
}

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

}  // namespace kesta
