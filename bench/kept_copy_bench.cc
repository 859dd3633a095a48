// The copy of the analysis kept on disk: what bringing it up to date costs at
// the end of a page (the whole return and its four columns as a block, written
// beside the old copy and renamed over it), and what a key wait costs when
// nothing changed (the analysis compared with the one last written). The
// state directory is a fresh one under TMPDIR (or /tmp).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>

#include "app/kept_analysis.h"
#include "console/console.h"
#include "console/printer.h"
#include "framework/program.h"
#include "platform/system_platform.h"
#include "sheet/registration.h"
#include "support/script_terminal.h"
#include "support/whole_return.h"

namespace kesta {
namespace {

// A whole return in hand, its copy kept in a state directory of its own.
struct InHand {
  InHand() : console(terminal, printer), program(console, platform) {
    std::string pattern = (std::filesystem::temp_directory_path() / "kesta-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    state = pattern;
    setenv("XDG_STATE_HOME", state.c_str(), 1);
    testing::EnterWholeReturn(program.data);
    CopyReturnIntoColumns(program.data);
    keeper.emplace(program);
    keeper->Enter(Place::kSpreadsheetMenu);
  }
  ~InHand() {
    keeper.reset();
    std::filesystem::remove_all(state);
  }

  ScriptTerminal terminal{KeyScript()};
  MemoryPrinter printer;
  Console console;
  SystemPlatform platform;
  Program program;
  std::optional<AnalysisKeeper> keeper;
  std::filesystem::path state;
};

void BM_KeepCopyAtTheEndOfAPage(benchmark::State& state) {
  InHand hand;
  bool odd = false;
  for (auto _ : state) {
    // A page changed the analysis: one note, as little as any page changes.
    hand.program.record().NoteLine1 = (odd = !odd) ? "BONUS IN JUNE" : "BONUS IN JULY";
    hand.keeper->Keep();
  }
  if (std::filesystem::is_empty(hand.state / "kesta-federal")) state.SkipWithError("no copy");
}
BENCHMARK(BM_KeepCopyAtTheEndOfAPage)->Unit(benchmark::kMicrosecond);

void BM_KeyWaitWithTheAnalysisUnchanged(benchmark::State& state) {
  InHand hand;
  for (auto _ : state) hand.keeper->Keep();
}
BENCHMARK(BM_KeyWaitWithTheAnalysisUnchanged)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kesta
