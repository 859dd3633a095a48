// The batch modes of the report program: a season's client files printed one
// analysis page after the other, taken into one table for a spreadsheet
// program, or checked against the 1987 Form 1040, without the federal
// analysis and without a terminal.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/command_line.h"

namespace kesta {

// The command lines of the modes, for the usage texts.
inline constexpr char kPrintUsage[] = "zinpo --print [--columns N] [--paystub] FILE.FED...";
inline constexpr char kCsvUsage[] = "zinpo --csv FILE.FED...";
inline constexpr char kCheckUsage[] = "zinpo --check FILE.FED...";

// The options of the modes, in the order of BatchOption.
enum BatchOption { kPrintOption, kCsvOption, kColumnsOption, kPaystubOption, kCheckOption };
std::vector<OptionName> BatchOptions();

// A signal that ends the run came (its number).
struct BatchEnded {
  int signal = 0;
};

// Where the printed pages go: the printer stream of the program that runs the
// batch, which also watches the signals that end the run.
class PageStream {
 public:
  virtual ~PageStream() = default;
  // The printer as the settings name it, for the messages.
  virtual std::string Name() const = 0;
  // Writes a page, its printing bounded as one screen's is: failure 25 (27
  // when the printer is full); BatchEnded when a signal ends the wait.
  virtual void Write(std::string_view page) = 0;
  // Ends the stream: failure 25 when a print command does not end well.
  virtual void Close() = 0;
  // Gives the stream up at once (a print command still running is killed).
  virtual void Abandon() = 0;
  // Between two pages: BatchEnded when a signal came since the last look.
  virtual void TakeSignal() = 0;
};

// Opens the page stream when a print run begins.
using OpenPageStream = std::function<std::unique_ptr<PageStream>()>;

// Runs a batch mode when the command line asks for one (--print, --csv or
// --check among the options) and returns its exit status: 0 when every file
// was done, 1 when a file could not be read, the printer failed or the
// output could not be written, 2 when the command line is not understood (an
// unknown option, or several files without a mode), said as `line`'s usage
// fault, 128 plus its number when a signal ended the printing. Empty for the
// report program's own command lines: one block file, or none.
std::optional<int> RunBatchMode(const ProgramLine& line, const std::vector<Argument>& arguments,
                                const OpenPageStream& openPrinter);

// After the block file at `path` was refused: when the file reads as a whole
// client file (what --print takes, whatever its name), standard error says
// that --print prints it, with the command as a shell takes it. A preparer
// who names a saved client file alone means to print it.
void SayWhenAClientFileIsNamed(const std::string& path);

}  // namespace kesta
