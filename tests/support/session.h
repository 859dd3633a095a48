// A headless run of the program for screen tests: keys from a script, the
// screen, printer and hand-overs kept for assertions.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/kept_analysis.h"
#include "console/console.h"
#include "framework/place.h"
#include "framework/program.h"
#include "numbers/failure.h"
#include "platform/platform.h"
#include "support/memory_drives.h"
#include "support/script_terminal.h"

namespace kesta::testing {

// A hand-over that happened: the run ends there.
struct HandedOver {
  std::string program;
  std::string block;
};

class FakePlatform : public Platform {
 public:
  std::string Today() override { return today; }
  std::string FindProgram(std::string_view name) override;
  void Exec(const std::string& path, const std::string& blockText) override;

  std::unique_ptr<InFile> OpenForReading(const std::string& name) override {
    return drives.OpenForReading(name);
  }
  std::unique_ptr<OutFile> OpenForWriting(const std::string& name) override {
    return drives.OpenForWriting(name);
  }
  void DeleteFile(const std::string& name) override { drives.DeleteFile(name); }
  DriveFiles ListDrive(char drive) override { return drives.ListDrive(drive); }
  bool KeepCopy(const std::string& blockText) override;
  void DropCopy() override {
    if (onCopy) onCopy();
    copy.reset();
  }
  bool CopyStands() override { return copy.has_value(); }
  void HoldCopy() override {
    if (onCopy) onCopy();
    ++holds;
  }

  std::string today = "12-22-2026";
  std::vector<std::string> missing;        // sibling programs that cannot be found
  std::optional<FailureCode> execFailure;  // starting a sibling fails with this code
  MemoryDrives drives;                     // the client files, with their failures
  std::optional<std::string> copy;         // the kept copy of the analysis
  std::vector<std::string> copyWrites;     // each text it was given, in order
  bool copyFails = false;                  // the copy cannot be kept
  bool copyRunsOutOfMemory = false;        // keeping it throws std::bad_alloc
  int holds = 0;                           // times the copy's hold was taken
  std::function<void()> onCopy;            // called as the copy is kept, dropped or held
};

class Session {
 public:
  explicit Session(const KeyScript& keys, ConsoleSettings settings = {.caps = CapsLock::kOff});

  // Runs from `start` until the keys run out, the program ends or hands over.
  void Run(Place start);
  // From now on the runs keep the analysis's copy, as the program does.
  AnalysisKeeper& KeepCopies();

  Program& program() { return program_; }
  Record& record() { return program_.data.record; }
  Working& work() { return program_.data.working; }
  const ScriptTerminal& terminal() const { return terminal_; }
  MemoryPrinter& printer() { return printer_; }
  FakePlatform& platform() { return platform_; }
  Console& console() { return console_; }

  // The screen now (at the wait where the keys ran out).
  std::string Row(int row) const { return console_.screen().Row(row); }
  std::string At(int row, int col, int len) const { return console_.screen().Slice(row, col, len); }
  std::string Screen() const { return console_.screen().Text(); }
  // The screen as it stood at key wait `n` (0-based).
  std::string WaitScreen(size_t n) const { return terminal_.waits.at(n); }

  std::optional<HandedOver> handedOver;
  std::optional<Failure> unhandled;
  bool ended = false;  // the place loop reached its end

 private:
  ScriptTerminal terminal_;
  MemoryPrinter printer_;
  Console console_;
  FakePlatform platform_;
  Program program_;
  std::unique_ptr<AnalysisKeeper> keeper_;
};

// `n` Enters: every field kept as it stands.
inline KeyScript Enters(int n) {
  KeyScript k;
  for (int i = 0; i < n; ++i) k.Enter();
  return k;
}

// Row `row` of a 25 x 80 screen text, as the tests print it on failure.
std::string ScreenRow(const std::string& screen, int row);

}  // namespace kesta::testing
