// The way to the report program and back: the print step hands the block to
// the real zinpo, which prints the analysis and starts the federal analysis
// again (here a catcher standing in for it beside a copy of zinpo) with every
// item as it was handed over.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/main_menu.h"
#include "batch/report.h"
#include "platform/system_platform.h"
#include "record/shared_block.h"
#include "support/disk_files.h"
#include "support/distinct_record.h"
#include "support/program_run.h"
#include "support/session.h"

namespace kesta {
namespace {

namespace fs = std::filesystem;
using testing::BuildDirectory;
using testing::ReadAll;
using testing::Session;
using testing::StartProgram;
using testing::WaitForProgram;

// A private directory holding a copy of zinpo and, as "kolvan" beside it, the
// catcher: zinpo looks for its sibling beside itself first.
class ReportProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = testing::MakeTempDirectory("report-test");
    ASSERT_FALSE(dir_.empty());
    fs::copy_file(BuildDirectory() / "zinpo", dir_ / "zinpo");
    fs::copy_file(BuildDirectory() / "kesta_block_catcher", dir_ / "kolvan");
  }
  void TearDown() override {
    fs::remove_all(dir_);
    for (const fs::path& d : blockDirs_) fs::remove_all(d);
  }

  // A block file as the federal analysis hands it over (removed after the
  // test whatever became of it).
  std::string BlockFile(const std::string& block) {
    std::string file = WriteBlockFile(block);
    blockDirs_.push_back(fs::path(file).parent_path());
    return file;
  }

  // Runs the copy of zinpo on a block file, without a terminal; its exit status.
  int RunZinpo(const std::string& blockFile, const std::string& printer) {
    return WaitForProgram(StartZinpo(blockFile, printer));
  }
  pid_t StartZinpo(const std::string& blockFile, const std::string& printer) {
    return StartProgram(
        {(dir_ / "zinpo").string(), blockFile},
        {"KESTA_PRINTER=" + printer, "PATH=/nonexistent", "TMPDIR=" + dir_.string()},
        dir_ / "stderr");
  }

  std::string Stderr() { return ReadAll(dir_ / "stderr"); }
  fs::path Caught() { return dir_ / "caught.block"; }

  // The print step of a record whose every item has its own value: notes,
  // two columns, no paystub analysis, then "C".
  Session& HandOver() {
    session_ = std::make_unique<Session>(KeyScript()
                                             .Line("NOTE ONE")
                                             .Line(".")
                                             .Enter()
                                             .Line("NOTE FOUR")
                                             .Line("2")
                                             .Line("N")
                                             .Type("C"));
    session_->record() = testing::DistinctRecord();
    session_->Run(Place::kPrintStep);
    return *session_;
  }

  fs::path dir_;
  std::vector<fs::path> blockDirs_;
  std::unique_ptr<Session> session_;
};

TEST_F(ReportProgram, EveryItemOfTheBlockComesBackEqual) {
  Session& s = HandOver();
  ASSERT_TRUE(s.handedOver);
  EXPECT_EQ(s.handedOver->program, "zinpo");
  const Record handed = s.record();
  EXPECT_EQ(handed.SuiteEntryFlag, 1);
  EXPECT_EQ(handed.ReportReturnFlag, 1);
  EXPECT_EQ(handed.NoteLine1, "NOTE ONE");
  EXPECT_EQ(handed.NoteLine2, "");
  EXPECT_EQ(handed.NoteLine4, "NOTE FOUR");
  EXPECT_EQ(handed.PrintColumns, 2);
  EXPECT_EQ(handed.PrintPaystubAnswer, "N");
  EXPECT_EQ(s.handedOver->block, WriteBlock(handed));

  const std::string blockFile = BlockFile(s.handedOver->block);
  const std::string printer = (dir_ / "printer.txt").string();
  ASSERT_EQ(RunZinpo(blockFile, printer), 0) << Stderr();

  // Handed back byte for byte, and read back item for item.
  EXPECT_EQ(ReadAll(Caught()), s.handedOver->block);
  BlockRead back = ReadBlock(ReadAll(Caught()));
  ASSERT_TRUE(back.record) << back.error;
  EXPECT_TRUE(*back.record == handed);
  // zinpo took its block file: nothing of it is left.
  EXPECT_FALSE(fs::exists(blockFile));
  EXPECT_FALSE(fs::exists(fs::path(blockFile).parent_path()));
  // The analysis went to the printer stream.
  SystemPlatform platform;
  EXPECT_EQ(ReadAll(printer), PrintedAnalysis(handed, platform));
  // Nothing of zinpo's stays behind in the user's shell.
  EXPECT_EQ(Stderr(), "");

  // The federal analysis started with that block goes straight to the
  // spreadsheet menu with the data intact.
  Session again{KeyScript()};
  again.record() = *back.record;
  EXPECT_EQ(StartUp(again.program()), Place::kSpreadsheetMenu);
  EXPECT_TRUE(again.record() == handed);
}

