// One display pass of the analysis sheet over its four columns: every row
// computed and drawn, the regular tax and the AMT of each column, and the
// client's and the spouse's allowance searches of each column, on a screen
// that nothing shows (the headless terminal).
#include <benchmark/benchmark.h>

#include "console/console.h"
#include "console/printer.h"
#include "console/script_terminal.h"
#include "platform/system_platform.h"
#include "sheet/registration.h"
#include "sheet/spreadsheet.h"
#include "shell/program.h"

namespace kesta {
namespace {

// A married couple filing jointly: two salaries, interest, itemized
// deductions; the client paid monthly (single table), the spouse every two
// weeks (married table), both with tax to prepay.
void WholeReturn(Data& d) {
  Record& r = d.record;
  r.ClientName = "ANY CLIENT";
  r.FilingStatus = "J";
  r.ExemptionCount = "2";
  r.ClientSalary = "40000";
  r.SpouseSalary = "25000";
  r.ClientDeferredRetirement = "3000";
  r.InterestIncome = "1200";
  r.NetTax = 11780;
  r.TotalIncome = 66200;
  d.working.AdjustedGrossIncome = 63200;
  d.working.ItemizedDeductionAllowed = 6000;
  d.working.TaxableIncome = 53400;
  d.working.MarginalRate = 0.35f;
  r.ClientPrepayText = "3000";
  r.SpousePrepayText = "2000";
  r.ClientStubIncome = "2000";
  r.ClientStubPeriods = "12";
  r.ClientStubWithheld = "1000";
  r.ClientStubRemaining = "6";
  r.ClientMaritalStatus = "S";
  r.SpouseStubIncome = "1500";
  r.SpouseStubPeriods = "26";
  r.SpouseStubWithheld = "500";
  r.SpouseStubRemaining = "13";
  r.SpouseMaritalStatus = "M";
  CopyReturnIntoColumns(d);
}

void BM_SheetDisplayPass(benchmark::State& state) {
  ScriptTerminal terminal{KeyScript()};
  MemoryPrinter printer;
  Console console(terminal, printer);
  SystemPlatform platform;
  Program p(console, platform);
  WholeReturn(p.data);
  for (auto _ : state) {
    p.work().SheetEditMode = 0;
    p.work().PageCommand = "";
    DrawSheetHeader(p);
    do {
      ProcessSheetColumn(p);
    } while (FinishSheetColumn(p));
    benchmark::DoNotOptimize(p.record().ColTaxDueOrRefund);
  }
  // The pass must have run all four columns without stopping for input.
  if (terminal.taken() != 0 || p.work().SheetColumn != 4) state.SkipWithError("pass stopped");
}
BENCHMARK(BM_SheetDisplayPass);

}  // namespace
}  // namespace kesta
