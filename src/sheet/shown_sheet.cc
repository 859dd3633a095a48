#include "sheet/shown_sheet.h"

#include "console/console.h"
#include "console/printer.h"
#include "console/script_terminal.h"
#include "program/program.h"
#include "sheet/spreadsheet.h"

namespace kesta {

Record ShownSheet(const Record& r, Platform& platform) {
  // A headless terminal without keys: the pass draws into the console's
  // screen as on any other, and a wait for a key ends it.
  ScriptTerminal noKeys(KeyScript{});
  MemoryPrinter unused;
  Console con(noKeys, unused);
  Program p(con, platform);
  p.record() = r;
  p.work().sheet.SheetEditMode = false;
  p.work().sheet.SheetColumn = 1;
  try {
    do {
      ProcessSheetColumn(p);
    } while (FinishSheetColumn(p));
  } catch (const ScriptEnd&) {
    // The sheet would wait here; what it shows so far is worked out.
  }
  return p.record();
}

}  // namespace kesta
