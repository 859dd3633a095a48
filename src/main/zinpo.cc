// zinpo: the KESTA report program (a small stand-in). It receives the shared
// block from the federal analysis, prints the analysis to the printer stream
// and starts the analysis again with the block unchanged. Whatever fails in
// between (the printer, a value, a signal) the block goes back all the same;
// when the analysis cannot be started, its block file is kept and named.
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>

#include "batch/batch_modes.h"
#include "batch/report.h"
#include "console/curses_terminal.h"
#include "console/ending_signals.h"
#include "console/settings.h"
#include "numbers/failure.h"
#include "numbers/formats.h"
#include "platform/block_file.h"
#include "platform/command_line.h"
#include "platform/process_start.h"
#include "platform/received_block.h"
#include "platform/system_platform.h"
#include "record/item_text.h"

namespace {

using namespace kesta;

// What stopped the printing, in the terms of the error codes.
std::string FailureText(const Failure& f) {
  const std::string number = PlainNumber(static_cast<float>(CodeNumber(f.code)));
  const std::string code = " - ERROR CODE" + number;
  switch (f.code) {
    case FailureCode::kDeviceFault:
      return "CHECK FOR PRINTER FAULT" + code;
    case FailureCode::kOutOfPaper:
      return "THE PRINTER IS FULL OR OUT OF PAPER" + code;
    case FailureCode::kOverflow:
      return "A VALUE IS TOO LARGE TO STORE" + code;
    case FailureCode::kOutOfMemory:
    case FailureCode::kFileNotFound:
    case FailureCode::kDeviceIo:
    case FailureCode::kDiskFull:
    case FailureCode::kInputPastEnd:
    case FailureCode::kBadFileName:
    case FailureCode::kPermissionDenied:
    case FailureCode::kDiskNotReady:
      break;
  }
  return "CHECK ERROR CODE" + number;
}

bool IsPrinterFailure(const Failure& f) {
  return f.code == FailureCode::kDeviceFault || f.code == FailureCode::kOutOfPaper;
}

// Prints the analysis; the failure that stopped it, if any (a print command
// that ends early is one, met where the printer is written to).
std::optional<Failure> PrintAnalysis(const Record& record, const Settings& settings) {
  std::optional<Failure> failure;
  try {
    StreamPrinter printer(settings.printer, settings.printerPatience);
    SystemPlatform platform;
    printer.Write(PrintedAnalysis(record, platform));
    printer.Close();
  } catch (const Failure& f) {
    failure = f;
  } catch (const std::bad_alloc&) {
    // The block goes back as after any other failure; the page is given up.
    failure = Failure{FailureCode::kOutOfMemory};
  }
  return failure;
}

// The signal that ended a wait, or one that came between two waits; 0 when
// none came.
int EndingSignal() {
  try {
    TakeEndingSignal();
  } catch (const Terminated& t) {
    return t.signal;
  }
  return 0;
}

// Says what failed and waits for a key; without a terminal the message goes
// to standard error and nothing is awaited. Returns a signal that ended the
// wait, or 0.
int ShowFailure(const Failure& f, const Settings& settings) {
  const std::string what = FailureText(f);
  try {
    MemoryPrinter unused;
    CursesTerminal terminal;
    Console con(terminal, unused, settings.console);
    con.ClearScreen();
    con.WriteAt(8, 20, "THE ANALYSIS COULD NOT BE PRINTED");
    con.WriteAt(10, 20, what);
    if (IsPrinterFailure(f)) con.WriteAt(12, 20, "PRINTER: " + settings.printer.substr(0, 50));
    con.WriteAt(15, 20, "the data go back to the federal analysis unchanged");
    con.WriteAt(19, 20, "press any key to continue . . .");
    con.WaitKey();
    con.ClearScreen();
    con.Suspend();
  } catch (const Terminated& t) {
    return t.signal;
  } catch (const std::exception&) {
    if (IsPrinterFailure(f)) {
      std::fprintf(stderr, "zinpo: the analysis could not be printed to %s: %s\n",
                   settings.printer.c_str(), what.c_str());
    } else {
      std::fprintf(stderr, "zinpo: the analysis could not be printed: %s\n", what.c_str());
    }
  }
  return 0;
}

// Where the federal analysis is started from: beside this program first, then
// on PATH.
std::optional<std::string> FindKolvan() {
  try {
    return SystemPlatform().FindProgram("kolvan");
  } catch (const Failure&) {
    return std::nullopt;
  }
}

// The block could not go back: its file stays, and the user is told where it
// is and how to start the analysis with it.
int KeepBlock(const std::string& blockFile, const std::string& why, int status) {
  const std::string file = !blockFile.empty() && blockFile.front() == '/'
                               ? blockFile
                               : WorkingDirectory() + "/" + blockFile;
  const std::string kolvan = FindKolvan().value_or(BesideThisProgram("kolvan"));
  // The name as every message of the programs shows a text from outside: a
  // control code in TMPDIR would reach the terminal.
  const std::string shown = Printable(file);
  std::fprintf(stderr, "zinpo: %s\n", why.c_str());
  std::fprintf(stderr, "zinpo: the analysis is kept in %s\n", shown.c_str());
  std::fprintf(stderr, "zinpo: to go on with it, run: %s %s\n", ShellWord(kolvan).c_str(),
               ShellWord(shown).c_str());
  return status;
}

// Starts the federal analysis with the block file as it came; returns only
// when that failed.
int HandBack(const std::string& blockFile) {
  std::string why = "no executable kolvan beside zinpo or on PATH";
  if (std::optional<std::string> kolvan = FindKolvan()) {
    why = std::strerror(ExecWithBlockFile(*kolvan, blockFile));
  }
  return KeepBlock(blockFile, "cannot start kolvan (" + why + ")", 1);
}

int PrintAndHandBack(const std::string& blockFile) {
  // A kept copy is the analysis of a program that ended: the federal
  // analysis goes on with it, and holds it while it does. Printed here, it
  // would be held by nobody until handed on, free for another program to
  // take meanwhile.
  if (NamesKeptCopy(blockFile)) {
    return LeaveKeptCopy("zinpo", blockFile, "a block file handed over to print",
                         "the suite menu (vamel)");
  }
  // The block file stays until the federal analysis has taken it again: it
  // goes back as it came, and is never lost on the way.
  std::optional<Record> record = ReceiveBlock("zinpo", blockFile, /*keep=*/true);
  if (!record) {
    SayWhenAClientFileIsNamed(blockFile);
    return 1;
  }
  Settings settings = ReadSettings();
  // While the analysis is printed the terminal is the user's shell's (no
  // screen of this program is up), so Ctrl-C there is SIGINT, which also
  // reaches a print command. A signal ends the printer's wait at once (a
  // command still running is killed); what it means is decided here.
  SignalWatch signals;
  std::optional<Failure> failure;
  int signal = 0;
  try {
    failure = PrintAnalysis(*record, settings);
  } catch (const Terminated& t) {
    signal = t.signal;
  }
  // A signal while printing stops it without a message: the block goes back
  // at once.
  if (signal == 0) signal = EndingSignal();
  if (signal == 0 && failure) signal = ShowFailure(*failure, settings);
  if (signal == 0) signal = EndingSignal();
  if (signal == SIGHUP) {
    return KeepBlock(blockFile, "the terminal is gone", 128 + SIGHUP);
  }
  return HandBack(blockFile);
}

// The batch print run's printer: the printer stream of the settings, and the
// signals that end the run, watched from its start (a signal ends the
// printer's wait at once, and a print command still running is killed).
class BatchPrinter : public PageStream {
 public:
  explicit BatchPrinter(const Settings& settings)
      : name_(settings.printer), printer_(settings.printer, settings.printerPatience) {}

