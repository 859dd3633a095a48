// The report program's batch modes, run as the real zinpo on client files
// that the federal analysis saved (tests/batch/data, made by
// make_fixtures.sh there): the table for a spreadsheet program against its
// golden file, the printed pages against what the print step prints after a
// retrieve, the files that cannot be read, and a printer that fails midway.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "batch/report.h"
#include "batch/saved_client.h"
#include "platform/system_platform.h"
#include "record/shared_block.h"
#include "support/disk_files.h"
#include "support/session.h"

namespace kesta {
namespace {

namespace fs = std::filesystem;
using testing::Session;

const fs::path kData = fs::path(__FILE__).parent_path() / "data";

fs::path BuildDirectory() {
  char self[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  return fs::path(std::string(self, n > 0 ? static_cast<size_t>(n) : 0)).parent_path();
}

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteAll(const fs::path& p, const std::string& text) {
  std::ofstream(p, std::ios::binary) << text;
}

// The dates of the page headings, which are today's, as one mark: a page
// printed a moment ago compares with one printed now.
std::string DatesAside(std::string pages) {
  const std::string mark = "    DATE:  ";
  for (size_t at = pages.find(mark); at != std::string::npos; at = pages.find(mark, at + 1)) {
    pages.replace(at + mark.size(), 10, "mm-dd-yyyy");
  }
  return pages;
}

struct Ran {
  int status = -1;
  std::string out, err;
};

// A private working directory holding copies of the two client files; zinpo
// runs in it without a terminal, its printer stream the file printer.txt.
class BatchRun : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = testing::MakeTempDirectory("batch-test");
    ASSERT_FALSE(dir_.empty());
    for (const char* name : {"EQUAL.FED", "DIFFERENT.FED"})
      fs::copy_file(kData / name, dir_ / name);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Runs zinpo with `args`; `fileLimit` bounds the size of every file it
  // writes (a write past it fails as a full disk or printer would: zinpo
  // itself ignores SIGXFSZ).
  // `whileRunning` is given its pid before it is waited for.
  Ran Zinpo(std::vector<std::string> args, std::optional<rlim_t> fileLimit = std::nullopt,
            const std::string& printer = "",
            const std::function<void(pid_t)>& whileRunning = nullptr) {
    const std::string program = (BuildDirectory() / "zinpo").string();
    std::vector<std::string> env = {
        "KESTA_PRINTER=" + (printer.empty() ? Printer().string() : printer), "PATH=/nonexistent"};
    args.insert(args.begin(), program);
    std::vector<char*> argv, envp;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    const std::string out = (dir_ / "stdout").string(), err = (dir_ / "stderr").string();
    pid_t pid = fork();
    if (pid == 0) {
      int in = open("/dev/null", O_RDONLY);
      int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      if (in < 0 || o < 0 || e < 0 || dup2(in, 0) < 0 || dup2(o, 1) < 0 || dup2(e, 2) < 0 ||
          chdir(dir_.c_str()) != 0) {
        _exit(126);
      }
      if (fileLimit) {
        // As a shell starts it, with SIGXFSZ at its default.
        signal(SIGXFSZ, SIG_DFL);
        struct rlimit limit = {*fileLimit, *fileLimit};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(126);
      }
      execve(program.c_str(), argv.data(), envp.data());
      _exit(127);
    }
    Ran ran;
    int status = 0;
    if (pid > 0 && whileRunning) whileRunning(pid);
    if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status)) {
      ran.status = WEXITSTATUS(status);
    }
    ran.out = ReadAll(out);
    ran.err = ReadAll(err);
    return ran;
  }

  fs::path Printer() const { return dir_ / "printer.txt"; }
  std::string Printed() const { return ReadAll(Printer()); }

  fs::path dir_;
};

TEST_F(BatchRun, TheTableOfTwoClientFilesIsTheGoldenOne) {
  Ran ran = Zinpo({"--csv", "EQUAL.FED", "DIFFERENT.FED"});
  EXPECT_EQ(ran.status, 0);
  EXPECT_EQ(ran.err, "");
  EXPECT_EQ(ran.out, ReadAll(kData / "two_clients.csv"));
  // Nothing was printed, nothing written beside the files.
  EXPECT_FALSE(fs::exists(Printer()));
  EXPECT_EQ(ReadAll(dir_ / "EQUAL.FED"), ReadAll(kData / "EQUAL.FED"));
}

