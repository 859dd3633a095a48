// zinpo: the KESTA report program (a small stand-in). It receives the shared
// block from the federal analysis, prints the analysis to the printer stream
// and starts the analysis again with the block unchanged, also when the
// printer failed.
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>

#include "batch/batch_modes.h"
#include "console/curses_terminal.h"
#include "console/failure.h"
#include "console/forms.h"
#include "console/settings.h"
#include "sheet/report.h"
#include "sibling_block.h"

namespace {

using namespace kesta;

std::string FailureText(const Failure& f) {
  if (f.code == code::kOutOfPaper) return "THE PRINTER IS FULL OR OUT OF PAPER";
  return "CHECK FOR PRINTER FAULT";
}

// Says what failed and waits for a key; without a terminal the message goes
// to standard error and nothing is awaited. Returns a signal that ended the
// wait, or 0.
int ShowPrinterFailure(const Failure& f, const Settings& settings) {
  const std::string what =
      FailureText(f) + " - ERROR CODE" + PlainNumber(static_cast<float>(f.code));
  try {
    MemoryPrinter unused;
    CursesTerminal terminal;
    Console con(terminal, unused, settings.console);
    con.ClearScreen();
    con.WriteAt(8, 20, "THE ANALYSIS COULD NOT BE PRINTED");
    con.WriteAt(10, 20, what);
    con.WriteAt(12, 20, "PRINTER: " + settings.printer.substr(0, 50));
    con.WriteAt(15, 20, "the data go back to the federal analysis unchanged");
    con.WriteAt(19, 20, "press any key to continue . . .");
    con.WaitKey();
    con.ClearScreen();
    con.Suspend();
  } catch (const Terminated& t) {
    return t.signal;
  } catch (const std::exception&) {
    std::fprintf(stderr, "zinpo: the analysis could not be printed to %s: %s\n",
                 settings.printer.c_str(), what.c_str());
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (std::optional<int> status = RunBatchMode(argc, argv)) return *status;
  if (argc >= 2 && std::strcmp(argv[1], "--help") == 0) {
    std::printf(
        "usage: zinpo BLOCKFILE\n"
        "       %s\n"
        "       %s\n"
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
        "A file that cannot be read (missing, a directory, not a client file) is\n"
        "named on standard error with what failed, and the other files go on. A\n"
        "printer failure stops the printing with its message. Exit status: 0 when\n"
        "every file was done, 1 when one was not, 2 for a command line not understood.\n",
        kPrintUsage, kCsvUsage);
    return 0;
  }
  if (argc >= 2 && std::strcmp(argv[1], "--version") == 0) {
    std::printf("zinpo %s\n", KESTA_VERSION);
    return 0;
  }
  if (argc < 2) {
    std::fputs("zinpo: the report program is started by the federal tax analysis\n", stderr);
    return 1;
  }
  std::optional<Record> record = ReceiveBlock("zinpo", argc, argv);
  if (!record) return 1;

  Settings settings = ReadSettings();
  std::fprintf(stderr, "zinpo: printing the analysis to %s\n", settings.printer.c_str());
  // A print command that ends early must not end this program before it hands
  // the block back.
  std::signal(SIGPIPE, SIG_IGN);
  try {
    StreamPrinter printer(settings.printer);
    printer.Write(AnalysisReport(*record, SystemPlatform().Today()));
    printer.Close();
  } catch (const Failure& f) {
    if (int signal = ShowPrinterFailure(f, settings)) return 128 + signal;
  }
  std::signal(SIGPIPE, SIG_DFL);
  std::string failure = ExecSibling("kolvan", WriteBlock(*record));
  std::fprintf(stderr, "zinpo: %s\n", failure.c_str());
  return 1;
}
