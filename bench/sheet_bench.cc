// One display pass of the analysis sheet over its four columns: every row
// computed and drawn, the regular tax and the AMT of each column, and the
// client's and the spouse's allowance searches of each column, on a screen
// that nothing shows (the headless terminal).
#include <benchmark/benchmark.h>

#include "console/console.h"
#include "console/printer.h"
#include "framework/program.h"
#include "platform/system_platform.h"
#include "sheet/registration.h"
#include "sheet/spreadsheet.h"
#include "support/script_terminal.h"
#include "support/whole_return.h"

namespace kesta {
namespace {

void BM_SheetDisplayPass(benchmark::State& state) {
  ScriptTerminal terminal{KeyScript()};
  MemoryPrinter printer;
  Console console(terminal, printer);
  SystemPlatform platform;
  Program p(console, platform);
  testing::EnterWholeReturn(p.data);
  CopyReturnIntoColumns(p.data);
  for (auto _ : state) {
    p.work().sheet.SheetEditMode = 0;
    p.work().PageCommand = "";
    DrawSheetHeader(p);
    do {
      ProcessSheetColumn(p);
    } while (FinishSheetColumn(p));
    benchmark::DoNotOptimize(p.record().ColTaxDueOrRefund);
  }
  // The pass must have run all four columns without stopping for input.
  if (terminal.taken() != 0 || p.work().sheet.SheetColumn != 4) state.SkipWithError("pass stopped");
}
BENCHMARK(BM_SheetDisplayPass);

}  // namespace
}  // namespace kesta
