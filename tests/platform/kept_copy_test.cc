// The kept copy of an analysis in the user's state directory: written whole
// and private, named for its holder, offered once no running program holds
// it, and taken by the rules of a block file.
#include "platform/kept_copy.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/block_file.h"
#include "platform/copy_hold.h"
#include "platform/process_start.h"
#include "platform/received_block.h"
#include "platform/this_machine.h"
#include "record/shared_block.h"
#include "support/disk_files.h"
#include "support/memory_limit.h"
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

// The names in the state directory `dir` but the lock files beside the
// copies.
std::vector<std::string> Copies(const fs::path& dir) {
  std::vector<std::string> names = Names(dir);
  std::erase_if(names, [](const std::string& n) { return HolderOfLockFile(n).has_value(); });
  return names;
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
  // Nothing written beside it is left behind but the lock file that says it
  // is held, which stays as long as this process runs.
  const std::string lock = LockFileName(ThisHolder());
  EXPECT_EQ(Names(Dir()), (std::vector<std::string>{Own().filename().string(), lock}));
  EXPECT_EQ(ModeOf(Dir() / lock), 0600);
  copy.Remove();
  EXPECT_EQ(Names(Dir()), std::vector<std::string>{lock});
}

TEST_F(KeptCopyTest, AStateDirectoryThatCannotBeUsedKeepsNothing) {
  const fs::path state = State() / "under-a-file";
  std::ofstream(state) << "x";
  setenv("XDG_STATE_HOME", state.c_str(), 1);
  EXPECT_FALSE(KeptCopy().Write(Block("X")));
}

// A dotfile manager makes the state directory a link of the user's to a
// private directory of the user's elsewhere: the copies are kept there,
// offered and taken as in the directory itself.
TEST_F(KeptCopyTest, AStateDirectoryThatIsALinkOfTheUsersOwnIsUsed) {
  const fs::path elsewhere = State() / "dotfiles";
  fs::create_directory(elsewhere);
  fs::permissions(elsewhere, fs::perms::owner_all, fs::perm_options::replace);
  fs::create_directory_symlink(elsewhere, Dir());
  ASSERT_TRUE(KeptCopy().Write(Block("MINE")));
  EXPECT_EQ(ReadAll(elsewhere / Own().filename()), Block("MINE"));
  const fs::path left = Put(Ended(), Block("LEFT"));
  const std::vector<LeftCopy> offered = LeftCopies();
  ASSERT_EQ(offered.size(), 1u);
  EXPECT_EQ(offered[0].path, left.string());
  BlockFile taken(left, BlockFile::Use::kTake);
  ASSERT_TRUE(taken.text()) << taken.error();
  taken.Delete();
  EXPECT_FALSE(fs::exists(elsewhere / left.filename()));
}

