#include "sheet/shown_sheet.h"

#include <string>

#include "console/console.h"
#include "console/printer.h"
#include "console/terminal.h"
#include "program/program.h"
#include "sheet/spreadsheet.h"

namespace kesta {

namespace {

// Where the display pass would wait for a key.
struct WouldAsk {};

// A terminal nobody looks at: the pass draws into the console's screen as on
// any other, and a wait for a key ends the pass.
class NoKeys : public Terminal {
 public:
  std::string NextKey(const Screen&) override { throw WouldAsk{}; }
  void Bell() override {}
  void Tone(double, double, const Screen&) override {}
  void Pause(double, const Screen&) override {}
};

}  // namespace

Record ShownSheet(const Record& r, Platform& platform) {
  NoKeys keys;
  MemoryPrinter unused;
  Console con(keys, unused);
  Program p(con, platform);
  p.record() = r;
  p.work().SheetEditMode = false;
  p.work().SheetColumn = 1;
  try {
    do {
      ProcessSheetColumn(p);
    } while (FinishSheetColumn(p));
  } catch (const WouldAsk&) {
    // The sheet would wait here; what it shows so far is worked out.
  }
  return p.record();
}

}  // namespace kesta
