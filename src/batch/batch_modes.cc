#include "batch/batch_modes.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include "batch/departure_list.h"
#include "batch/report.h"
#include "batch/saved_client.h"
#include "batch/sheet_table.h"
#include "numbers/failure.h"
#include "platform/process_start.h"
#include "platform/system_platform.h"
#include "record/item_text.h"
#include "tax/column_rules.h"

namespace kesta {

namespace {

enum class Mode { kNone, kPrint, kCsv, kCheck };

// The options that name the modes, in Mode's order from kPrint.
constexpr const char* kModeOptions[] = {"--print", "--csv", "--check"};

struct Arguments {
  Mode mode = Mode::kNone;
  int columns = 4;
  bool columnsGiven = false;
  bool paystub = false;
  std::vector<std::string> files;
  std::string error;  // the first thing wrong with the command line
};

// The first fault in the order of the command line is the one told.
Arguments Parse(const std::vector<Argument>& arguments) {
  Arguments a;
  auto wrong = [&a](std::string what) {
    if (a.error.empty()) a.error = std::move(what);
  };
  for (const Argument& arg : arguments) {
    if (arg.kind == Argument::Kind::kOperand) {
      a.files.push_back(arg.text);
    } else if (arg.kind == Argument::Kind::kUnknown) {
      wrong(UnknownOption(arg));
    } else if (arg.option == kPrintOption || arg.option == kCsvOption ||
               arg.option == kCheckOption) {
      const Mode mode = arg.option == kPrintOption ? Mode::kPrint
                        : arg.option == kCsvOption ? Mode::kCsv
                                                   : Mode::kCheck;
      if (a.mode != Mode::kNone && a.mode != mode) {
        const int given = static_cast<int>(a.mode), other = static_cast<int>(mode);
        wrong(std::string(kModeOptions[std::min(given, other) - 1]) + " and " +
              kModeOptions[std::max(given, other) - 1] + " do not go together");
      }
      a.mode = mode;
    } else if (arg.option == kPaystubOption) {
      a.paystub = true;
    } else if (arg.option == kColumnsOption) {
      const std::string n = arg.value.value_or("");
      if (n.size() != 1 || n[0] < '1' || n[0] > '4') {
        wrong("--columns takes a number of columns from 1 to 4");
      } else {
        a.columns = n[0] - '0';
        a.columnsGiven = true;
      }
    }
  }
  if ((a.mode == Mode::kCsv || a.mode == Mode::kCheck) && (a.columnsGiven || a.paystub)) {
    wrong("--columns and --paystub go with --print");
  }
  if (a.files.empty()) wrong("no client file named");
  return a;
}

void Complain(const std::string& file, const std::string& what) {
  std::fprintf(stderr, "zinpo: %s: %s\n", Printable(file).c_str(), what.c_str());
}

std::string TooLarge(const Failure& f) {
  return "an amount too large to compute (error code " + std::to_string(CodeNumber(f.code)) + ")";
}

// The file's items into a fresh record, as a retrieve right after the start
// of an analysis leaves it; false after a line that says what failed.
bool Read(const std::string& file, Record& r) {
  const std::string error = ReadSavedClient(file, r);
  if (error.empty()) return true;
  Complain(file, error);
  return false;
}

// The analysis as the sheet shows it after a retrieve: each column worked out
// by the display pass's rule. Failure 6 where an amount is too large.
void WorkOutAsRetrieved(Record& r) {
  if (WorkOutColumnsByDisplayRule(r, ColumnShared{}).tooLarge)
    throw Failure{FailureCode::kOverflow};
}

std::string PrinterTrouble(const Failure& f, const std::string& printer) {
  const char* what = f.code == FailureCode::kOutOfPaper ? "is full" : "cannot be opened or written";
  return "the printer stream " + Printable(printer) + " " + what + " (error code " +
         std::to_string(CodeNumber(f.code)) + ")";
}

// "1 analysis", "2 analyses": how far the printing came.
std::string Analyses(int n) { return std::to_string(n) + (n == 1 ? " analysis" : " analyses"); }

// One analysis page after the other on one printer stream, in the order of
// the command line, as the print step prints them after a retrieve: the rows
// as the sheet shows them; only the number of columns and the paystub rows
// are the command line's.
int PrintAnalyses(const Arguments& a, const OpenPageStream& openPrinter) {
  SystemPlatform platform;
  // A reader of the run's messages that went away ends neither the printing
  // nor, with it, the print command.
  IgnoreBrokenPipes();
  const std::unique_ptr<PageStream> printer = openPrinter();
  const std::string name = printer->Name();
  int status = 0;
  int printed = 0;
  try {
    for (const std::string& file : a.files) {
      Record r;
      if (!Read(file, r)) {
        status = 1;
        continue;
      }
      std::string page;
      try {
        WorkOutAsRetrieved(r);
        r.PrintColumns = static_cast<float>(a.columns);
        r.PrintColumnsText = std::to_string(a.columns);
        r.PrintPaystubAnswer.assign(1, a.paystub ? 'Y' : 'N');
        page = PrintedAnalysis(r, platform);
      } catch (const Failure& f) {
        Complain(file, TooLarge(f));
        status = 1;
        continue;
      }
      printer->TakeSignal();
      try {
        printer->Write(page);
      } catch (const Failure& f) {
        std::fprintf(stderr, "zinpo: printing stopped at %s: %s; %s printed before it\n",
                     Printable(file).c_str(), PrinterTrouble(f, name).c_str(),
                     Analyses(printed).c_str());
        return 1;
      }
      ++printed;
    }
    try {
      printer->Close();
    } catch (const Failure& f) {
      std::fprintf(stderr,
                   "zinpo: printing stopped at the end: %s; the %s sent to it may not be "
                   "printed\n",
                   PrinterTrouble(f, name).c_str(), Analyses(printed).c_str());
      return 1;
    }
  } catch (const BatchEnded& e) {
    printer->Abandon();
    std::fprintf(stderr, "zinpo: ended by a signal; %s sent to the printer before it\n",
                 Analyses(printed).c_str());
    return 128 + e.signal;
  }
  return status;
}

bool Put(const std::string& text) {
  return std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
}

int NotWritten(const char* what) {
  std::fprintf(stderr, "zinpo: the %s could not be written: %s\n", what, std::strerror(errno));
  return 1;
}

// What a mode writes of one client file that could be read, into a fresh
// record as a retrieve leaves it (the mode works out what it needs in it).
using FileLines = std::function<std::string(const std::string& file, Record& saved)>;

// The heading, then the lines of every file that could be read, on standard
// output. Output that cannot be written (`what` says what it is) ends the run
// there.
int WriteEachFile(const Arguments& a, const std::string& heading, const FileLines& linesOf,
                  const char* what) {
  int status = 0;
  if (!Put(heading)) return NotWritten(what);
  for (const std::string& file : a.files) {
    Record r;
    if (!Read(file, r)) {
      status = 1;
      continue;
    }
    std::string lines;
    try {
      lines = linesOf(file, r);
    } catch (const Failure& f) {
      Complain(file, TooLarge(f));
      status = 1;
      continue;
    }
    if (!Put(lines)) return NotWritten(what);
  }
  if (std::fflush(stdout) != 0) return NotWritten(what);
  return status;
}

// The header row, then four rows for every file, the amounts as the sheet
// shows them after a retrieve.
int WriteTable(const Arguments& a) {
  return WriteEachFile(
      a, SheetTableHeader(),
      [](const std::string& file, Record& saved) {
        WorkOutAsRetrieved(saved);
        return SheetTableRows(file, saved);
      },
      "table");
}

// For every file, where its return departs from the 1987 Form 1040: the
// return's own figures, not the sheet's, so no column is worked out.
int WriteDepartures(const Arguments& a) {
  return WriteEachFile(a, DepartureListHeading(), DepartureLines, "list of departures");
}

}  // namespace

std::vector<OptionName> BatchOptions() {
  return {{"print"}, {"csv"}, {"columns", true}, {"paystub"}, {"check"}};
}

std::optional<int> RunBatchMode(const ProgramLine& line, const std::vector<Argument>& arguments,
                                const OpenPageStream& openPrinter) {
  Arguments a = Parse(arguments);
  if (a.mode == Mode::kNone) {
    // The report program's own start takes one block file; any other command
    // line was meant for a batch mode, and a mistyped option must not be
    // taken for a file.
    if (arguments.empty() || (arguments.size() == 1 && a.error.empty())) return std::nullopt;
    if (a.error.empty()) a.error = "client files go with --print, --csv or --check";
  }
  if (!a.error.empty()) return UsageFault(line, a.error);
  try {
    switch (a.mode) {
      case Mode::kPrint:
        return PrintAnalyses(a, openPrinter);
      case Mode::kCheck:
        return WriteDepartures(a);
      default:
        return WriteTable(a);
    }
  } catch (const std::bad_alloc&) {
    // What was printed or written stays; the run ends here with its line.
    std::fprintf(stderr, "zinpo: out of memory (error code %d)\n",
                 CodeNumber(FailureCode::kOutOfMemory));
    return 1;
  }
}

void SayWhenAClientFileIsNamed(const std::string& path) {
  try {
    Record r;
    if (!ReadSavedClient(path, r).empty()) return;
    const std::string shown = Printable(path);
    // After --print a name that begins with a minus would be an option.
    const char* endOfOptions = shown.front() == '-' ? "-- " : "";
    std::fprintf(stderr, "zinpo: %s is a client file: zinpo --print %s%s prints it\n",
                 shown.c_str(), endOfOptions, ShellWord(shown).c_str());
  } catch (const std::bad_alloc&) {
    // The refusal has been said; the hint is not worth a failure of its own.
  }
}

}  // namespace kesta