// A link of anyone else's, or one to a directory of anyone else's, is not
// the user's state directory: nothing is written through it, and nothing is
// taken through it.
TEST_F(KeptCopyTest, AStateDirectoryLinkOfAnotherUserIsRefused) {
  if (geteuid() != 0) GTEST_SKIP() << "giving a link or a directory to another user needs root";
  constexpr uid_t kOther = 65534;
  struct Case {
    const char* what;
    bool linkOthers, targetOthers;
  } cases[] = {
      {"another user's link to the user's private directory", true, false},
      {"the user's link to another user's private directory", false, true},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path state = State() / ("case" + std::to_string(n++));
    const fs::path target = state / "target";
    fs::create_directories(target);
    fs::permissions(target, fs::perms::owner_all, fs::perm_options::replace);
    const CopyHolder ended = Ended();
    std::ofstream(target / CopyFileName(ended)) << Block("LEFT");
    fs::create_directory_symlink(target, state / "kesta-federal");
    if (c.linkOthers) {
      ASSERT_EQ(lchown((state / "kesta-federal").c_str(), kOther, kOther), 0);
    }
    if (c.targetOthers) {
      ASSERT_EQ(chown(target.c_str(), kOther, kOther), 0);
    }
    setenv("XDG_STATE_HOME", state.c_str(), 1);
    EXPECT_FALSE(KeptCopy().Write(Block("X")));
    EXPECT_FALSE(fs::exists(target / CopyFileName(ThisHolder())));
    EXPECT_TRUE(LeftCopies().empty());
    EXPECT_FALSE(BlockFile(state / "kesta-federal" / CopyFileName(ended)).text());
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

// A process that does what `hold` asks (it says why not, or nothing) and then
// waits, holding what it took, until the test lets it end.
class ChildHolding {
 public:
  explicit ChildHolding(const std::function<std::string()>& hold) {
    int ready[2], go[2];
    if (pipe2(ready, O_CLOEXEC) != 0 || pipe2(go, O_CLOEXEC) != 0) {
      why_ = "no pipe";
      return;
    }
    pid_ = fork();
    if (pid_ == 0) {
      close(ready[0]);
      close(go[1]);
      const std::string why = hold() + "\n";
      if (write(ready[1], why.data(), why.size()) < 0) _exit(1);
      char c;
      while (read(go[0], &c, 1) > 0) {
      }
      _exit(0);
    }
    close(ready[1]);
    close(go[0]);
    go_ = go[1];
    char buf[256];
    ssize_t n = 0;
    for (ssize_t got;
         (got = read(ready[0], buf + n, sizeof buf - 1 - static_cast<size_t>(n))) > 0;) {
      n += got;
      if (buf[n - 1] == '\n') break;
    }
    close(ready[0]);
    why_ = n > 0 ? std::string(buf, static_cast<size_t>(n - 1)) : "ended before it said";
  }
  ~ChildHolding() { End(); }
  // Empty while the child holds.
  const std::string& why() const { return why_; }
  pid_t pid() const { return pid_; }
  // Lets the child end, and waits for it.
  void End() {
    if (go_ >= 0) close(go_);
    go_ = -1;
    if (pid_ > 0) waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  int go_ = -1;
  std::string why_;
};

// When process `pid` started, as /proc says.
unsigned long long StartedOf(pid_t pid) {
  const std::string stat = ReadAll("/proc/" + std::to_string(pid) + "/stat");
  std::istringstream fields(stat.substr(stat.rfind(')') + 1));
  std::string field;
  for (int i = 3; i <= 22; ++i) fields >> field;
  return std::stoull(field);
}

// The names of the left copies offered.
std::vector<std::string> Offered() {
  std::vector<std::string> got;
  for (const LeftCopy& c : LeftCopies()) got.push_back(c.clientName);
  return got;
}

// The copy in the state directory `dir` that process `pid` holds.
fs::path CopyOf(const fs::path& dir, pid_t pid) {
  for (const std::string& name : Names(dir)) {
    if (std::optional<CopyHolder> h = HolderOf(name); h && h->pid == pid) return dir / name;
  }
  return {};
}

// A copy is held while a live program holds its lock: neither offered, nor
// taken, nor left still; once the program is gone, however it went, the copy
// is left. So also for a copy of another machine that shares the home, whose
// program runs there and which this machine cannot look up.
TEST_F(KeptCopyTest, ACopyIsHeldWhileALiveProgramHoldsItsLock) {
  for (bool anotherMachine : {false, true}) {
    SCOPED_TRACE(anotherMachine ? "another machine's program" : "this machine's program");
    const CopyHolder far{EndedProcess(), 5, "another-machine"};
    if (anotherMachine) Put(far, Block("HELD"));
    ChildHolding child([&]() -> std::string {
      if (!anotherMachine) return KeptCopy().Write(Block("HELD")) ? "" : "no copy written";
      UniqueFd lock;
      const UniqueFd dir(open(Dir().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
      if (TakeLock(dir.get(), far, lock) != Take::kTaken) return "no lock taken";
      lock.release();  // held until the process ends
      return "";
    });
    ASSERT_EQ(child.why(), "");
    const fs::path copy = anotherMachine ? Dir() / CopyFileName(far) : CopyOf(Dir(), child.pid());
    ASSERT_TRUE(fs::exists(copy));
    EXPECT_TRUE(Offered().empty());
    EXPECT_FALSE(StillLeft(copy.string()));
    {
      BlockFile taken(copy, BlockFile::Use::kTake);
      EXPECT_EQ(taken.error(),
                "cannot read the block file " + copy.string() + " (held by a running program)");
    }
    child.End();
    EXPECT_EQ(Offered(), std::vector<std::string>{"HELD"});
    EXPECT_TRUE(StillLeft(copy.string()));
    fs::remove_all(Dir());
  }
}

// A program in a PID namespace (a container) names its copy by the id it has
// there, which outside is another process's or none: its lock holds the copy
// all the same.
TEST_F(KeptCopyTest, ALockTakenInAnotherPidNamespaceHoldsTheCopy) {
  if (geteuid() != 0) GTEST_SKIP() << "a PID namespace and its own /proc need root";
  ChildHolding child([]() -> std::string {
    if (unshare(CLONE_NEWPID | CLONE_NEWNS) != 0) return std::string("unshare: ") + strerror(errno);
    const pid_t inside = fork();
    if (inside != 0) {
      int status = 0;
      waitpid(inside, &status, 0);
      _exit(0);
    }
    // The first process of the namespace, with a /proc of its own that the
    // machine's does not see.
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        mount("proc", "/proc", "proc", 0, nullptr) != 0) {
      return std::string("mount: ") + strerror(errno);
    }
    if (getpid() != 1) return "not the namespace's first process";
    return KeptCopy().Write(Block("CONTAINED")) ? "" : "no copy written";
  });
  if (child.why().rfind("unshare: ", 0) == 0 || child.why().rfind("mount: ", 0) == 0) {
    GTEST_SKIP() << "this machine allows no PID namespace here (" << child.why() << ")";
  }
  ASSERT_EQ(child.why(), "");
  const fs::path copy = CopyOf(Dir(), 1);
  ASSERT_TRUE(fs::exists(copy));
  EXPECT_TRUE(Offered().empty());
  EXPECT_FALSE(StillLeft(copy.string()));
  child.End();
  EXPECT_EQ(Offered(), std::vector<std::string>{"CONTAINED"});
}

// Where a copy has no lock to tell (a file system that refuses locks), its
// holder is looked for among this machine's processes; one whose id now
// belongs to another user's process (after a reboot, say) is left, even with
// the very start time, and so when /proc hides other users' processes.
TEST_F(KeptCopyTest, ACopyWhoseIdIsAnotherUsersProcessIsLeft) {
  if (geteuid() != 0) GTEST_SKIP() << "processes and files of other users need root";
  constexpr uid_t kOwner = 65533, kUser = 65534;
  ChildHolding others([] {
    return setresgid(kOwner, kOwner, kOwner) == 0 && setresuid(kOwner, kOwner, kOwner) == 0
               ? ""
               : "cannot become another user";
  });
  ASSERT_EQ(others.why(), "");
  struct Case {
    const char* what;
    uid_t runs;
    bool hidepid;
  } cases[] = {
      {"looked at by a user", kUser, false},
      {"looked at by a user under hidepid=2", kUser, true},
      {"looked at by root", 0, false},
  };
  // A state directory the user may reach.
  fs::permissions(State(), fs::perms::others_exec, fs::perm_options::add);
  const fs::path copy = Put({others.pid(), StartedOf(others.pid()), HostPart()}, Block("REUSED"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const fs::path& p : {Dir(), copy}) ASSERT_EQ(chown(p.c_str(), c.runs, c.runs), 0);
    const int offered = testing::InChild([&] {
      if (c.hidepid && (unshare(CLONE_NEWNS) != 0 ||
                        mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
                        mount("proc", "/proc", "proc", 0, "hidepid=2") != 0)) {
        return 3;
      }
      if (setresgid(c.runs, c.runs, c.runs) != 0 || setresuid(c.runs, c.runs, c.runs) != 0) {
        return 4;
      }
      return Offered() == std::vector<std::string>{"REUSED"} ? 0 : 1;
    });
    if (offered == 3) {
      std::cout << "[ SKIPPED ] " << c.what << ": no /proc with hidepid here\n";
      continue;
    }
    EXPECT_EQ(offered, 0) << "1: not offered";
  }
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
  EXPECT_EQ(Copies(Dir()), std::vector<std::string>{Own().filename().string()});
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

// A copy that is gone (taken and removed meanwhile) is said to be gone, and
// the attempt to take it leaves nothing behind.
TEST_F(KeptCopyTest, ACopyThatIsGoneIsSaidSoAndLeavesNothing) {
  const fs::path gone = Put(Ended(), Block("SMITH"));
  fs::remove(gone);
  BlockFile taken(gone, BlockFile::Use::kTake);
  EXPECT_EQ(taken.error(),
            "cannot read the block file " + gone.string() + " (No such file or directory)");
  EXPECT_TRUE(Names(Dir()).empty());
}

// A copy taken and then not deleted (its taker could write no copy of its
// own) is held while it is taken, and left again after as it was left: no
// lock file stays beside it, whether the taking made one or its ended
// program had left one.
TEST_F(KeptCopyTest, ACopyTakenAndNotDeletedIsLeftAsItWas) {
  for (bool lockFileBefore : {false, true}) {
    SCOPED_TRACE(lockFileBefore ? "a lock file before" : "no lock file before");
    const CopyHolder holder = Ended();
    const fs::path left = Put(holder, Block("SMITH"));
    if (lockFileBefore) std::ofstream(Dir() / LockFileName(holder)).close();
    {
      BlockFile taken(left, BlockFile::Use::kTake);
      ASSERT_TRUE(taken.text()) << taken.error();
      EXPECT_TRUE(Offered().empty());
      EXPECT_FALSE(StillLeft(left.string()));
    }
    EXPECT_EQ(Names(Dir()), std::vector<std::string>{left.filename().string()});
    EXPECT_EQ(Offered(), std::vector<std::string>{"SMITH"});
    fs::remove_all(Dir());
  }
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

// A kept copy named to the suite menu or to the report program is not a
// block file of a hand-over: it is left where it is, to be gone on with (the
// menu would otherwise take it as a block and delete it; the report program
// would print it while nothing holds it, so that another program could take
// it meanwhile), and the user is told how. Nothing is printed.
TEST_F(KeptCopyTest, TheSuiteMenuAndTheReportProgramLeaveAKeptCopyNamedToThem) {
  const fs::path left = Put(Ended(), Block("SMITH"));
  const fs::path err = State() / "stderr";
  const fs::path printer = State() / "printer";
  const std::string kolvan = (testing::BuildDirectory() / "kolvan").string();
  struct Case {
    const char* program;
    std::string said;
  } cases[] = {
      {"vamel", "vamel: " + left.string() +
                    " is a kept copy of an analysis, not a block file handed back; it is left as "
                    "it is\nvamel: to go on with it, choose R at the menu, or run: " +
                    kolvan + " " + left.string() + "\n"},
      {"zinpo", "zinpo: " + left.string() +
                    " is a kept copy of an analysis, not a block file handed over to print; it "
                    "is left as it is\nzinpo: to go on with it, choose R at the suite menu "
                    "(vamel), or run: " +
                    kolvan + " " + left.string() + "\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program);
    EXPECT_EQ(testing::RunProgram({(testing::BuildDirectory() / c.program).string(), left.string()},
                                  {"TERM=xterm", "KESTA_PRINTER=" + printer.string()}, err),
              2);
    EXPECT_EQ(ReadAll(left), Block("SMITH"));
    EXPECT_EQ(Offered(), std::vector<std::string>{"SMITH"});
    EXPECT_EQ(ReadAll(err), c.said);
    EXPECT_FALSE(fs::exists(printer));
  }
}

// Where neither R nor `kolvan PATH` would take the copy named (a live program
// holds it; it stands outside this user's state directory), the suite menu
// offers neither and says why.
TEST_F(KeptCopyTest, AKeptCopyThatCannotBeGoneOnWithIsNamedWithTheReason) {
  const fs::path err = State() / "stderr";
  ChildHolding child(
      []() -> std::string { return KeptCopy().Write(Block("HELD")) ? "" : "no copy written"; });
  ASSERT_EQ(child.why(), "");
  const fs::path held = CopyOf(Dir(), child.pid());
  const fs::path elsewhere = State() / "elsewhere";
  struct Case {
    fs::path copy;
    std::string stateHome;
    const char* reason;
  } cases[] = {
      {held, State().string(), "held by a running program"},
      {held, elsewhere.string(), "not in a private block directory"},
  };
  fs::create_directories(elsewhere / "kesta-federal");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    EXPECT_EQ(testing::RunProgram({(testing::BuildDirectory() / "vamel").string(), c.copy.string()},
                                  {"TERM=xterm", "XDG_STATE_HOME=" + c.stateHome}, err),
              2);
    EXPECT_EQ(ReadAll(err), "vamel: " + c.copy.string() +
                                " is a kept copy of an analysis, not a block file handed back; it "
                                "is left as it is\nvamel: it cannot be gone on with now: cannot "
                                "read the block file " +
                                c.copy.string() + " (" + c.reason + ")\n");
    EXPECT_TRUE(fs::exists(c.copy));
  }
}

// Memory that runs out while a copy is being taken, before the program has
// anything of its own, ends it with the code of memory and leaves the copy.
TEST_F(KeptCopyTest, MemoryThatRunsOutWhileACopyIsTakenLeavesIt) {
  if (testing::kAddressSanitizer) {
    GTEST_SKIP() << "the address sanitizer's shadow memory cannot be limited";
  }
  const fs::path left = Put(Ended(), Block("SMITH"));
  const fs::path err = State() / "stderr";
  const int result = testing::InChild([&] {
    const int fd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0 || dup2(fd, 2) != 2) return 30;
    struct rlimit limit {};
    getrlimit(RLIMIT_AS, &limit);
    limit.rlim_cur = testing::AddressSpace() + (1 << 20);
    if (setrlimit(RLIMIT_AS, &limit) != 0) return 31;
    // Every byte the limit leaves is taken first (each block kept where the
    // compiler cannot see that nothing uses it).
    [[maybe_unused]] static void* volatile kept;
    for (void* block = std::malloc(1024); block != nullptr; block = std::malloc(1024)) {
      kept = block;
    }
    return TakeBlock("kolvan", left.string()) ? 1 : 0;
  });
  EXPECT_EQ(result, 0) << "-1: ended by a signal; 1: taken";
  EXPECT_EQ(ReadAll(err), "kolvan: out of memory (error code 7)\n");
  EXPECT_EQ(ReadAll(left), Block("SMITH"));
}

}  // namespace
}  // namespace kesta
