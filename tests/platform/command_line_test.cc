// The one reading of the programs' command lines: every argument in the order
// given, options only in full, "--" ending them, --help and --version only
// alone, whatever POSIXLY_CORRECT says; and the usage fault's lines.
#include "platform/command_line.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/disk_files.h"
#include "support/program_run.h"

namespace kesta {
namespace {

namespace fs = std::filesystem;

const ProgramLine kLine{"prog",
                        "9.9",
                        "usage: prog FILE\n",
                        {"prog --print [--columns N] FILE...", "prog --csv FILE..."},
                        {{"print"}, {"columns", true}, {"paystub"}}};

// The arguments one a word: "print", "columns=3", "columns?" (its value
// missing), "'A'" for an operand, the fault for an unknown option.
std::string Shown(const CommandLine& got) {
  std::string out;
  for (const Argument& a : got.arguments) {
    if (!out.empty()) out += " | ";
    if (a.kind == Argument::Kind::kOperand) {
      out += "'" + a.text + "'";
    } else if (a.kind == Argument::Kind::kUnknown) {
      out += UnknownOption(a);
    } else {
      out += kLine.options[static_cast<size_t>(a.option)].name;
      if (kLine.options[static_cast<size_t>(a.option)].takesValue) {
        out += a.value ? "=" + *a.value : "?";
      }
    }
  }
  return out;
}

CommandLine Read(std::vector<std::string> words) {
  words.insert(words.begin(), "prog");
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  return ReadCommandLine(kLine, static_cast<int>(words.size()), argv.data());
}

TEST(CommandLine, EveryArgumentIsTakenInItsPlaceByOneRule) {
  const std::string tooLong = "--" + std::string(70, 'x');
  struct Case {
    std::vector<std::string> words;
    std::string arguments;
  } cases[] = {
      {{}, ""},
      {{"A", "--print", "B", "--paystub"}, "'A' | print | 'B' | paystub"},
      {{"-", ""}, "'-' | ''"},
      {{"--columns", "3", "--columns=4", "--columns="}, "columns=3 | columns=4 | columns="},
      // A value is the next argument, whatever it looks like.
      {{"--columns", "--print"}, "columns=--print"},
      {{"--print", "--columns"}, "print | columns?"},
      // Only in full: getopt_long would take these for --paystub, --columns.
      {{"--pay", "--col=3", "--hel"},
       "unknown option --pay | unknown option --col=3 | unknown option --hel"},
      {{"--p", "--print=yes", "--bogus"},
       "unknown option --p | unknown option --print=yes | unknown option --bogus"},
      // No short options: one fault for the whole word.
      {{"-xy", "-p", "A"}, "unknown option -xy | unknown option -p | 'A'"},
      {{"--", "--print", "-x"}, "'--print' | '-x'"},
      {{"A", "--", "B", "--"}, "'A' | 'B' | '--'"},
      {{"--"}, ""},
      // Not alone, --help and --version are no options.
      {{"--help", "A"}, "unknown option --help | 'A'"},
      {{"--print", "--version"}, "print | unknown option --version"},
      {{"--help=x"}, "unknown option --help=x"},
      {{tooLong, "--\x01\x1b[31m"},
       "unknown option --" + std::string(58, 'x') + " | unknown option --??[31m"},
  };
  for (bool posix : {false, true}) {
    if (posix) setenv("POSIXLY_CORRECT", "1", 1);
    for (const Case& c : cases) {
      ::testing::internal::CaptureStdout();
      ::testing::internal::CaptureStderr();
      const CommandLine got = Read(c.words);
      // getopt_long's own messages are not the programs'.
      EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
      EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
      EXPECT_FALSE(got.answered) << c.arguments;
      EXPECT_EQ(Shown(got), c.arguments) << (posix ? "POSIXLY_CORRECT" : "");
    }
    unsetenv("POSIXLY_CORRECT");
  }
}

TEST(CommandLine, HelpAndVersionAloneAreAnswered) {
  struct Case {
    std::string word;
    std::string says;
  } cases[] = {{"--help", "usage: prog FILE\n"}, {"--version", "prog 9.9\n"}};
  for (const Case& c : cases) {
    ::testing::internal::CaptureStdout();
    const CommandLine got = Read({c.word});
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), c.says);
    EXPECT_EQ(got.answered, 0) << c.word;
  }
}

TEST(CommandLine, AUsageFaultSaysWhatIsWrongTheFormsAndWhereToLook) {
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(UsageFault(kLine, "no client file named"), 2);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "prog: no client file named\n"
            "usage: prog --print [--columns N] FILE...\n"
            "       prog --csv FILE...\n"
            "(prog --help tells more)\n");
}

// "--" ends the options of every program: what follows is the block file,
// whatever its name.
TEST(CommandLine, EveryProgramTakesTheBlockFileAfterTheEndOfItsOptions) {
  const fs::path dir = testing::MakeTempDirectory("command-line");
  ASSERT_FALSE(dir.empty());
  const std::string named = (dir / "--help").string();
  for (const char* program : {"vamel", "kolvan", "zinpo"}) {
    const int status =
        testing::RunProgram({(testing::BuildDirectory() / program).string(), "--", named},
                            {"TERM=xterm"}, dir / "stderr");
    EXPECT_EQ(status, 1) << program;
    EXPECT_EQ(testing::ReadAll(dir / "stderr"), std::string(program) +
                                                    ": cannot read the block file " + named +
                                                    " (not in a private block directory)\n");
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace kesta
