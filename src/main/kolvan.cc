// kolvan: the federal 1987 tax analysis program of the KESTA suite. It is
// started by the suite menu (or by the report program handing back) with the
// path of a block file holding the shared block.
#include <cstdio>
#include <exception>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <utility>

#include "app/error_handlers.h"
#include "app/hand_over.h"
#include "app/kept_analysis.h"
#include "app/main_menu.h"
#include "app/run.h"
#include "console/curses_terminal.h"
#include "console/settings.h"
#include "platform/block_file.h"
#include "platform/command_line.h"
#include "platform/kept_copy.h"
#include "platform/process_start.h"
#include "platform/received_block.h"
#include "platform/system_platform.h"
#include "record/item_text.h"

namespace {

constexpr char kNotFromSuite[] =
    "kolvan: the federal tax analysis is started from the KESTA suite menu (vamel)\n";

// What kolvan's command line may hold: a block file, or --kept alone.
kesta::ProgramLine CommandLineOfKolvan() {
  return {"kolvan",
          KESTA_VERSION,
          "usage: kolvan BLOCKFILE\n"
          "       kolvan --kept\n"
          "The federal 1987 tax analysis of the KESTA suite. It is started by the suite\n"
          "menu program vamel (or by the report program zinpo handing back), which passes\n"
          "the shared block in BLOCKFILE; run vamel to use it.\n"
          "While an analysis is in hand a copy of it is kept in $XDG_STATE_HOME/kesta-federal\n"
          "(~/.local/state/kesta-federal); --kept lists the copies that programs ended\n"
          "without their menus left there, and kolvan PATH goes on with one.\n"
          "Settings: KESTA_PRINTER, KESTA_CAPS, KESTA_SOUND, KESTA_DRIVE_A .. KESTA_DRIVE_D\n"
          "See kolvan(1).\n",
          {},
          {{"kept"}}};
}

// How the user starts this program again: its path as a hand-over finds it.
std::string ThisProgram() { return kesta::ProgramToRun("kolvan"); }

// Why a run ended with the analysis in hand, and what going on with it needs.
struct Ending {
  const char* why;
  const char* goOn;
};
// The user ended the program at the request for a larger window.
constexpr Ending kSmallWindow{"ended at the request for a larger window",
                              "To go on with it in a window of at least 80 x 25, run:"};
// Memory ran out even for the message that says so.
constexpr Ending kNoMemory{"ended out of memory (error code 7)", "To go on with it, run:"};

// The analysis is kept as the block file a hand-over would write, with both
// start-up flags set so that kolvan started with it comes back at the
// spreadsheet menu, and the user is told where it is and how to go on.
int KeepBlock(const kesta::Record& record, const Ending& ending) {
  using namespace kesta;
  try {
    const std::string path = WriteBlockFile(BlockToGoOn(record));
    const std::string program = ThisProgram();
    std::fprintf(stderr,
                 "kolvan: %s; the analysis is kept in\n"
                 "  %s\n"
                 "%s\n"
                 "  %s %s\n",
                 ending.why, path.c_str(), ending.goOn, ShellWord(program).c_str(),
                 ShellWord(path).c_str());
  } catch (const Failure& f) {
    std::fprintf(stderr, "kolvan: ended; the analysis could not be kept (error code %d)\n",
                 CodeNumber(f.code));
  } catch (const std::bad_alloc&) {
    std::fprintf(stderr, "kolvan: ended; the analysis could not be kept (error code %d)\n",
                 CodeNumber(FailureCode::kOutOfMemory));
  }
  return 1;
}

// Memory that ran out at the end may have left the kept copy a page behind
// the analysis, or as it was before: with the run's memory given back it is
// brought up to the analysis the block file keeps, so that the kolvan started
// with that file takes its place and no older copy stays beside it.
void CatchUpCopy(const kesta::Record& record) {
  try {
    kesta::KeptCopy().Write(kesta::BlockToGoOn(record));
  } catch (const std::bad_alloc&) {
  }
}

// A failure that no handler took: before the first menu that installs one.
void SayUnhandled(const kesta::Failure& f) {
  const int code = kesta::CodeNumber(f.code);
  if (f.code == kesta::FailureCode::kOutOfMemory) {
    std::fprintf(stderr, "kolvan: out of memory (error code %d)\n", code);
  } else {
    std::fprintf(stderr, "kolvan: failure with error code %d\n", code);
  }
}

// The program ends here without a hand-over: what was printed since the last
// one still goes to the printer, and a printer that fails to take it is named
// now, while somebody can still be told.
void FinishPrinting(kesta::StreamPrinter& printer, const std::string& target) {
  try {
    printer.Close();
  } catch (const kesta::Failure& f) {
    std::fprintf(stderr,
                 "kolvan: the printer stream %s failed at the end (error code %d); what was "
                 "sent to it may not be printed\n",
                 kesta::Printable(target).c_str(), kesta::CodeNumber(f.code));
  }
}

// What a run holds, on the heap with the block it came in: main's frame stays
// small, so that a start touches no more stack than the code it runs needs.
struct Run {
  Run(kesta::Terminal& terminal, kesta::Printer& printer, const kesta::Settings& settings)
      : console(terminal, printer, settings.console),
        platform(settings.drives),
        program(console, platform),
        keeper(program) {}
  kesta::Console console;
  kesta::SystemPlatform platform;
  kesta::Program program;
  kesta::AnalysisKeeper keeper;
};

// --kept: each copy left over, one a line: where it is, whose analysis, when
// it was last brought up to date, and the command that goes on with it.
int ListKeptCopies() {
  using namespace kesta;
  const std::string program = ShellWord(ThisProgram());
  for (const LeftCopy& copy : LeftCopies()) {
    std::printf("%s  %s  %s  %s %s\n", copy.path.c_str(), copy.clientName.c_str(),
                CopyTime(copy.written).c_str(), program.c_str(), ShellWord(copy.path).c_str());
  }
  return 0;
}

// How a run with the terminal ended, for what is said once it is given back.
struct RunEnd {
  // The analysis kept at an end without the menus: in the room of the record
  // the block came in, so that nothing large is allocated while memory may be
  // short.
  kesta::Record* kept = nullptr;
  const Ending* ending = &kSmallWindow;
  bool copyInHand = false;                    // memory ran out with an analysis in hand
  bool tookOver = false;                      // the start's work on the disk was done
  std::optional<kesta::Failure> unreachable;  // the suite menu could not be started
};

// The analysis on the terminal, from the block it came in to the end of the
// run. A failure before the first menu, an ending signal and a terminal that
// cannot be taken leave it as exceptions, with the terminal given back.
void RunOnTerminal(kesta::ReceivedBlock& received, kesta::StreamPrinter& printer,
                   const kesta::Settings& settings, RunEnd& end) {
  using namespace kesta;
  CursesTerminal terminal;
  const auto run = std::make_unique<Run>(terminal, printer, settings);
  Program& program = run->program;
  AnalysisKeeper& keeper = run->keeper;
  program.data.record = std::move(received.record);
  const Place start = StartUp(program);
  // The file the analysis came in is done with once the analysis is in hand
  // and shown, and its own copy is on the disk (the keeper takes the hold on
  // it and writes it at the first wait, so the first menu is not held up by
  // either). A kept copy it came in stays when no copy of its own could be
  // written; its lock, taken with it, tells every other program meanwhile
  // that it is taken.
  keeper.TakeOver([&](bool copyKept) {
    end.tookOver = true;
    if (!received.file->keptCopy() || copyKept) received.Delete();
  });
  try {
    RunPlaces(program, start, &keeper);
  } catch (const EndRequested&) {
    received.record = program.record();
    end.kept = &received.record;
  } catch (const SuiteMenuUnreachable& u) {
    end.unreachable = u.failure;
  } catch (const UnhandledFailure&) {
    // Once a menu has installed a handler, the analysis may be in hand (the
    // handler itself ran out of memory); before, the main menu's reset left
    // nothing to keep.
    if (program.errors == ErrorHandler::kNone) throw;
    received.record = program.record();
    end.kept = &received.record;
    end.ending = &kNoMemory;
    end.copyInHand = keeper.InHand();
  }
}

// The terminal could not be taken (or, rarer, the run ended out of memory
// before its copy could take the file's place): the block stays for a start
// that can go on with it. (A kept copy that stays because no copy of its own
// could be written is left as any other: the suite menu offers it, and the
// main menu may have cleared the analysis since.)
void SayBlockLeft(const std::string& blockFile) {
  const std::string shown = kesta::Printable(blockFile);
  std::fprintf(stderr,
               "kolvan: the analysis is left as it was in\n  %s\n"
               "To go on with it in a terminal that can show the screen, run:\n  %s %s\n",
               shown.c_str(), kesta::ShellWord(ThisProgram()).c_str(),
               kesta::ShellWord(shown).c_str());
}

// What is said of the run once the terminal is given back, and the status it
// ends with then.
int SayEnd(const RunEnd& end, int status) {
  using namespace kesta;
  if (end.kept) {
    if (end.copyInHand) CatchUpCopy(*end.kept);
    return KeepBlock(*end.kept, *end.ending);
  }
  if (end.unreachable) {
    if (end.unreachable->code == FailureCode::kFileNotFound) {
      std::fputs("kolvan: cannot start vamel (no executable vamel beside kolvan or on PATH)\n",
                 stderr);
    } else {
      std::fprintf(stderr, "kolvan: cannot start vamel (error code %d)\n",
                   CodeNumber(end.unreachable->code));
    }
    return 1;
  }
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace kesta;
  if (!StartProcess()) return 1;
  const ProgramLine line = CommandLineOfKolvan();
  const CommandLine given = ReadCommandLine(line, argc, argv);
  if (given.answered) return *given.answered;
  if (!TakesAtMostOneArgument(line, given)) return 2;
  // Without a block from the suite the program may not run; the terminal is
  // left untouched.
  if (given.arguments.empty()) {
    std::fputs(kNotFromSuite, stderr);
    return 1;
  }
  if (given.arguments[0].kind == Argument::Kind::kOption) return ListKeptCopies();
  const std::string& blockFile = given.arguments[0].text;
  std::unique_ptr<ReceivedBlock> received = TakeBlock("kolvan", blockFile);
  if (!received) return 1;
  if (received->record.SuiteEntryFlag != 1) {
    if (!received->file->keptCopy()) received->Delete();
    std::fputs(kNotFromSuite, stderr);
    return 1;
  }
  Settings settings = ReadSettings();
  StreamPrinter printer(settings.printer, settings.printerPatience);
  int status = 0;
  RunEnd end;
  try {
    RunOnTerminal(*received, printer, settings, end);
  } catch (const Terminated& t) {
    printer.Abandon();
    status = 128 + t.signal;
  } catch (const UnhandledFailure& u) {
    SayUnhandled(u.failure);
    status = 2;
  } catch (const std::bad_alloc&) {
    std::fprintf(stderr, "kolvan: out of memory (error code %d)\n",
                 CodeNumber(FailureCode::kOutOfMemory));
    status = 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "kolvan: %s\n", e.what());
    status = 1;
  }
  if (received->file && !end.tookOver) SayBlockLeft(blockFile);
  // The terminal is given back by now.
  status = SayEnd(end, status);
  FinishPrinting(printer, settings.printer);
  return status;
}
