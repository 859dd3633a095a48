// The block file named on a program's command line, as the real programs take
// it: only a whole block in a private directory of a hand-over is read and
// then deleted; whatever else the path names is refused and left as it was.
#include "platform/block_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "record/shared_block.h"
#include "support/disk_files.h"
#include "support/program_run.h"

namespace kesta {
namespace {

namespace fs = std::filesystem;
using testing::BuildDirectory;
using testing::ReadAll;
using testing::RunProgram;

constexpr char kClientFile[] =
    "42000,18500.5,0,0,0,0,1234.56,0,0,0,0,0,0,0,61734.06\r\n"
    "\"SMITH\",\"ANY GOOD AGENT\",\"J\",\"2\"\r\n";

void Put(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// What stands at a path, without following a link: kind, identity, size and,
// for a plain file, a digest of what it holds.
std::string Look(const fs::path& path) {
  struct stat st {};
  if (lstat(path.c_str(), &st) != 0) return "nothing";
  std::string seen = std::to_string(st.st_mode) + " " + std::to_string(st.st_ino) + " " +
                     std::to_string(st.st_size);
  if (S_ISREG(st.st_mode)) seen += " " + std::to_string(std::hash<std::string>{}(ReadAll(path)));
  return seen;
}

class BlockFileArgument : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = testing::MakeTempDirectory("argument-test");
    ASSERT_FALSE(dir_.empty());
  }
  void TearDown() override { fs::remove_all(dir_); }

  // A directory as a hand-over makes one.
  fs::path PrivateDirectory() {
    std::string templ = (dir_ / "kesta-XXXXXX").string();
    EXPECT_NE(mkdtemp(templ.data()), nullptr);
    return templ;
  }

  int Run(const std::string& program, const fs::path& argument) {
    return RunProgram({(BuildDirectory() / program).string(), argument.string()},
                      {"TERM=xterm", "HOME=" + dir_.string()}, dir_ / "stderr");
  }
  std::string Stderr() { return ReadAll(dir_ / "stderr"); }

  static std::string WholeBlock() {
    Record r;
    r.SuiteEntryFlag = 1;
    r.ClientName = "ANY CLIENT";
    return WriteBlock(r);
  }