  std::string Name() const override { return name_; }
  void Write(std::string_view page) override {
    // Each analysis page is bounded as a screen's printing is.
    printer_.NextScreen();
    Signalled([&] { printer_.Write(page); });
  }
  void Close() override {
    Signalled([&] { printer_.Close(); });
  }
  void Abandon() override { printer_.Abandon(); }
  void TakeSignal() override {
    Signalled([] { TakeEndingSignal(); });
  }

 private:
  template <class F>
  static void Signalled(F&& f) {
    try {
      f();
    } catch (const Terminated& t) {
      throw BatchEnded{t.signal};
    }
  }

  std::string name_;
  SignalWatch signals_;
  StreamPrinter printer_;
};

// What zinpo's command line may hold: a block file, or a batch mode's options
// and client files.
ProgramLine CommandLineOfZinpo() {
  return {"zinpo",
          KESTA_VERSION,
          std::string("usage: zinpo BLOCKFILE\n") + "       " + kPrintUsage + "\n" + "       " +
              kCsvUsage + "\n" + "       " + kCheckUsage + "\n" +
              "The KESTA report program: prints the spreadsheet analysis held in the shared\n"
              "block to the printer stream (KESTA_PRINTER) and hands the block back to the\n"
              "federal analysis (kolvan). See zinpo(1).\n"
              "\n"
              "The batch modes read client files saved by the federal analysis (never\n"
              "writing them), without a terminal:\n"
              "  --print      prints the analysis page of each file, in the order given, to\n"
              "               the printer stream, as the print step prints it after a\n"
              "               retrieve: heading with today's date and the client's name,\n"
              "               the notes, the rows of the sheet with the values saved in the\n"
              "               file, a form feed\n"
              "  --columns N  the columns 1 to N are printed (N from 1 to 4; 4 when not given)\n"
              "  --paystub    the withholding rows are printed too\n"
              "  --csv        writes one table to standard output for a spreadsheet program:\n"
              "               comma-separated values (RFC 4180), lines ending in CR LF, a\n"
              "               header row, then one row per file and column: the file's name,\n"
              "               the client, the agent, the filing status, the date last saved,\n"
              "               the column number and every amount of the sheet, as plain\n"
              "               numbers with a point\n"
              "  --check      writes to standard output, for each file, where the figures\n"
              "               of its return depart from the 1987 Form 1040 (the Tax Table,\n"
              "               the 28 % maximum on a capital gain, the capital loss limit,\n"
              "               moving expenses as an itemized deduction): this program's\n"
              "               figure, the form's and the change in the regular tax, each\n"
              "               departure taken alone\n"
              "A file that cannot be read (missing, a directory, not a client file) is\n"
              "named on standard error with what failed, and the other files go on. A\n"
              "printer failure stops the printing with its message. Exit status: 0 when\n"
              "every file was done, 1 when one was not, 2 for a command line not understood,\n"
              "128 plus its number when a signal ended the run.\n",
          {kPrintUsage, kCsvUsage, kCheckUsage},
          BatchOptions()};
}

}  // namespace

int main(int argc, char** argv) {
  if (!StartProcess()) return 1;
  const ProgramLine line = CommandLineOfZinpo();
  const CommandLine given = ReadCommandLine(line, argc, argv);
  if (given.answered) return *given.answered;
  const auto openPrinter = [] { return std::make_unique<BatchPrinter>(ReadSettings()); };
  if (std::optional<int> status = RunBatchMode(line, given.arguments, openPrinter)) return *status;
  if (given.arguments.empty()) {
    std::fputs("zinpo: the report program is started by the federal tax analysis\n", stderr);
    return 1;
  }
  return PrintAndHandBack(given.arguments.front().text);
}
