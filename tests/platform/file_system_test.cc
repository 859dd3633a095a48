#include "platform/file_system.h"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>

#include "numbers/failure.h"
#include "support/disk_files.h"
#include "support/program_run.h"

namespace kesta {
namespace {

namespace fs = std::filesystem;

std::optional<FailureCode> FailureOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const Failure& failure) {
    return failure.code;
  }
  return std::nullopt;
}

std::string ReadAll(InFile& in) {
  std::string out;
  char buf[7];
  for (size_t n; (n = in.Read(buf, sizeof buf)) > 0;) out.append(buf, n);
  return out;
}

using testing::EndedProcess;
using testing::Names;
using testing::ReadAll;

// Drive A: and B: are directories of a fresh temporary directory; C: and D:
// have none.
class FileSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    base_ = testing::MakeTempDirectory("fs");
    ASSERT_FALSE(base_.empty());
    fs::create_directory(base_ / "B");
  }
  void TearDown() override { fs::remove_all(base_); }

  FileSystem files() const { return FileSystem(Drives({}, base_.string())); }

  void Save(const std::string& name, const std::string& text) {
    auto out = files().OpenForWriting(name);
    out->Write(text);
    out->Close();
  }

  fs::path base_;
};

TEST_F(FileSystemTest, ASaveReplacesTheOldFileOnlyWhenItIsComplete) {
  Save("X.FED", "one");
  EXPECT_EQ(ReadAll(base_ / "X.FED"), "one");
  {
    auto out = files().OpenForWriting("X.FED");
    out->Write("two, never closed");
    EXPECT_EQ(ReadAll(base_ / "X.FED"), "one");
  }
  EXPECT_EQ(ReadAll(base_ / "X.FED"), "one");
  EXPECT_EQ(Names(base_), (std::vector<std::string>{"B", "X.FED"})) << "no new file left behind";
  Save("b:X.FED", "on B");
  Save("X.FED", "three");
  EXPECT_EQ(ReadAll(base_ / "X.FED"), "three");
  EXPECT_EQ(ReadAll(base_ / "B" / "X.FED"), "on B");
}