  fs::path dir_;
};

TEST_F(BlockFileArgument, AnythingButAWholeBlockOfAHandOverIsLeftAsItWas) {
  auto clientFile = [&](const char* name) {
    return [this, name] {
      Put(dir_ / name, kClientFile);
      return dir_ / name;
    };
  };
  struct Case {
    const char* what;
    const char* program;
    std::function<fs::path()> make;
  } cases[] = {
      {"a client file", "kolvan", clientFile("SMITH.FED")},
      {"a client file given to the suite menu", "vamel", clientFile("SMITH.FED")},
      {"a client file given to the report program", "zinpo", clientFile("JONES.FED")},
      {"a client file in a private directory", "kolvan",
       [&] {
         fs::path p = PrivateDirectory() / "block";
         Put(p, kClientFile);
         return p;
       }},
      {"a whole block outside a private directory", "kolvan",
       [&] {
         Put(dir_ / "block", WholeBlock());
         return dir_ / "block";
       }},
      {"a whole block in a directory others may read", "kolvan",
       [&] {
         fs::path d = PrivateDirectory();
         fs::permissions(d,
                         fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read |
                             fs::perms::others_exec,
                         fs::perm_options::add);
         Put(d / "block", WholeBlock());
         return d / "block";
       }},
      {"a whole block in a directory its group may enter", "kolvan",
       [&] {
         fs::path d = PrivateDirectory();
         fs::permissions(d, fs::perms::group_exec, fs::perm_options::add);
         Put(d / "block", WholeBlock());
         return d / "block";
       }},
      {"a link to a whole block", "kolvan",
       [&] {
         Put(dir_ / "whole", WholeBlock());
         fs::path p = PrivateDirectory() / "block";
         fs::create_symlink(dir_ / "whole", p);
         return p;
       }},
      {"a whole block past 64 KiB", "kolvan",
       [&] {
         fs::path p = PrivateDirectory() / "block";
         Put(p, WholeBlock() + std::string(kMaxBlockFileSize, ' '));
         return p;
       }},
      {"a FIFO", "kolvan",
       [&] {
         fs::path p = PrivateDirectory() / "block";
         EXPECT_EQ(mkfifo(p.c_str(), 0600), 0);
         return p;
       }},
      {"a directory", "kolvan",
       [&] {
         fs::path p = PrivateDirectory() / "block";
         fs::create_directory(p);
         return p;
       }},
      {"a device", "kolvan", [] { return fs::path("/dev/zero"); }},
  };
  for (const Case& c : cases) {
    const fs::path path = c.make();
    const std::string before = Look(path);
    EXPECT_EQ(Run(c.program, path), 1) << c.what;
    EXPECT_EQ(Look(path), before) << c.what;
    EXPECT_TRUE(fs::exists(path.parent_path())) << c.what;
    // One line naming the program, and nothing else on the way out.
    const std::string err = Stderr();
    EXPECT_EQ(err.rfind(std::string(c.program) + ": ", 0), 0u) << c.what << ": " << err;
    EXPECT_EQ(err.find('\n'), err.size() - 1) << c.what << ": " << err;
  }
}

// A name with control codes in it reaches the terminal as every text from
// outside does: printable, each such character a "?".
TEST_F(BlockFileArgument, TheNameOfAFileNotReadIsShownPrintable) {
  const std::string name = "\x1b]0;owned\x07\x1b[2J.FED";
  Put(dir_ / name, kClientFile);
  for (const char* program : {"kolvan", "vamel", "zinpo"}) {
    EXPECT_EQ(Run(program, dir_ / name), 1) << program;
    EXPECT_EQ(Stderr(), std::string(program) + ": cannot read the block file " +
                            (dir_ / "?]0;owned??[2J.FED").string() +
                            " (not in a private block directory)\n");
  }
}

// The same name on a whole block that kolvan leaves for a start that can
// show it (here without a terminal): named printable, in the command too.
TEST_F(BlockFileArgument, TheNameOfABlockLeftIsShownPrintable) {
  const fs::path dir = PrivateDirectory();
  Put(dir / "\x1b]0;owned\x07\x1b[2J", WholeBlock());
  EXPECT_EQ(Run("kolvan", dir / "\x1b]0;owned\x07\x1b[2J"), 1);
  const std::string shown = (dir / "?]0;owned??[2J").string();
  EXPECT_EQ(Stderr(),
            "kolvan: standard input and output must be a terminal\n"
            "kolvan: the analysis is left as it was in\n  " +
                shown + "\nTo go on with it in a terminal that can show the screen, run:\n  " +
                fs::canonical(BuildDirectory() / "kolvan").string() + " '" + shown + "'\n");
  EXPECT_EQ(ReadAll(dir / "\x1b]0;owned\x07\x1b[2J"), WholeBlock());
}

// A private directory of a hand-over is private to its own user: root, who
// may read anything, takes no block from another user's.
TEST_F(BlockFileArgument, ABlockInAnotherUsersPrivateDirectoryIsRefused) {
  if (geteuid() != 0) GTEST_SKIP() << "a directory of another user needs root";
  const fs::path dir = PrivateDirectory();
  Put(dir / "block", WholeBlock());
  ASSERT_EQ(chown((dir / "block").c_str(), 65534, 65534), 0);
  ASSERT_EQ(chown(dir.c_str(), 65534, 65534), 0);
  const std::string before = Look(dir / "block");
  EXPECT_EQ(Run("kolvan", dir / "block"), 1);
  EXPECT_EQ(Stderr(), "kolvan: cannot read the block file " + (dir / "block").string() +
                          " (not in a private block directory)\n");
  EXPECT_EQ(Look(dir / "block"), before);
}

TEST_F(BlockFileArgument, TheLongestBlockOfAHandOverIsReadAndDeletedWithItsDirectory) {
  // Every text at its 255 characters, each a quotation mark (which the block
  // file doubles), every number at its longest: the most a hand-over writes.
  Record r;
  const std::string text(255, '"');
  const float number = -1.17549435e-38f;
  ForEachValue(r, kBlock, [&](const RecordItem&, int, auto& value) {
    if constexpr (std::is_same_v<std::remove_cvref_t<decltype(value)>, float>) {
      value = number;
    } else {
      value = text;
    }
  });
  const std::string block = WriteBlock(r);
  EXPECT_LE(block.size(), kMaxBlockFileSize);

  const fs::path file = PrivateDirectory() / "block";
  Put(file, block);
  // Without SuiteEntryFlag the analysis ends once it has taken the block.
  EXPECT_EQ(Run("kolvan", file), 1);
  EXPECT_EQ(Stderr().find("block"), std::string::npos) << Stderr();
  EXPECT_FALSE(fs::exists(file));
  EXPECT_FALSE(fs::exists(file.parent_path()));
}

TEST_F(BlockFileArgument, ACommandLineThatIsNoBlockFileIsAUsageFault) {
  // A whole block in its private directory, so that only the command line is
  // wrong; it is read by neither program and left as it was.
  const fs::path file = PrivateDirectory() / "block";
  Put(file, WholeBlock());
  struct Case {
    std::vector<std::string> args;
    const char* says;
  } cases[] = {{{"--bogus"}, "unknown option --bogus\n"},
               {{file.string(), "SMITH.FED"}, "one block file at most\n"},
               {{"--help", "extra"}, "one block file at most\n"},
               {{"--version", file.string()}, "one block file at most\n"},
               {{"--kept", "extra"}, "one block file at most\n"}};
  for (const char* program : {"vamel", "kolvan"}) {
    for (const Case& c : cases) {
      std::vector<std::string> argv = {(BuildDirectory() / program).string()};
      argv.insert(argv.end(), c.args.begin(), c.args.end());
      EXPECT_EQ(RunProgram(argv, {"TERM=xterm"}, dir_ / "stderr"), 2) << program << " " << c.says;
      EXPECT_EQ(Stderr(),
                std::string(program) + ": " + c.says + "(" + program + " --help tells more)\n");
      EXPECT_EQ(ReadAll(file), WholeBlock()) << program;
    }
  }
}

// Under a setgid TMPDIR the private directory inherits the bit (mode 2700):
// it is as private as any, and the receiver takes its sender's block and
// deletes it with the directory.
TEST_F(BlockFileArgument, AHandOverThroughASetgidTmpdirIsTaken) {
  const fs::path shared = dir_ / "shared";
  fs::create_directory(shared);
  ASSERT_EQ(chmod(shared.c_str(), 02770), 0);
  const char* before = std::getenv("TMPDIR");
  const std::string saved = before ? before : "";
  setenv("TMPDIR", shared.c_str(), 1);
  // Without SuiteEntryFlag the analysis ends once it has taken the block.
  Record r;
  r.ClientName = "ANY CLIENT";
  const fs::path file = WriteBlockFile(WriteBlock(r));
  if (before) {
    setenv("TMPDIR", saved.c_str(), 1);
  } else {
    unsetenv("TMPDIR");
  }
  ASSERT_EQ(file.parent_path().parent_path(), shared);
  struct stat st {};
  ASSERT_EQ(stat(file.parent_path().c_str(), &st), 0);
  if ((st.st_mode & 07777) != 02700) GTEST_SKIP() << "this file system gives no setgid bit";
  EXPECT_EQ(Run("kolvan", file), 1);
  EXPECT_EQ(Stderr().find("block"), std::string::npos) << Stderr();
  EXPECT_FALSE(fs::exists(file.parent_path())) << "the private directory is left behind";
}

TEST_F(BlockFileArgument, AHandOverWritesItsBlockUnderTmpOnceTmpdirIsGone) {
  // TMPDIR as it is, then a TMPDIR removed under the running program.
  const char* before = std::getenv("TMPDIR");
  const std::string saved = before ? before : "";
  struct Case {
    fs::path tmpdir;
    fs::path where;
  } cases[] = {{dir_, dir_}, {dir_ / "gone", "/tmp"}};
  for (const Case& c : cases) {
    setenv("TMPDIR", c.tmpdir.c_str(), 1);
    const fs::path file = WriteBlockFile("the block");
    EXPECT_EQ(file.parent_path().parent_path(), c.where) << c.tmpdir;
    EXPECT_EQ(ReadAll(file), "the block") << c.tmpdir;
    fs::remove_all(file.parent_path());
  }
  if (before) {
    setenv("TMPDIR", saved.c_str(), 1);
  } else {
    unsetenv("TMPDIR");
  }
}

}  // namespace
}  // namespace kesta