TEST_F(ReportProgram, AFailureWhilePrintingIsNamedTrulyAndTheBlockStillGoesBack) {
  Record tooLarge = testing::DistinctRecord();
  // The gross salary, fica salary less deferred, is past single precision.
  tooLarge.ColClientFicaSalary[1] = 3e38f;
  tooLarge.ColClientDeferred[1] = -3e38f;
  const std::string printer = (dir_ / "printer.txt").string();
  const std::string unwritable = (dir_ / "no-such-directory" / "printer.txt").string();
  struct Case {
    const char* what;
    std::string block, printer, message;
  } cases[] = {
      {"a printer that cannot be written", WriteBlock(testing::DistinctRecord()), unwritable,
       "zinpo: the analysis could not be printed to " + unwritable +
           ": CHECK FOR PRINTER FAULT - ERROR CODE 25 \n"},
      {"a value too large to store", WriteBlock(tooLarge), printer,
       "zinpo: the analysis could not be printed: A VALUE IS TOO LARGE TO STORE - ERROR CODE 6 \n"},
  };
  for (const Case& c : cases) {
    fs::remove(Caught());
    ASSERT_EQ(RunZinpo(BlockFile(c.block), c.printer), 0) << c.what << ": " << Stderr();
    EXPECT_EQ(Stderr(), c.message) << c.what;
    EXPECT_EQ(ReadAll(Caught()), c.block) << c.what;
  }
}

TEST_F(ReportProgram, WithoutTheAnalysisToGoBackToTheBlockFileIsKeptAndNamed) {
  const std::string block = WriteBlock(testing::DistinctRecord());
  const fs::path kolvan = dir_ / "kolvan";
  struct Case {
    const char* what;
    std::function<void()> spoil;
  } cases[] = {
      {"not executable", [&] { fs::permissions(kolvan, fs::perms::owner_read); }},
      {"missing", [&] { fs::remove(kolvan); }},
  };
  for (const Case& c : cases) {
    c.spoil();
    const std::string file = BlockFile(block);
    EXPECT_EQ(RunZinpo(file, (dir_ / "printer.txt").string()), 1) << c.what;
    EXPECT_EQ(ReadAll(file), block) << c.what;
    const std::string err = Stderr();
    EXPECT_EQ(err.rfind("zinpo: cannot start kolvan (", 0), 0u) << c.what << ": " << err;
    EXPECT_NE(err.find("\nzinpo: the analysis is kept in " + file + "\n"), std::string::npos)
        << c.what << ": " << err;
    EXPECT_NE(err.find("\nzinpo: to go on with it, run: " + kolvan.string() + " " + file + "\n"),
              std::string::npos)
        << c.what << ": " << err;
    EXPECT_FALSE(fs::exists(Caught())) << c.what;
  }
}

