// The way to the report program and back: the print step hands the block to
// the real zinpo, which prints the analysis and starts the federal analysis
// again (here a catcher standing in for it beside a copy of zinpo) with every
// item as it was handed over.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/system_platform.h"
#include "record/shared_block.h"
#include "sheet/report.h"
#include "shell/main_menu.h"
#include "support/distinct_record.h"
#include "support/session.h"

extern char** environ;

namespace kesta {
namespace {

namespace fs = std::filesystem;
using testing::Session;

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

// A private directory holding a copy of zinpo and, as "kolvan" beside it, the
// catcher: zinpo looks for its sibling beside itself first.
class ReportProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string templ = (fs::temp_directory_path() / "kesta-report-test-XXXXXX").string();
    ASSERT_NE(mkdtemp(templ.data()), nullptr);
    dir_ = templ;
    fs::copy_file(BuildDirectory() / "zinpo", dir_ / "zinpo");
    fs::copy_file(BuildDirectory() / "kesta_block_catcher", dir_ / "kolvan");
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Runs the copy of zinpo on a block file, without a terminal; its exit status.
  int RunZinpo(const std::string& blockFile, const std::string& printer) {
    std::vector<std::string> env = {"KESTA_PRINTER=" + printer, "PATH=/nonexistent",
                                    "TMPDIR=" + dir_.string()};
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string program = (dir_ / "zinpo").string();
    std::string arg = blockFile;
    std::vector<char*> argv = {program.data(), arg.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    std::string out = (dir_ / "stdout").string();
    std::string err = (dir_ / "stderr").string();
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid;
    int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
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

  const std::string blockFile = WriteBlockFile(s.handedOver->block);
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
  EXPECT_EQ(ReadAll(printer), AnalysisReport(handed, SystemPlatform().Today()));
  // Nothing of zinpo's stays behind in the user's shell.
  EXPECT_EQ(Stderr(), "");

  // The federal analysis started with that block goes straight to the
  // spreadsheet menu with the data intact.
  Session again{KeyScript()};
  again.record() = *back.record;
  EXPECT_EQ(StartUp(again.program()), Place::kSpreadsheetMenu);
  EXPECT_TRUE(again.record() == handed);
}

TEST_F(ReportProgram, APrinterFailureSaysWhatFailedAndTheBlockStillGoesBack) {
  Session& s = HandOver();
  ASSERT_TRUE(s.handedOver);
  const std::string blockFile = WriteBlockFile(s.handedOver->block);
  const std::string printer = (dir_ / "no-such-directory" / "printer.txt").string();
  ASSERT_EQ(RunZinpo(blockFile, printer), 0) << Stderr();
  EXPECT_NE(Stderr().find("could not be printed to " + printer), std::string::npos) << Stderr();
  EXPECT_NE(Stderr().find("CHECK FOR PRINTER FAULT - ERROR CODE 25"), std::string::npos);
  EXPECT_EQ(ReadAll(Caught()), s.handedOver->block);
}

TEST_F(ReportProgram, AMissingOrDamagedBlockFileEndsItWithAMessage) {
  const std::string printer = (dir_ / "printer.txt").string();
  EXPECT_EQ(RunZinpo((dir_ / "missing").string(), printer), 1);
  EXPECT_NE(Stderr().find("zinpo: cannot read the block file"), std::string::npos) << Stderr();

  std::string damaged = WriteBlock(Record{});
  damaged.resize(damaged.size() / 2);
  EXPECT_EQ(RunZinpo(WriteBlockFile(damaged), printer), 1);
  EXPECT_NE(Stderr().find("zinpo: the shared block is damaged"), std::string::npos) << Stderr();
  // Nothing printed, nothing handed on.
  EXPECT_FALSE(fs::exists(printer));
  EXPECT_FALSE(fs::exists(Caught()));
}

}  // namespace
}  // namespace kesta
