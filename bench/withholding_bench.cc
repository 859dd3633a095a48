// The allowance search at its worst case and one display pass of screen 5.
#include <benchmark/benchmark.h>

#include <string>

#include "console/console.h"
#include "console/printer.h"
#include "entry/screen_five.h"
#include "framework/program.h"
#include "platform/platform.h"
#include "tax/allowances.h"

namespace kesta {
namespace {

// Withheld beyond the target with a caller's gap of 12 a year: the end test
// never holds, and the search runs to its safety limit (998 shifts).
void BM_AllowanceSearchAtTheLimit(benchmark::State& state) {
  AllowanceInput in;
  in.periodIncome = 2000;
  in.periodsPerYear = 12;
  in.maritalIndex = 1;
  in.prepaymentTarget = 1000;
  in.amountWithheld = 1500;
  in.periodsRemaining = 6;
  in.withholdingGap = 12;
  const std::function<bool()> no = [] { return false; };
  for (auto _ : state) {
    AllowanceResult r = FindAllowances(in, no);
    benchmark::DoNotOptimize(r);
    if (r.allowanceCount != 999) state.SkipWithError("the search did not reach its limit");
  }
}
BENCHMARK(BM_AllowanceSearchAtTheLimit);

// A terminal for the display pass: the pass ends at the page prompt, where
// the first key is asked for.
struct PagePromptReached {};
class NoKeys : public Terminal {
 public:
  std::string NextKey(const Screen&) override { throw PagePromptReached{}; }
  void Bell() override {}
  void Tone(double, double, const Screen&) override {}
  void Pause(double, const Screen&) override {}
};

class NoPlatform : public Platform {
 public:
  std::string Today() override { return "01-01-1988"; }
  std::string FindProgram(std::string_view name) override { return std::string(name); }
  void Exec(const std::string&, const std::string&) override {}
};

// Return mode with a couple's stored paychecks: both blocks shown and
// computed, the totals drawn, up to the page prompt.
void BM_ScreenFiveDisplayPass(benchmark::State& state) {
  NoKeys terminal;
  MemoryPrinter printer;
  Console console(terminal, printer);
  NoPlatform platform;
  Program p(console, platform);
  Record& r = p.record();
  r.NetTax = 4000;
  r.ClientPrepayText = "3000";
  r.ClientStubIncome = "2000";
  r.ClientStubPeriods = "12";
  r.ClientMaritalStatus = "S";
  r.ClientStubWithheld = "1000";
  r.ClientStubRemaining = "6";
  r.SpousePrepayText = "2000";
  r.SpouseStubIncome = "1500";
  r.SpouseStubPeriods = "26";
  r.SpouseMaritalStatus = "M";
  r.SpouseStubWithheld = "500";
  r.SpouseStubRemaining = "13";
  const Data stored = p.data;
  for (auto _ : state) {
    p.data = stored;
    try {
      RunScreenFive(p);
    } catch (const PagePromptReached&) {
    }
    // A barrier rather than DoNotOptimize: this library's DoNotOptimize of a
    // float lvalue was seen to corrupt the value it guards.
    benchmark::ClobberMemory();
  }
  if (p.data.working.screenFive.PrepaidPercent != 125) state.SkipWithError("unexpected percentage");
}
BENCHMARK(BM_ScreenFiveDisplayPass);

}  // namespace
}  // namespace kesta
