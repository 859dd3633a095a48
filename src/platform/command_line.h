// The command lines of the suite's programs, read by one rule. Options are
// long ones, each written out in full ("--columns 3" or "--columns=3"), and
// may stand anywhere before "--", which ends them and is no argument itself;
// "-" alone, and everything after "--", is an operand. --help and --version
// are answered only as the whole command line, with the program's own help
// and "NAME VERSION", status 0; anywhere else they are unknown options. A
// command line that is not understood is a usage fault: one line "NAME:
// FAULT" on standard error, the program's usage lines when it has any, and
// "(NAME --help tells more)"; the program ends with status 2, reading nothing.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kesta {

struct OptionName {
  std::string name;  // without the "--"
  bool takesValue = false;
};

// What a program says of its command line.
struct ProgramLine {
  std::string program;  // its name, which starts its message lines
  std::string version;
  std::string help;                 // printed whole by --help
  std::vector<std::string> usage;   // the forms shown with a usage fault (none: only the pointer)
  std::vector<OptionName> options;  // its own, besides --help and --version
};

// One argument, in the order given.
struct Argument {
  enum class Kind { kOption, kOperand, kUnknown };
  Kind kind = Kind::kOperand;
  int option = -1;  // kOption: its place among the program's options
  // As given: the operand, the option (with its "=value"), the unknown option.
  std::string text;
  // kOption: its value; none for an option that takes none, or when the
  // command line ended where the value should have stood.
  std::optional<std::string> value;
};

struct CommandLine {
  std::vector<Argument> arguments;
  std::optional<int> answered;  // --help or --version, answered: the exit status
};

// Reads the command line by getopt_long; --help and --version are answered
// here. getopt_long says nothing itself, and an abbreviation it would take
// ("--col" for "--columns") is an unknown option, as are short options.
CommandLine ReadCommandLine(const ProgramLine& line, int argc, char** argv);

// "unknown option --x": the option as it may stand in a message line,
// printable and at most 60 characters.
std::string UnknownOption(const Argument& argument);

// Says `fault` as the program's usage fault; the exit status, 2.
int UsageFault(const ProgramLine& line, std::string_view fault);

// A command line of at most one argument, a block file or one of the
// program's own options (kolvan's and vamel's). False after saying the usage
// fault when there are more, or the one is unknown.
bool TakesAtMostOneArgument(const ProgramLine& line, const CommandLine& given);

}  // namespace kesta
