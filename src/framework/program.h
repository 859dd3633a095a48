// The running program: its console, its platform, all its data, and the error
// handler in force (which lives outside the data, so the main menu's reset
// does not remove it).
#pragma once

#include "console/console.h"
#include "platform/platform.h"
#include "record/data.h"

namespace kesta {

enum class ErrorHandler {
  kNone,       // before the first menu that installs one: failures end the run
  kFile,       // installed by the spreadsheet menu
  kQuickCalc,  // installed by the quick-calc menu
  kErase,      // installed by the file list before an erase
};

struct Program {
  Program(Console& c, Platform& pl) : console(c), platform(pl) {}

  Console& console;
  Platform& platform;
  Data data;
  ErrorHandler errors = ErrorHandler::kNone;

  Record& record() { return data.record; }
  Working& work() { return data.working; }
};

}  // namespace kesta
