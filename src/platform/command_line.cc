#include "platform/command_line.h"

#include <getopt.h>

#include <algorithm>
#include <cstdio>

#include "record/item_text.h"

namespace kesta {

namespace {

// What getopt_long returns for the option at place i of the table: i above
// every character it may return besides (an unknown short option, '?', ':',
// the 1 of an operand).
constexpr int kFirstOption = 256;

// The longest part of an unknown option a message line shows.
constexpr size_t kShownOptionSize = 60;

void Answer(const std::string& text) { std::fputs(text.c_str(), stdout); }

// Whether `given` ("--name" or "--name=value") spells out `name` in full.
bool InFull(std::string_view given, const std::string& name) {
  given.remove_prefix(std::min<size_t>(2, given.size()));
  return given.substr(0, given.find('=')) == name;
}

// getopt_long's table of the options `names`, the option at place i
// returned as kFirstOption + i.
std::vector<option> OptionTable(const std::vector<OptionName>& names) {
  std::vector<option> table;
  table.reserve(names.size() + 1);
  for (size_t i = 0; i < names.size(); ++i) {
    table.push_back({names[i].name.c_str(), names[i].takesValue ? required_argument : no_argument,
                     nullptr, kFirstOption + static_cast<int>(i)});
  }
  table.push_back({nullptr, 0, nullptr, 0});
  return table;
}

// --help or --version given alone is answered at once: the command line is
// then answered. Either given with anything else is an unknown option.
void AnswerHelpOrVersion(const ProgramLine& line, CommandLine& out) {
  const int help = static_cast<int>(line.options.size());
  const int version = help + 1;
  if (out.arguments.size() == 1 && out.arguments[0].kind == Argument::Kind::kOption) {
    if (out.arguments[0].option == help) {
      Answer(line.help);
      out.answered = 0;
    } else if (out.arguments[0].option == version) {
      Answer(line.program + " " + line.version + "\n");
      out.answered = 0;
    }
  }
  if (out.answered) return;
  for (Argument& a : out.arguments) {
    if (a.kind == Argument::Kind::kOption && a.option >= help) a.kind = Argument::Kind::kUnknown;
  }
}

}  // namespace

CommandLine ReadCommandLine(const ProgramLine& line, int argc, char** argv) {
  std::vector<OptionName> names = line.options;
  names.push_back({"help"});
  names.push_back({"version"});
  const std::vector<option> table = OptionTable(names);
  // getopt_long may reorder what it is given; the program's own argv stays.
  std::vector<char*> args(argv, argv + argc);
  args.push_back(nullptr);

  CommandLine out;
  // "-": operands come back in their place among the options, whatever
  // POSIXLY_CORRECT says; ":": a missing value is told apart from an unknown
  // option. getopt_long's own messages are not the programs'.
  constexpr char kReturnInOrderQuietly[] = "-:";
  opterr = 0;
  optind = 0;  // a scan from the start, forgetting any earlier one
  int unknownAt = -1;
  for (;;) {
    // Every argument before is taken whole (there are no short options to
    // group), so the next one getopt_long looks at is the one at optind.
    const int at = optind == 0 ? 1 : optind;
    const int got = getopt_long(argc, args.data(), kReturnInOrderQuietly, table.data(), nullptr);
    if (got == -1) break;
    const std::string given = at < argc ? args[at] : "";
    if (got == 1) {
      out.arguments.push_back({Argument::Kind::kOperand, -1, optarg, std::nullopt});
      continue;
    }
    const int option = (got == ':' ? optopt : got) - kFirstOption;
    if (got == '?' || option < 0 || option >= static_cast<int>(names.size()) ||
        !InFull(given, names[static_cast<size_t>(option)].name)) {
      // An unknown short option comes back once for each of its letters.
      if (at != unknownAt) out.arguments.push_back({Argument::Kind::kUnknown, -1, given, {}});
      unknownAt = at;
      continue;
    }
    std::optional<std::string> value;
    if (got != ':' && optarg != nullptr) value = optarg;
    out.arguments.push_back({Argument::Kind::kOption, option, given, std::move(value)});
  }
  for (int i = optind; i < argc; ++i) {
    out.arguments.push_back({Argument::Kind::kOperand, -1, args[static_cast<size_t>(i)], {}});
  }
  AnswerHelpOrVersion(line, out);
  return out;
}

std::string UnknownOption(const Argument& argument) {
  return "unknown option " + Printable(std::string_view(argument.text).substr(0, kShownOptionSize));
}

int UsageFault(const ProgramLine& line, std::string_view fault) {
  std::string text = line.program + ": " + std::string(fault) + "\n";
  for (size_t i = 0; i < line.usage.size(); ++i) {
    text += (i == 0 ? "usage: " : "       ") + line.usage[i] + "\n";
  }
  text += "(" + line.program + " --help tells more)\n";
  std::fputs(text.c_str(), stderr);
  return 2;
}

bool TakesAtMostOneArgument(const ProgramLine& line, const CommandLine& given) {
  if (given.arguments.size() > 1) {
    UsageFault(line, "one block file at most");
    return false;
  }
  if (!given.arguments.empty() && given.arguments[0].kind == Argument::Kind::kUnknown) {
    UsageFault(line, UnknownOption(given.arguments[0]));
    return false;
  }
  return true;
}

}  // namespace kesta