// What the print step prints for a client after a retrieve: the federal
// analysis retrieves the file, the print step keeps its notes and takes the
// number of columns and the paystub answer, and the block it hands to the
// report program is what the report program prints from.
std::string PrintStepPage(const std::string& name, const char* columns, const char* paystub) {
  Session s(KeyScript()
                .Type("5")
                .Line(name)
                .Type("3")
                .Enter()
                .Enter()
                .Enter()
                .Enter()
                .Line(columns)
                .Line(paystub)
                .Type("C"));
  s.platform().drives.Put(name + ".FED", ReadAll(kData / (name + ".FED")));
  s.Run(Place::kSpreadsheetMenu);
  if (!s.handedOver) return "(no hand-over)";
  BlockRead handed = ReadBlock(s.handedOver->block);
  if (!handed.record) return "(damaged block: " + handed.error + ")";
  return PrintedAnalysis(*handed.record, s.platform());
}

TEST_F(BatchRun, EachFileIsPrintedAsThePrintStepPrintsItAfterARetrieve) {
  // The first file's sheet with three columns and the paystub analysis; then
  // the defaults, four columns without it, for both files in their order.
  Ran ran = Zinpo({"--print", "--columns", "3", "--paystub", "DIFFERENT.FED"});
  EXPECT_EQ(ran.status, 0) << ran.err;
  EXPECT_EQ(ran.err + ran.out, "");
  EXPECT_EQ(DatesAside(Printed()), DatesAside(PrintStepPage("DIFFERENT", "3", "Y")));
  EXPECT_NE(Printed().find("DATE:  " + SystemPlatform().Today()), std::string::npos);

  fs::remove(Printer());
  ran = Zinpo({"--print", "EQUAL.FED", "DIFFERENT.FED"});
  EXPECT_EQ(ran.status, 0) << ran.err;
  EXPECT_EQ(DatesAside(Printed()),
            DatesAside(PrintStepPage("EQUAL", "4", "N") + PrintStepPage("DIFFERENT", "4", "N")));
}

TEST_F(BatchRun, AFileThatCannotBeReadIsNamedAndTheOthersGoOn) {
  const std::string equal = ReadAll(dir_ / "EQUAL.FED");
  fs::create_directory(dir_ / "FOLDER.FED");
  WriteAll(dir_ / "SHORT.FED", equal.substr(0, equal.size() / 2));
  WriteAll(dir_ / "TWICE.FED", equal + equal);
  // Its 410 items and then only blanks, but more than a client file holds.
  WriteAll(dir_ / "HUGE.FED", equal + std::string(kLargestClientFile, ' '));
  const std::vector<std::string> files = {"EQUAL.FED",     "MISSING.FED", "FOLDER.FED", "SHORT.FED",
                                          "DIFFERENT.FED", "TWICE.FED",   "HUGE.FED"};
  const std::string complaints =
      "zinpo: MISSING.FED: No such file or directory\n"
      "zinpo: FOLDER.FED: Is a directory\n"
      "zinpo: SHORT.FED: not a client file (it ends before its 410 items)\n"
      "zinpo: TWICE.FED: not a client file (more follows its 410 items)\n"
      "zinpo: HUGE.FED: not a client file (" +
      std::to_string(equal.size() + kLargestClientFile) +
      " bytes, more than a client file holds)\n";

  std::vector<std::string> args = files;
  args.insert(args.begin(), "--csv");
  Ran ran = Zinpo(args);
  EXPECT_EQ(ran.status, 1);
  EXPECT_EQ(ran.err, complaints);
  EXPECT_EQ(ran.out, ReadAll(kData / "two_clients.csv"));

  args.front() = "--print";
  ran = Zinpo(args);
  EXPECT_EQ(ran.status, 1);
  EXPECT_EQ(ran.err, complaints);
  const std::string printed = Printed();
  fs::remove(Printer());
  ASSERT_EQ(Zinpo({"--print", "EQUAL.FED", "DIFFERENT.FED"}).status, 0);
  EXPECT_EQ(DatesAside(printed), DatesAside(Printed()));
}