// The block file's name stands in the message as every name from outside
// does: a control code in the temporary directory's name shows as "?".
TEST_F(ReportProgram, TheNameOfTheBlockKeptIsShownPrintable) {
  const fs::path odd = dir_ / "\x1b[2Jtmp";
  fs::create_directory(odd);
  const char* tmp = std::getenv("TMPDIR");
  const std::string before = tmp != nullptr ? tmp : "";
  setenv("TMPDIR", odd.c_str(), 1);
  const std::string file = BlockFile(WriteBlock(testing::DistinctRecord()));
  if (tmp != nullptr) {
    setenv("TMPDIR", before.c_str(), 1);
  } else {
    unsetenv("TMPDIR");
  }
  ASSERT_EQ(file.rfind(odd.string(), 0), 0u) << file;
  fs::remove(dir_ / "kolvan");
  EXPECT_EQ(RunZinpo(file, (dir_ / "printer.txt").string()), 1);
  std::string shown = file;
  shown[shown.find('\x1b')] = '?';
  const std::string err = Stderr();
  EXPECT_NE(err.find("\nzinpo: the analysis is kept in " + shown + "\n"), std::string::npos) << err;
  EXPECT_EQ(err.find('\x1b'), std::string::npos) << err;
}

TEST_F(ReportProgram, ASignalWhilePrintingStopsItWithoutLosingTheBlock) {
  const std::string block = WriteBlock(testing::DistinctRecord());
  // A print command that never reads and says when it has started.
  const fs::path started = dir_ / "printing";
  const std::string printer =
      "|" + (BuildDirectory() / "kesta_block_catcher").string() + " --hold " + started.string();
  // Signalled as a terminal signals its foreground programs (zinpo and its
  // print command alike), or zinpo alone: then the command outlives the
  // signal, and zinpo must not sit out the printer's 5 seconds for it.
  struct Case {
    int signal;
    bool wholeGroup;
    bool handedBack;
    int status;
  } cases[] = {{SIGINT, true, true, 0},
               {SIGTERM, true, true, 0},
               {SIGHUP, true, false, 128 + SIGHUP},
               {SIGTERM, false, true, 0}};
  for (const Case& c : cases) {
    fs::remove(started);
    fs::remove(Caught());
    const std::string file = BlockFile(block);
    const pid_t zinpo = StartZinpo(file, printer);
    ASSERT_GT(zinpo, 0);
    for (int i = 0; i < 1000 && !fs::exists(started); ++i) usleep(10000);
    EXPECT_TRUE(fs::exists(started)) << strsignal(c.signal);
    const auto signalled = std::chrono::steady_clock::now();
    kill(c.wholeGroup ? -zinpo : zinpo, c.signal);
    EXPECT_EQ(WaitForProgram(zinpo), c.status) << strsignal(c.signal) << ": " << Stderr();
    EXPECT_LT(std::chrono::steady_clock::now() - signalled, std::chrono::seconds(3))
        << strsignal(c.signal);
    if (c.handedBack) {
      EXPECT_EQ(ReadAll(Caught()), block) << strsignal(c.signal);
      EXPECT_FALSE(fs::exists(file)) << strsignal(c.signal);
    } else {
      EXPECT_FALSE(fs::exists(Caught())) << strsignal(c.signal);
      EXPECT_EQ(ReadAll(file), block) << strsignal(c.signal);
      EXPECT_NE(Stderr().find("zinpo: the analysis is kept in " + file + "\n"), std::string::npos)
          << Stderr();
    }
  }
}

TEST_F(ReportProgram, AMissingOrDamagedBlockFileEndsItWithAMessage) {
  const std::string printer = (dir_ / "printer.txt").string();
  EXPECT_EQ(RunZinpo((dir_ / "missing").string(), printer), 1);
  EXPECT_NE(Stderr().find("zinpo: cannot read the block file"), std::string::npos) << Stderr();

  std::string damaged = WriteBlock(Record{});
  damaged.resize(damaged.size() / 2);
  EXPECT_EQ(RunZinpo(BlockFile(damaged), printer), 1);
  EXPECT_NE(Stderr().find("zinpo: the shared block is damaged"), std::string::npos) << Stderr();
  // Nothing printed, nothing handed on.
  EXPECT_FALSE(fs::exists(printer));
  EXPECT_FALSE(fs::exists(Caught()));
}

}  // namespace
}  // namespace kesta