// A new client file gets the mode the user's umask leaves of 0666.
TEST_F(FileSystemTest, ANewFileTakesTheModeTheUmaskLeaves) {
  for (mode_t mask : {022, 077}) {
    const mode_t before = umask(mask);
    Save("NEW.FED", "one");
    umask(before);
    struct stat st {};
    ASSERT_EQ(stat((base_ / "NEW.FED").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0666u & ~mask) << std::oct << mask;
    fs::remove(base_ / "NEW.FED");
  }
}

TEST_F(FileSystemTest, ASaveKeepsTheModeOfTheFileItReplaces) {
  Save("X.FED", "one");
  fs::permissions(base_ / "X.FED",
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  Save("X.FED", "two");
  EXPECT_EQ(fs::status(base_ / "X.FED").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

// The calls of a save as they were made, each named for what it did and to
// what: "T" the new file under its hidden name, "D" the drive's directory.
// One call can be made to fail.
class RecordedCalls : public SaveCalls {
 public:
  int SetGroup(int fd, gid_t group) override {
    return Note("group " + Of(fd), SaveCalls::SetGroup(fd, group));
  }
  int SetMode(int fd, mode_t mode) override {
    return Note("mode " + Of(fd), SaveCalls::SetMode(fd, mode));
  }
  int Write(int fd, std::string_view text) override {
    return Note("write " + Of(fd), SaveCalls::Write(fd, text));
  }
  int Sync(int fd) override {
    const std::string call = "sync " + Of(fd);
    if (call == failing) return Fail(call);
    return Note(call, SaveCalls::Sync(fd));
  }
  int Close(int fd) override {
    const std::string call = "close " + Of(fd);
    if (fd == directory) directory = -1;
    return Note(call, SaveCalls::Close(fd));
  }
  int Rename(const std::string& from, const std::string& to) override {
    return Note("rename " + NameOf(from) + " " + NameOf(to), SaveCalls::Rename(from, to));
  }
  int OpenDirectory(const std::string& path) override {
    directory = SaveCalls::OpenDirectory(path);
    return Note("open " + NameOf(path), directory);
  }

  std::vector<std::string> calls;
  std::string failing;  // the call that fails with EIO

 private:
  std::string Of(int fd) const { return fd == directory ? "D" : "T"; }
  static std::string NameOf(const std::string& path) {
    const std::string name = fs::path(path).filename().string();
    return name.rfind(".kesta-save-", 0) == 0 ? "T" : name;
  }
  int Note(const std::string& call, int result) {
    calls.push_back(call);
    return result;
  }
  int Fail(const std::string& call) {
    calls.push_back(call + " fails");
    errno = EIO;
    return -1;
  }
  int directory = -1;
};

// The new file reaches the disk before it is renamed over the old one, and the
// rename reaches the disk after it: a crash at any point leaves the old file
// or the new one, whole. Its group and mode are set before it takes the
// old one's place.
TEST_F(FileSystemTest, ASaveSyncsTheNewFileBeforeTheRenameAndTheDirectoryAfterIt) {
  Save("X.FED", "one");
  RecordedCalls calls;
  auto out = FileSystem(Drives({}, base_.string()), calls).OpenForWriting("X.FED");
  out->Write("two");
  out->Close();
  const std::string drive = base_.filename().string();
  EXPECT_EQ(calls.calls,
            (std::vector<std::string>{"group T", "mode T", "write T", "sync T", "close T",
                                      "rename T X.FED", "open " + drive, "sync D", "close D"}));
  EXPECT_EQ(ReadAll(base_ / "X.FED"), "two");
}

TEST_F(FileSystemTest, ANewFileThatCannotBeSyncedLeavesTheOldOneAsItWas) {
  Save("X.FED", "one");
  RecordedCalls calls;
  calls.failing = "sync T";
  auto out = FileSystem(Drives({}, base_.string()), calls).OpenForWriting("X.FED");
  out->Write("two");
  EXPECT_EQ(FailureOf([&] { out->Close(); }), FailureCode::kDeviceIo);
  out.reset();
  EXPECT_EQ(calls.calls,
            (std::vector<std::string>{"group T", "mode T", "write T", "sync T fails"}));
  EXPECT_EQ(ReadAll(base_ / "X.FED"), "one");
  EXPECT_EQ(Names(base_), (std::vector<std::string>{"B", "X.FED"})) << "no new file left behind";
}

// In a drive shared by a group (no setgid on its directory), a file saved by
// another member stays the group's: its owner can still read it. A saver who
// may not give that group (not a member) still saves, the file then of the
// saver's own group, with the mode it had.
TEST_F(FileSystemTest, ASaveKeepsTheGroupOfTheFileItReplacesWhereTheSaverMaySetIt) {
  // A group the saver may give a file other than its own: any for root,
  // otherwise one of its supplementary groups.
  std::optional<gid_t> shared;
  if (geteuid() == 0) {
    shared = getegid() + 4242;
  } else {
    std::vector<gid_t> groups(static_cast<size_t>(std::max(0, getgroups(0, nullptr))));
    groups.resize(static_cast<size_t>(
        std::max(0, getgroups(static_cast<int>(groups.size()), groups.data()))));
    for (gid_t g : groups) {
      if (g != getegid()) shared = g;
    }
  }
  if (!shared) GTEST_SKIP() << "this user belongs to no group but its own";
  struct stat st {};
  Save("X.FED", "one");
  ASSERT_EQ(chown((base_ / "X.FED").c_str(), static_cast<uid_t>(-1), *shared), 0);
  ASSERT_EQ(chmod((base_ / "X.FED").c_str(), 0660), 0);
  Save("X.FED", "two");
  ASSERT_EQ(stat((base_ / "X.FED").c_str(), &st), 0);
  EXPECT_EQ(st.st_gid, *shared);
  EXPECT_EQ(st.st_mode & 07777, 0660u);
  EXPECT_EQ(ReadAll(base_ / "X.FED"), "two");

  // Another user, not of that group, replacing a file that others may write.
  if (geteuid() != 0) return;
  const uid_t other = 4243;
  ASSERT_EQ(chmod(base_.c_str(), 0777), 0);
  ASSERT_EQ(chmod((base_ / "X.FED").c_str(), 0666), 0);
  const std::string base = base_.string();
  pid_t pid = fork();
  if (pid == 0) {
    if (setgroups(0, nullptr) != 0 || setgid(other) != 0 || setuid(other) != 0) _exit(126);
    try {
      auto out = FileSystem(Drives({}, base)).OpenForWriting("X.FED");
      out->Write("three");
      out->Close();
    } catch (const Failure& f) {
      _exit(CodeNumber(f.code));
    }
    _exit(0);
  }
  int status = -1;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the save failed: " << status;
  ASSERT_EQ(stat((base_ / "X.FED").c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, other);
  EXPECT_EQ(st.st_gid, other);
  EXPECT_EQ(st.st_mode & 07777, 0666u);
  EXPECT_EQ(ReadAll(base_ / "X.FED"), "three");
}

TEST_F(FileSystemTest, ReadingGivesTheBytesOrTheFailureOfItsCause) {
  Save("X.FED", std::string("A\r\nB\0C", 6));
  auto in = files().OpenForReading("A:X.FED");
  EXPECT_EQ(ReadAll(*in), std::string("A\r\nB\0C", 6));
  fs::create_directory(base_ / "DIR.FED");
  ASSERT_EQ(mkfifo((base_ / "PIPE.FED").c_str(), 0600), 0);
  struct Case {
    const char* name;
    FailureCode code;
  } cases[] = {{"NOBODY.FED", FailureCode::kFileNotFound},
               {"DIR.FED", FailureCode::kFileNotFound},
               {"PIPE.FED", FailureCode::kFileNotFound},
               {"C:X.FED", FailureCode::kDiskNotReady},
               {"../X.FED", FailureCode::kBadFileName}};
  for (const Case& c : cases) {
    EXPECT_EQ(FailureOf([&] { files().OpenForReading(c.name); }), c.code) << c.name;
  }
  std::string tooLong(300, 'N');
  EXPECT_EQ(FailureOf([&] { files().OpenForWriting(tooLong + ".FED"); }),
            FailureCode::kBadFileName);
  EXPECT_EQ(FailureOf([&] { files().OpenForWriting("DIR.FED"); }), FailureCode::kDeviceIo);
  EXPECT_EQ(FailureOf([&] { files().OpenForWriting("PIPE.FED"); }), FailureCode::kDeviceIo);
  EXPECT_EQ(FailureOf([&] { files().OpenForWriting("D:X.FED"); }), FailureCode::kDiskNotReady);
}

TEST_F(FileSystemTest, EraseDeletesOneFile) {
  Save("X.FED", "one");
  Save("Y.FED", "two");
  // A name is taken as typed: no case is changed.
  EXPECT_EQ(FailureOf([&] { files().DeleteFile("x.FED"); }), FailureCode::kFileNotFound);
  files().DeleteFile("A:X.FED");
  EXPECT_EQ(Names(base_), (std::vector<std::string>{"B", "Y.FED"}));
  EXPECT_EQ(FailureOf([&] { files().DeleteFile("X.FED"); }), FailureCode::kFileNotFound);
  EXPECT_EQ(FailureOf([&] { files().DeleteFile("C:Y.FED"); }), FailureCode::kDiskNotReady);
}

TEST_F(FileSystemTest, TheListingHoldsThePlainFilesWithSizeAndTime) {
  Save("X.FED", "12345");
  Save("NOTE.TXT", "1");
  fs::create_directory(base_ / "SUB.FED");
  std::tm when{};
  when.tm_year = 1988 - 1900;
  when.tm_mon = 0;
  when.tm_mday = 2;
  when.tm_hour = 16;
  when.tm_min = 45;
  when.tm_isdst = -1;
  timespec times[2] = {{mktime(&when), 0}, {mktime(&when), 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, (base_ / "X.FED").c_str(), times, 0), 0);
  std::vector<FileEntry> list = files().ListDrive('a').files;
  std::sort(list.begin(), list.end(),
            [](const FileEntry& a, const FileEntry& b) { return a.name < b.name; });
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].name, "NOTE.TXT");
  EXPECT_EQ(list[1].name, "X.FED");
  EXPECT_EQ(list[1].size, 5u);
  EXPECT_EQ(
      (std::vector<int>{list[1].year, list[1].month, list[1].day, list[1].hour, list[1].minute}),
      (std::vector<int>{1988, 1, 2, 16, 45}));
  EXPECT_TRUE(files().ListDrive('B').files.empty());
  EXPECT_EQ(FailureOf([&] { files().ListDrive('C'); }), FailureCode::kDiskNotReady);
}

// A process id that ran on this machine and no longer runs.
void SetAge(const fs::path& p, time_t seconds) {
  time_t then = time(nullptr) - seconds;
  timespec times[2] = {{then, 0}, {then, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, p.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << p;
}

// What a save finds beside its file: the hidden files of earlier saves, and
// others like them that are not this system's to remove.
TEST_F(FileSystemTest, ASaveRemovesOnlyTheHiddenFilesThatEarlierSavesLeft) {
  const time_t kFresh = 60, kOld = 25 * 60 * 60;
  const std::string ended = SaveTempPrefix(EndedProcess());
  const std::string live = SaveTempPrefix(getpid());
  // Another machine's writer, by an id that no process of this machine has:
  // only its host says that it cannot be known to have ended.
  const std::string elsewhere =
      ".kesta-save-" + std::to_string(EndedProcess()) + "-elsewhere.invalid-";
  enum Kind { kFile, kLink, kDirectory };
  struct Case {
    std::string name;
    Kind kind;
    time_t age;
    bool removed;
  } cases[] = {
      {ended + "a1B2c3", kFile, kFresh, true},       // its process no longer runs
      {live + "a1B2c3", kFile, kFresh, false},       // a save going on now
      {live + "d4E5f6", kFile, kOld, true},          // a day old, whoever wrote it
      {".kesta-save-Xy12Zw", kFile, kFresh, false},  // an earlier version's, writer unknown
      {".kesta-save-Xy34Zw", kFile, kOld, true},
      {elsewhere + "a1B2c3", kFile, kFresh, false},  // another machine's
      {elsewhere + "d4E5f6", kFile, kOld, true},
      // Names like them, old and of ended processes, that are not a save's.
      {ended + "a1B2c", kFile, kOld, false},
      {ended + "a1B2c3.FED", kFile, kOld, false},
      {ended.substr(1) + "a1B2c3", kFile, kOld, false},
      {".kesta-save-notes", kFile, kOld, false},
      {".kesta-save-0-x-a1B2c3", kFile, kOld, false},
      {ended + "l1N2k3", kLink, kOld, false},
      {ended + "d1I2r3", kDirectory, kOld, false},
      {"CLIENT.FED", kFile, kOld, false},
  };
  { std::ofstream(base_ / "TARGET.TXT") << "what the link points to"; }
  SetAge(base_ / "TARGET.TXT", kOld);
  for (const Case& c : cases) {
    fs::path p = base_ / c.name;
    if (c.kind == kFile) std::ofstream(p) << "half a save";
    if (c.kind == kLink) fs::create_symlink(base_ / "TARGET.TXT", p);
    if (c.kind == kDirectory) fs::create_directory(p);
    SetAge(p, c.age);
  }
  Save("NEW.FED", "one");
  for (const Case& c : cases) {
    EXPECT_EQ(!fs::exists(fs::symlink_status(base_ / c.name)), c.removed) << c.name;
  }
  EXPECT_EQ(ReadAll(base_ / "TARGET.TXT"), "what the link points to");
  // A save clears its own drive only.
  { std::ofstream(base_ / (ended + "z9Y8x7")) << "half a save"; }
  Save("b:NEW.FED", "two");
  EXPECT_TRUE(fs::exists(base_ / (ended + "z9Y8x7")));
}

TEST(FailureCodes, TheSystemsErrorsMapOntoTheHandlersCodes) {
  struct Case {
    int err;
    int code;
  } cases[] = {{ENOENT, 53}, {ENOSPC, 61}, {EDQUOT, 61},       {EFBIG, 61}, {EACCES, 70},
               {EPERM, 70},  {EROFS, 70},  {ENAMETOOLONG, 64}, {EIO, 57},   {EISDIR, 57}};
  for (const Case& c : cases) EXPECT_EQ(CodeNumber(FailureCodeOf(c.err)), c.code) << c.err;
}

}  // namespace
}  // namespace kesta