TEST_F(BatchRun, APrinterFailureStopsThePrintingAfterThePagesPrinted) {
  fs::copy_file(dir_ / "EQUAL.FED", dir_ / "THIRD.FED");
  ASSERT_EQ(Zinpo({"--print", "EQUAL.FED", "DIFFERENT.FED"}).status, 0);
  const std::string twoPages = Printed();
  fs::remove(Printer());

  // The printer takes the first two pages and no more: a file at its size
  // limit is a full printer. The run stops at the third: the missing file
  // after it is never reached.
  Ran ran =
      Zinpo({"--print", "EQUAL.FED", "DIFFERENT.FED", "THIRD.FED", "MISSING.FED"}, twoPages.size());
  EXPECT_EQ(ran.status, 1);
  EXPECT_EQ(ran.err, "zinpo: printing stopped at THIRD.FED: the printer stream " +
                         Printer().string() +
                         " is full (error code 27); 2 analyses printed "
                         "before it\n");
  EXPECT_EQ(DatesAside(Printed()), DatesAside(twoPages));

  // A printer that cannot be opened stops the run at its first page.
  const std::string nowhere = (dir_ / "no-such-directory" / "printer.txt").string();
  ran = Zinpo({"--print", "EQUAL.FED", "MISSING.FED"}, std::nullopt, nowhere);
  EXPECT_EQ(ran.status, 1);
  EXPECT_EQ(ran.err, "zinpo: printing stopped at EQUAL.FED: the printer stream " + nowhere +
                         " cannot be opened or written (error code 25); 0 analyses printed "
                         "before it\n");
}

// A file name or a printer stream from outside stands in a message line as
// every outside text stands on the screen: a control code (ESC, a line end,
// the 8-bit CSI 0x9B) and any other byte past printable ASCII show as "?",
// so no name can break the line or send the terminal a sequence.
TEST_F(BatchRun, ANameFromOutsideStandsPrintableInItsMessage) {
  Ran ran = Zinpo({"--csv", "B\x1b[2JAD\n\xc3\xa9.FED", "EQUAL.FED"});
  EXPECT_EQ(ran.status, 1);
  EXPECT_EQ(ran.err, "zinpo: B?[2JAD???.FED: No such file or directory\n");

  const std::string nowhere = (dir_ / "no\x9b" / "printer.txt").string();
  ran = Zinpo({"--print", "EQUAL.FED"}, std::nullopt, nowhere);
  EXPECT_EQ(ran.status, 1);
  EXPECT_EQ(ran.err, "zinpo: printing stopped at EQUAL.FED: the printer stream " +
                         (dir_ / "no?" / "printer.txt").string() +
                         " cannot be opened or written (error code 25); 0 analyses printed "
                         "before it\n");
}

// A table written to a file past a file-size limit: the row it reached is
// cut there, and the run ends with one line and status 1 (not killed by
// SIGXFSZ mid-row).
TEST_F(BatchRun, ATableBeyondAFileSizeLimitEndsWithOneLine) {
  const rlim_t limit = 500;
  Ran ran = Zinpo({"--csv", "EQUAL.FED", "DIFFERENT.FED"}, limit);
  EXPECT_EQ(ran.status, 1);
  EXPECT_EQ(ran.err, "zinpo: the table could not be written: File too large\n");
  EXPECT_EQ(ran.out, ReadAll(kData / "two_clients.csv").substr(0, limit));
}

