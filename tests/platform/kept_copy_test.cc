// The kept copy of an analysis in the user's state directory: written whole
// and private, named for its holder, offered once no running program holds
// it, and taken by the rules of a block file.
#include "platform/kept_copy.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/block_file.h"
#include "platform/process_start.h"
#include "platform/this_machine.h"
#include "record/shared_block.h"
#include "support/disk_files.h"
#include "support/program_run.h"

namespace kesta {
namespace {

namespace fs = std::filesystem;
using testing::EndedProcess;
using testing::Names;
using testing::ReadAll;

std::string Block(const std::string& client) {
  Record r;
  r.SuiteEntryFlag = 1;
  r.ReportReturnFlag = 1;
  r.ClientName = client;
  return WriteBlock(r);
}

int ModeOf(const fs::path& p) {
  struct stat st {};
  return lstat(p.c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 07777) : -1;
}

void SetAge(const fs::path& p, time_t seconds) {
  time_t then = time(nullptr) - seconds;
  timespec times[2] = {{then, 0}, {then, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, p.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << p;
}

class KeptCopyTest : public ::testing::Test {
 protected:
  // The test's own state directory (tests/support/scratch_state.cc).
  fs::path State() { return fs::path(std::getenv("XDG_STATE_HOME")); }
  fs::path Dir() { return State() / "kesta-federal"; }
  fs::path Own() { return Dir() / CopyFileName(ThisHolder()); }

  // A copy held by `holder`, written as a program writes it.
  fs::path Put(const CopyHolder& holder, const std::string& text, const std::string& prefix = "") {
    fs::create_directories(Dir());
    fs::permissions(Dir(), fs::perms::owner_all, fs::perm_options::replace);
    const fs::path p = Dir() / (prefix + CopyFileName(holder));
    std::ofstream(p, std::ios::binary) << text;
    fs::permissions(p, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace);
    return p;
  }
  CopyHolder Ended() { return {EndedProcess(), 5, HostPart()}; }
};

TEST_F(KeptCopyTest, ACopysNameSaysWhoHoldsIt) {
  const CopyHolder holder{4242, 987654, "my-host.example"};
  EXPECT_EQ(CopyFileName(holder), "analysis-4242-987654-my-host.example");
  EXPECT_EQ(HolderOf(CopyFileName(holder)), holder);
  for (const char* name : {".analysis-4242-987654-vm", "analysis-4242-987654", "analysis--98-vm",
                           "analysis-4242--vm", "analysis-0-98-vm", "analysis-42x-98-vm",
                           "analysis-4242-98-v/m", "analysis-4242-98-", "kesta-AbC123", "block"}) {
    EXPECT_FALSE(HolderOf(name)) << name;
  }
}

TEST_F(KeptCopyTest, AWriteIsWholeAndPrivateInTheDirectoriesItMakes) {
  const fs::path base = State() / "deeper";
  setenv("XDG_STATE_HOME", base.c_str(), 1);
  KeptCopy copy;
  ASSERT_TRUE(copy.Write("first"));
  EXPECT_EQ(ModeOf(base), 0700);
  EXPECT_EQ(ModeOf(Dir()), 0700);
  EXPECT_EQ(ModeOf(Own()), 0600);
  EXPECT_EQ(ReadAll(Own()), "first");
  // A directory others may use is made private before the next copy goes in.
  fs::permissions(Dir(), fs::perms::group_read | fs::perms::others_exec, fs::perm_options::add);
  ASSERT_TRUE(copy.Write("second"));
  EXPECT_EQ(ModeOf(Dir()), 0700);
  EXPECT_EQ(ReadAll(Own()), "second");
  // Nothing written beside it is left behind.
  EXPECT_EQ(Names(Dir()), std::vector<std::string>{Own().filename().string()});
  copy.Remove();
  EXPECT_TRUE(Names(Dir()).empty());
}

TEST_F(KeptCopyTest, AStateDirectoryThatCannotBeUsedKeepsNothing) {
  struct Case {
    const char* what;
    void (*make)(const fs::path& state);
  } cases[] = {
      {"under a plain file", [](const fs::path& s) { std::ofstream(s) << "x"; }},
      {"a link",
       [](const fs::path& s) {
         fs::create_directories(s);
         fs::create_directory(s / "elsewhere");
         fs::permissions(s / "elsewhere", fs::perms::owner_all, fs::perm_options::replace);
         fs::create_directory_symlink(s / "elsewhere", s / "kesta-federal");
       }},
  };
  int n = 0;
  for (const Case& c : cases) {
    const fs::path state = fs::path(std::getenv("XDG_STATE_HOME")) / ("case" + std::to_string(n++));
    c.make(state);
    setenv("XDG_STATE_HOME", state.c_str(), 1);
    EXPECT_FALSE(KeptCopy().Write(Block("X"))) << c.what;
    EXPECT_FALSE(fs::exists(state / "elsewhere" / CopyFileName(ThisHolder()))) << c.what;
    setenv("XDG_STATE_HOME", state.parent_path().c_str(), 1);
  }
}

TEST_F(KeptCopyTest, LeftCopiesAreThoseNoRunningProgramHoldsNewestFirst) {
  ASSERT_TRUE(KeptCopy().Write(Block("MINE")));  // held: this process runs
  const fs::path older = Put(Ended(), Block("OLDER"));
  const fs::path newer = Put(Ended(), Block("NEWER"));
  // This process's id, but a process that started at another moment.
  const fs::path reused = Put({getpid(), ThisHolder().started + 1, HostPart()}, Block("REUSED"));
  const fs::path elsewhere =
      Put({getpid(), ThisHolder().started, "another-machine"}, Block("ELSEWHERE"));
  Put(Ended(), "a damaged block");
  Put(Ended(), Block("HALF WRITTEN"), ".");
  std::ofstream(Dir() / "notes") << Block("NOT A COPY");
  SetAge(older, 300);
  SetAge(newer, 100);
  SetAge(reused, 200);
  SetAge(elsewhere, 400);

  std::vector<std::string> got;
  for (const LeftCopy& c : LeftCopies()) {
    got.push_back(c.clientName);
    EXPECT_EQ(fs::path(c.path).parent_path(), Dir()) << c.clientName;
  }
  EXPECT_EQ(got, (std::vector<std::string>{"NEWER", "REUSED", "OLDER", "ELSEWHERE"}));
  ASSERT_FALSE(LeftCopies().empty());
  EXPECT_EQ(LeftCopies().front().path, newer.string());
  EXPECT_NEAR(static_cast<double>(LeftCopies().front().written),
              static_cast<double>(time(nullptr) - 100), 2);
}

// A program that ended while its parent has not yet collected it (a zombie:
// its id and start time still stand in /proc) holds nothing: its copy is
// offered, where a container's first process collects no ended children.
TEST_F(KeptCopyTest, AProgramThatEndedHoldsNothingBeforeItIsCollected) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) _exit(0);
  siginfo_t info{};
  ASSERT_EQ(waitid(P_PID, static_cast<id_t>(child), &info, WEXITED | WNOWAIT), 0);
  const std::string stat = ReadAll("/proc/" + std::to_string(child) + "/stat");
  std::istringstream fields(stat.substr(stat.rfind(')') + 1));
  std::string state, field;
  fields >> state;
  for (int i = 4; i <= 22; ++i) fields >> field;
  EXPECT_EQ(state, "Z");
  Put({child, std::stoull(field), HostPart()}, Block("ENDED"));

  std::vector<std::string> got;
  for (const LeftCopy& c : LeftCopies()) got.push_back(c.clientName);
  EXPECT_EQ(got, std::vector<std::string>{"ENDED"});
  int status = 0;
  waitpid(child, &status, 0);
}

TEST_F(KeptCopyTest, AMomentIsShownAsMonthDayYearHourMinute) {
  const char* tz = std::getenv("TZ");
  const std::string saved = tz ? tz : "";
  setenv("TZ", "UTC0", 1);
  tzset();
  // February 1st, 1970, 13:07 and 9 seconds.
  EXPECT_EQ(CopyTime(31 * 86400 + 13 * 3600 + 7 * 60 + 9), "02-01-1970 13:07");
  if (tz) {
    setenv("TZ", saved.c_str(), 1);
  } else {
    unsetenv("TZ");
  }
  tzset();
}

TEST_F(KeptCopyTest, TheFirstCopyTakesThePlaceOfTheSameAnalysisLeftOver) {
  const fs::path same = Put(Ended(), Block("SMITH"));
  const fs::path other = Put(Ended(), Block("JONES"));
  const fs::path half = Put(Ended(), Block("JONES"), ".");
  ASSERT_TRUE(KeptCopy().Write(Block("SMITH")));
  EXPECT_FALSE(fs::exists(same));
  EXPECT_FALSE(fs::exists(half));
  EXPECT_EQ(ReadAll(other), Block("JONES"));
  EXPECT_EQ(ReadAll(Own()), Block("SMITH"));
}

// A copy that would pass the file-size limit is a copy that cannot be kept,
// as on a full disk: the program goes on, the copy before it stays whole, and
// nothing half written is left beside it.
TEST_F(KeptCopyTest, ACopyPastTheFileSizeLimitIsNotKeptAndTheOldOneStays) {
  ASSERT_TRUE(KeptCopy().Write("first"));
  const int result = testing::InChild([] {
    if (!StartProcess()) return 30;
    struct rlimit limit = {100, RLIM_INFINITY};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 31;
    KeptCopy copy;
    return copy.Write(Block("SMITH")) ? 1 : 0;
  });
  EXPECT_EQ(result, 0) << "-1: ended by a signal; 1: taken as kept";
  EXPECT_EQ(ReadAll(Own()), "first");
  EXPECT_EQ(Names(Dir()), std::vector<std::string>{Own().filename().string()});
}

TEST_F(KeptCopyTest, ACopyIsTakenByTheRulesOfABlockFile) {
  const fs::path left = Put(Ended(), Block("SMITH"));
  {
    BlockFile file(left);
    ASSERT_TRUE(file.text()) << file.error();
    EXPECT_EQ(*file.text(), Block("SMITH"));
    file.Delete();
    EXPECT_FALSE(fs::exists(left));
    EXPECT_TRUE(fs::is_directory(Dir()));
  }
  const fs::path other = State() / "other";
  fs::create_directory(other);
  fs::permissions(other, fs::perms::owner_all, fs::perm_options::replace);
  struct Case {
    const char* what;
    fs::path path;
    const char* error;
  } cases[] = {
      {"held by this process", Put(ThisHolder(), Block("MINE")), "held by a running program"},
      {"a copy's name in another private directory",
       [&] {
         std::ofstream(other / left.filename()) << Block("SMITH");
         return other / left.filename();
       }(),
       "not in a private block directory"},
      {"a link in the state directory",
       [&] {
         fs::create_symlink(other / left.filename(), left);
         return left;
       }(),
       "a link"},
  };
  for (const Case& c : cases) {
    BlockFile file(c.path);
    EXPECT_FALSE(file.text()) << c.what;
    EXPECT_EQ(file.error(), "cannot read the block file " + c.path.string() + " (" + c.error + ")")
        << c.what;
  }
  // A state directory that others may read holds nothing to take.
  const fs::path open = Put(Ended(), Block("OPEN"));
  fs::permissions(Dir(), fs::perms::others_read | fs::perms::others_exec, fs::perm_options::add);
  EXPECT_FALSE(BlockFile(open).text());
}

TEST_F(KeptCopyTest, TheAnalysisThatCannotBeShownLeavesTheCopyItCameIn) {
  const fs::path left = Put(Ended(), Block("SMITH"));
  const fs::path err = State() / "stderr";
  // Standard input and output are no terminal: the copy is read, not held.
  EXPECT_EQ(testing::RunProgram({(testing::BuildDirectory() / "kolvan").string(), left.string()},
                                {"TERM=xterm"}, err),
            1);
  EXPECT_EQ(ReadAll(left), Block("SMITH"));
  EXPECT_NE(ReadAll(err).find(left.string()), std::string::npos) << ReadAll(err);
}

}  // namespace
}  // namespace kesta
