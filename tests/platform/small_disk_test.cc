// The client files on a real file system that is small or read-only: a tmpfs
// of 16 KiB mounted for the test. Where the machine does not allow mounting
// (no privilege), the tests are skipped.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/run.h"
#include "console/printer.h"
#include "numbers/failure.h"
#include "numbers/formats.h"
#include "platform/system_platform.h"
#include "support/disk_files.h"
#include "support/script_terminal.h"
#include "support/session.h"

namespace kesta {
namespace {

namespace fs = std::filesystem;

using testing::Names;
using testing::ReadAll;

// The program at the spreadsheet menu's file choice on the real platform,
// drive A: being the small file system.
struct RealRun {
  explicit RealRun(const KeyScript& keys, const fs::path& driveA, SpreadsheetChoice choice)
      : terminal(keys),
        console(terminal, printer, {.caps = CapsLock::kOff}),
        platform({driveA.string(), "", "", ""}),
        program(console, platform) {
    program.errors = ErrorHandler::kFile;
    program.work().MenuChoice = choice;
  }
  void Run(Place at) {
    try {
      RunPlaces(program, at);
    } catch (const ScriptEnd&) {
    }
  }
  // Row `row` of the screen while the alert tune played.
  std::string TuneRow(int row) const {
    if (terminal.pauses.empty()) return "(no tune)";
    return testing::ScreenRow(terminal.pauses.front(), row);
  }

  ScriptTerminal terminal;
  MemoryPrinter printer;
  Console console;
  SystemPlatform platform;
  Program program;
};

class SmallDiskTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = testing::MakeTempDirectory("disk");
    ASSERT_FALSE(dir_.empty());
    if (mount("tmpfs", dir_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=16k,mode=0755") != 0) {
      GTEST_SKIP() << "cannot mount a small file system here: " << std::strerror(errno);
    }
    mounted_ = true;
    std::ofstream(dir_ / "CLIENT1.FED", std::ios::binary) << "OLD FILE";
  }
  void TearDown() override {
    if (mounted_) umount2(dir_.c_str(), MNT_DETACH);
    rmdir(dir_.c_str());
  }

  // Takes every free block of the file system.
  void Fill() {
    int fd = open((dir_ / "FILLER").c_str(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    std::string block(1024, 'F');
    while (write(fd, block.data(), block.size()) > 0) {
    }
    close(fd);
  }

  void ReadOnly() {
    ASSERT_EQ(mount("tmpfs", dir_.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr), 0)
        << std::strerror(errno);
  }

  fs::path dir_;
  bool mounted_ = false;
};

TEST_F(SmallDiskTest, AFullDiskShowsItsMessageAndKeepsTheOldFile) {
  Fill();
  RealRun run(KeyScript().Line("CLIENT1"), dir_, SpreadsheetChoice::kSave);
  run.program.record().ClientName = std::string(200, 'C');
  run.Run(Place::kClientFile);
  EXPECT_EQ(run.TuneRow(13).substr(24, 53), "FULL - USE B:NAME OR OTHER DISKETTE" + Blanks(18));
  EXPECT_EQ(ReadAll(dir_ / "CLIENT1.FED"), "OLD FILE");
  EXPECT_EQ(Names(dir_), (std::vector<std::string>{"CLIENT1.FED", "FILLER"}));
}

TEST_F(SmallDiskTest, AReadOnlyDiskIsWriteProtectedButCanBeRead) {
  ReadOnly();
  RealRun save(KeyScript().Line("CLIENT1"), dir_, SpreadsheetChoice::kSave);
  save.Run(Place::kClientFile);
  EXPECT_EQ(save.TuneRow(13).substr(24, 45), "DISKETTE IS WRITE PROTECTED" + Blanks(18));
  RealRun other(KeyScript().Line("NEWONE"), dir_, SpreadsheetChoice::kSave);
  other.Run(Place::kClientFile);
  EXPECT_EQ(other.TuneRow(13).substr(24, 45), "DISKETTE IS WRITE PROTECTED" + Blanks(18));
  EXPECT_EQ(ReadAll(dir_ / "CLIENT1.FED"), "OLD FILE");

  RealRun retrieve(KeyScript().Line("CLIENT1"), dir_, SpreadsheetChoice::kRetrieve);
  retrieve.program.record().ColClientFicaSalary[1] = 3;
  retrieve.Run(Place::kClientFile);
  EXPECT_EQ(retrieve.program.record().ColClientFicaSalary[1], 0) << "\"OLD FILE\" reads as 0";
  EXPECT_EQ(retrieve.program.record().ColSpouseFicaSalary[1], 0);
  EXPECT_TRUE(retrieve.terminal.pauses.empty()) << "the short file ends without a message";

  try {
    save.platform.DeleteFile("CLIENT1.FED");
    ADD_FAILURE() << "erased on a read-only disk";
  } catch (const Failure& f) {
    EXPECT_EQ(f.code, FailureCode::kPermissionDenied);
  }
}

}  // namespace
}  // namespace kesta