TEST_F(BatchRun, ACommandLineNotUnderstoodIsRefusedBeforeAnyFile) {
  const std::vector<std::vector<std::string>> cases = {
      {"--print"},
      {"--print", "--columns", "5", "EQUAL.FED"},
      {"--print", "--columns=0", "EQUAL.FED"},
      {"--csv", "--paystub", "EQUAL.FED"},
      {"--csv", "--print", "EQUAL.FED"},
      {"--check"},
      {"--check", "--csv", "EQUAL.FED"},
      {"--print", "--check", "EQUAL.FED"},
      {"--check", "--columns", "2", "EQUAL.FED"},
      {"--print", "--colums", "3", "EQUAL.FED"},
      // Without a mode: a mistyped one, or client files alone.
      {"--prnt", "EQUAL.FED"},
      {"--bogus"},
      {"EQUAL.FED", "DIFFERENT.FED"},
  };
  for (const auto& args : cases) {
    Ran ran = Zinpo(args);
    EXPECT_EQ(ran.status, 2) << args.back();
    EXPECT_NE(ran.err.find("usage: zinpo --print [--columns N] [--paystub] FILE.FED..."),
              std::string::npos)
        << ran.err;
    EXPECT_EQ(ran.out, "");
    EXPECT_FALSE(fs::exists(Printer()));
  }
  // "--" ends the options: a file may have any name.
  fs::copy_file(dir_ / "EQUAL.FED", dir_ / "--paystub");
  Ran ran = Zinpo({"--print", "--columns=2", "--", "--paystub"});
  EXPECT_EQ(ran.status, 0) << ran.err;
  EXPECT_NE(Printed().find("COLUMN 1  COLUMN 2\n"), std::string::npos) << Printed();
  EXPECT_EQ(Printed().find("TAX TO PREPAY"), std::string::npos);
}

// A client file named alone was meant to be printed: it is refused as the
// block file it is not, with the same line and status as ever, and a second
// line gives the command that prints it, typed as a shell takes it. That line
// comes for a file that reads as a whole client file, whatever its name, and
// for no other.
TEST_F(BatchRun, AClientFileNamedAsTheBlockFileIsRefusedWithTheCommandThatPrintsIt) {
  const std::string equal = ReadAll(dir_ / "EQUAL.FED");
  WriteAll(dir_ / "SAVED.BAK", equal);
  WriteAll(dir_ / "-OLD.FED", equal);
  WriteAll(dir_ / "MY CLIENT.FED", equal);
  WriteAll(dir_ / "SHORT.FED", equal.substr(0, equal.size() / 2));
  const auto refused = [](const std::string& name) {
    return "zinpo: cannot read the block file " + name + " (not in a private block directory)\n";
  };
  struct Case {
    std::vector<std::string> args;
    std::string err;
  } cases[] = {
      {{"EQUAL.FED"},
       refused("EQUAL.FED") +
           "zinpo: EQUAL.FED is a client file: zinpo --print EQUAL.FED prints it\n"},
      {{"SAVED.BAK"},
       refused("SAVED.BAK") +
           "zinpo: SAVED.BAK is a client file: zinpo --print SAVED.BAK prints it\n"},
      // After --print a name that begins with a minus is an option, unless
      // "--" ends the options first.
      {{"--", "-OLD.FED"},
       refused("-OLD.FED") +
           "zinpo: -OLD.FED is a client file: zinpo --print -- -OLD.FED prints it\n"},
      {{"MY CLIENT.FED"},
       refused("MY CLIENT.FED") + "zinpo: MY CLIENT.FED is a client file: zinpo --print 'MY "
                                  "CLIENT.FED' prints it\n"},
      {{"SHORT.FED"}, refused("SHORT.FED")},
      {{"MISSING.FED"}, refused("MISSING.FED")},
  };
  for (const Case& c : cases) {
    const fs::path file = dir_ / c.args.back();
    const std::string before = fs::exists(file) ? ReadAll(file) : "";
    Ran ran = Zinpo(c.args);
    EXPECT_EQ(ran.status, 1) << c.args.back();
    EXPECT_EQ(ran.err, c.err);
    EXPECT_EQ(ran.out, "");
    EXPECT_FALSE(fs::exists(Printer())) << c.args.back();
    EXPECT_EQ(fs::exists(file) ? ReadAll(file) : "", before) << c.args.back();
  }
}

