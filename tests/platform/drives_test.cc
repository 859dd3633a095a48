#include "platform/drives.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "numbers/failure.h"

namespace kesta {
namespace {

std::optional<FailureCode> FailureOf(std::string_view name) {
  try {
    SplitDriveName(name);
  } catch (const Failure& f) {
    return f.code;
  }
  return std::nullopt;
}

TEST(Drives, ANameSelectsItsDriveInEitherCase) {
  struct Case {
    const char* name;
    int drive;
    const char* file;
  } cases[] = {{"CLIENT1.FED", 0, "CLIENT1.FED"},   {"A:CLIENT1.FED", 0, "CLIENT1.FED"},
               {"b:CLIENT1.FED", 1, "CLIENT1.FED"}, {"C:Smith Jr.FED", 2, "Smith Jr.FED"},
               {"d: X.FED", 3, " X.FED"},           {"X.Y.FED", 0, "X.Y.FED"}};
  for (const Case& c : cases) {
    DriveName n = SplitDriveName(c.name);
    EXPECT_EQ(n.drive, c.drive) << c.name;
    EXPECT_EQ(n.file, c.file) << c.name;
  }
}

TEST(Drives, ANameThatIsNoPlainFileNameIsRefused) {
  for (const char* name :
       {"E:X.FED", "1:X.FED", "../X.FED", "B:..", "X..Y.FED", "SUB/X.FED", "/etc/passwd",
        "A\\B.FED", "A:B:C.FED", ":X.FED", "", "A:", ".FED", "B:.hidden.FED", "TAB\tX.FED"}) {
    EXPECT_EQ(FailureOf(name), FailureCode::kBadFileName) << name;
  }
}

TEST(Drives, DefaultsAreTheWorkingDirectoryAndItsSubdirectories) {
  Drives defaults({}, "/work/clients");
  EXPECT_EQ(defaults.Directory(0), "/work/clients");
  EXPECT_EQ(defaults.Directory(1), "/work/clients/B");
  EXPECT_EQ(defaults.Directory(3), "/work/clients/D");
  Drives set({"/floppy/", "second", "", "/mnt/d"}, "/work/clients");
  EXPECT_EQ(set.Directory(0), "/floppy");
  EXPECT_EQ(set.Directory(1), "/work/clients/second");
  EXPECT_EQ(set.Directory(2), "/work/clients/C");
  EXPECT_EQ(set.Directory(3), "/mnt/d");
}

TEST(Drives, ADriveWithoutItsDirectoryIsNotReady) {
  namespace fs = std::filesystem;
  fs::path base = fs::temp_directory_path() / ("kesta-drives-" + std::to_string(getpid()));
  fs::create_directories(base / "B");
  std::ofstream(base / "C") << "a file, not a directory";
  Drives drives({}, base.string());
  EXPECT_EQ(drives.ReadyDirectory(0), base.string());
  EXPECT_EQ(drives.ReadyDirectory(1), (base / "B").string());
  for (int d : {2, 3}) {
    try {
      drives.ReadyDirectory(d);
      ADD_FAILURE() << "drive " << d << " is ready";
    } catch (const Failure& f) {
      EXPECT_EQ(f.code, FailureCode::kDiskNotReady);
    }
  }
  fs::remove_all(base);
}

}  // namespace
}  // namespace kesta