// A signal ends a run at the printer's wait at once, and the print command
// goes with it instead of being left running on its own.
TEST_F(BatchRun, ASignalEndsThePrintingAndTheCommandWithIt) {
  // The command notes its pid, then never reads: zinpo waits on it.
  const fs::path marker = dir_ / "command-pid", command = dir_ / "stuck-printer";
  {
    std::ofstream script(command);
    script << "#!/bin/sh\necho $$ > " << marker.string() << "\nexec /bin/sleep 100000\n";
  }
  fs::permissions(command, fs::perms::owner_all);
  pid_t printerPid = 0;
  std::chrono::steady_clock::time_point sent;
  Ran ran = Zinpo({"--print", "EQUAL.FED"}, std::nullopt, "|" + command.string(), [&](pid_t zinpo) {
    for (int i = 0; i < 300 && printerPid == 0; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      std::ifstream(marker) >> printerPid;
    }
    sent = std::chrono::steady_clock::now();
    kill(zinpo, SIGTERM);
  });
  const auto took = std::chrono::steady_clock::now() - sent;
  ASSERT_GT(printerPid, 0) << "the print command never started";
  EXPECT_EQ(ran.status, 128 + SIGTERM) << ran.err;
  // The page went into the pipe, but the command never took it.
  EXPECT_EQ(ran.err, "zinpo: ended by a signal; 0 analyses sent to the printer before it\n");
  EXPECT_LT(took, std::chrono::seconds(2)) << "the printer's bound ran out instead";
  // Killed and reaped by zinpo: no such process any more.
  const bool outlived = kill(printerPid, 0) == 0;
  EXPECT_FALSE(outlived) << "the print command outlived zinpo";
  if (outlived) kill(printerPid, SIGKILL);
}

// A client file as the federal analysis saves it: the entries typed, then
// the spreadsheet menu's save under `name`.
std::string SavedByTheAnalysis(const std::string& name, const std::function<void(Record&)>& enter) {
  Session s(KeyScript().Type("4").Line(name));
  enter(s.record());
  s.Run(Place::kSpreadsheetMenu);
  return s.platform().drives.Text(name + ".FED").value_or("(not saved)");
}

// A single client with one exemption, the salary typed on screen 2.
std::function<void(Record&)> Single(const char* client, const char* salary,
                                    const std::function<void(Record&)>& more = nullptr) {
  return [=](Record& r) {
    r.ClientName = client;
    r.FilingStatus = "I";
    r.ExemptionCount = "1";
    r.ClientSalary = salary;
    if (more) more(r);
  };
}

const char kCheckHeading[] =
    "Where each client's figures depart from the 1987 Form 1040. Each departure\n"
    "is taken alone, against this program's own return; CAPITAL GAINS is taken\n"
    "as the net capital gain. TAX CHANGE is the form's regular tax less this\n"
    "program's.\n"
    "\n"
    "  WHAT DEPARTS                  FIGURE     THIS PROGRAM   1987 FORM  TAX CHANGE\n";

// The returns of doc/figures.md ("What the figures are"), saved by the analysis,
// and the two fixture files, checked in one run. Single with one exemption:
// the taxable income is the salary less 2,540 and 1,900.
//   ADAMS 29,440: 25,000, 4,744 by the schedule; the Table's line 25,000 to
//     25,050 gives the tax on 25,025, 4,751.
//   BAKER 64,440 and a gain of 40,000: 100,000, 32,464; at 28 % the gain
//     adds 11,200 to the 17,064 on 60,000 (no Table from 50,000 on).
//   CLARK 30,000 and a loss of 10,000: an AGI of 20,000 and 15,560 taxed
//     2,262 (the Table's 15,550 to 15,600: 2,264.25); with the loss limited
//     to 3,000, 27,000 and 22,560 taxed 2,448 + .28 x 5,760 = 4,060.80.
//   DAVIS 30,000 and 2,000 of moving: an AGI of 28,000 and 23,560 taxed
//     4,340.79 (4,340.80 with its cent cut); the Table's 23,550 to 23,600
//     gives 2,448 + .28 x 6,775 = 4,345; on the form the moving is an
//     itemized deduction below the standard 2,540, so the AGI is 30,000 and
//     25,560 is taxed 4,900.80, 560 more.
//   EQUAL and DIFFERENT, joint, 58,650 taxed 13,617.50: nothing departs.
TEST_F(BatchRun, TheCheckOfTheReadmesReturnsAndOfTheFixtures) {
  const std::function<void(Record&)> none;
  WriteAll(dir_ / "ADAMS.FED", SavedByTheAnalysis("ADAMS", Single("ADAMS", "29440")));
  WriteAll(dir_ / "BAKER.FED", SavedByTheAnalysis("BAKER", Single("BAKER", "64440", [](Record& r) {
                                                    r.CapitalGains = "40000";
                                                  })));
  WriteAll(dir_ / "CLARK.FED", SavedByTheAnalysis("CLARK", Single("CLARK", "30000", [](Record& r) {
                                                    r.CapitalGains = "-10000";
                                                  })));
  WriteAll(dir_ / "DAVIS.FED", SavedByTheAnalysis("DAVIS", Single("DAVIS", "30000", [](Record& r) {
                                                    r.MovingExpense = "2000";
                                                  })));
  Ran ran = Zinpo({"--check", "ADAMS.FED", "BAKER.FED", "CLARK.FED", "DAVIS.FED", "EQUAL.FED",
                   "DIFFERENT.FED"});
  EXPECT_EQ(ran.status, 0) << ran.err;
  EXPECT_EQ(ran.err, "");
  EXPECT_EQ(ran.out, std::string(kCheckHeading) +
                         "\n"
                         "ADAMS.FED: ADAMS\n"
                         "  Tax Table                     regular tax    4,744.00    4,751.00 "
                         "       7.00\n"
                         "\n"
                         "BAKER.FED: BAKER\n"
                         "  28 % maximum on capital gain  regular tax   32,464.00   28,264.00 "
                         "   4,200.00-\n"
                         "\n"
                         "CLARK.FED: CLARK\n"
                         "  Tax Table                     regular tax    2,262.00    2,264.00 "
                         "       2.00\n"
                         "  capital loss limit            AGI           20,000.00   27,000.00 "
                         "   1,798.80\n"
                         "\n"
                         "DAVIS.FED: DAVIS\n"
                         "  Tax Table                     regular tax    4,340.79    4,345.00 "
                         "       4.21\n"
                         "  moving expenses, not itemized AGI           28,000.00   30,000.00 "
                         "     560.00\n"
                         "\n"
                         "EQUAL.FED: KIM AND SAM\n"
                         "  no departure found\n"
                         "\n"
                         "DIFFERENT.FED: PARK, KIM & SAM\n"
                         "  no departure found\n");
  // Nothing printed, nothing written beside the files.
  EXPECT_FALSE(fs::exists(Printer()));
  EXPECT_EQ(ReadAll(dir_ / "EQUAL.FED"), ReadAll(kData / "EQUAL.FED"));
}

// Files that cannot be read are named as in the other modes and the run goes
// on; so does a return with an amount too large to compute, and one whose
// filing status is none of the four says so.
TEST_F(BatchRun, TheCheckNamesWhatItCannotCheckAndGoesOn) {
  WriteAll(dir_ / "SHORT.FED", ReadAll(dir_ / "EQUAL.FED").substr(0, 100));
  WriteAll(dir_ / "HUGE.FED", SavedByTheAnalysis("HUGE", Single("HUGE", "1E39")));
  WriteAll(dir_ / "NOSTATUS.FED",
           SavedByTheAnalysis("NOSTATUS",
                              Single("NOBODY", "29440", [](Record& r) { r.FilingStatus = ""; })));
  Ran ran = Zinpo({"--check", "MISSING.FED", "SHORT.FED", "HUGE.FED", "NOSTATUS.FED", "EQUAL.FED"});
  EXPECT_EQ(ran.status, 1);
  EXPECT_EQ(ran.err,
            "zinpo: MISSING.FED: No such file or directory\n"
            "zinpo: SHORT.FED: not a client file (it ends before its 410 items)\n"
            "zinpo: HUGE.FED: an amount too large to compute (error code 6)\n");
  EXPECT_EQ(ran.out, std::string(kCheckHeading) +
                         "\n"
                         "NOSTATUS.FED: NOBODY\n"
                         "  no filing status I, H, J or E: nothing to check\n"
                         "\n"
                         "EQUAL.FED: KIM AND SAM\n"
                         "  no departure found\n");
}

}  // namespace
}  // namespace kesta
