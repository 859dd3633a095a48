#include "files/file_list.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <new>

#include "app/run.h"
#include "numbers/formats.h"
#include "platform/system_platform.h"
#include "support/disk_files.h"
#include "support/golden.h"
#include "support/memory_limit.h"
#include "support/script_terminal.h"
#include "support/session.h"

namespace kesta {
namespace {

using testing::ScreenRow;
using testing::Session;

const std::string kPrompt = "(M)enu" + Blanks(16) + "(E)rase";

// A drive A: of a few client files with other files beside them.
void ClientsOnDriveA(Session& s) {
  auto& d = s.platform().drives;
  d.stamp = {"", 0, 2026, 12, 22, 9, 5};
  d.Put("SMITH.FED", std::string(4123, 'x'));
  d.stamp = {"", 0, 1988, 1, 2, 16, 45};
  d.Put("ADAMS.FED", std::string(3980, 'x'));
  d.Put("CLIENT1.FED", std::string(12, 'x'));
  d.Put("LETTER.TXT", "not a client file");
  d.Put("adams.fed", "other case");
  d.Put("JONES.FED.BAK", "a copy");
  d.Put("FED", "no name");
  d.Put("B:OTHER.FED", "another drive");
}

TEST(FileList, TheDrivePromptIsWrittenAgainUntilACapitalDriveLetter) {
  Session s(KeyScript().Type("3").Type("b").Type("E").Key("\r").Type("1"));
  s.Run(Place::kMainMenu);
  const auto& waits = s.terminal().waits;
  ASSERT_EQ(waits.size(), 6u);
  for (size_t i = 1; i < waits.size(); ++i) EXPECT_SCREEN(waits[i], "file_list_drives");
  EXPECT_EQ(s.work().files.ListDrive, "1");
}

TEST(FileList, ListsTheDrivesClientFilesSortedByName) {
  Session s(KeyScript().Type("3").Type("A"));
  ClientsOnDriveA(s);
  s.Run(Place::kMainMenu);
  EXPECT_SCREEN(s.Screen(), "file_list");
  EXPECT_EQ(s.work().files.ListDrive, "A");
}

// The listing's lines, as they are written one by one.
std::vector<std::string> Listing(char drive, DriveFiles files) {
  std::vector<std::string> lines;
  ClientFileListing(drive, std::move(files),
                    [&lines](std::string_view line) { lines.emplace_back(line); });
  return lines;
}

TEST(FileList, ALongNameWidensTheNameColumn) {
  std::vector<FileEntry> files = {{"SMITH AND SONS.FED", 10, 2026, 1, 2, 3, 4},
                                  {"X.FED", 2000000, 2026, 1, 2, 3, 4}};
  std::vector<std::string> lines = Listing('C', {files});
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0], " Directory of C:");
  EXPECT_EQ(lines[2], "SMITH AND SONS FED         10  01-02-2026  03:04");
  EXPECT_EQ(lines[3], "X              FED    2000000  01-02-2026  03:04");
  EXPECT_EQ(lines[4], "        2 File(s)    2000010 bytes");
}

// Memory gave out while the drive was read: the files taken are listed and
// counted, and a line says that the drive holds more; a drive of which none
// could be taken is not "File not found".
TEST(FileList, ADriveOfMoreFilesThanMemoryHoldsListsThoseThatFitAndSaysSo) {
  struct Case {
    std::vector<FileEntry> taken;
    std::vector<std::string> lines;
  } cases[] = {
      {{{"JONES.FED", 7, 2026, 1, 2, 3, 4},
        {"NOTE.TXT", 5, 2026, 1, 2, 3, 4},
        {"ADAMS.FED", 3, 2026, 1, 2, 3, 4}},
       {" Directory of B:", "", "ADAMS    FED          3  01-02-2026  03:04",
        "JONES    FED          7  01-02-2026  03:04", "        2 File(s)         10 bytes",
        kListingIncomplete}},
      {{{"NOTE.TXT", 5, 2026, 1, 2, 3, 4}},
       {" Directory of B:", "", "        0 File(s)          0 bytes", kListingIncomplete}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Listing('B', {c.taken, /*complete=*/false}), c.lines);
  }
}

using testing::AddressSpace;
using testing::kAddressSanitizer;

// The file list of the real drive `dir` with `room` bytes of address space
// left to the process; exits 0 when the screen shows part of the list and
// says so, 1 (after saying what it shows) otherwise.
[[noreturn]] void ListWithLittleMemory(const std::string& dir, rlim_t room, int files) {
  ScriptTerminal terminal(KeyScript().Type("A"));
  MemoryPrinter printer;
  Console console(terminal, printer, {.caps = CapsLock::kOff});
  SystemPlatform platform({dir, "", "", ""});
  Program program(console, platform);
  struct rlimit limit {};
  getrlimit(RLIMIT_AS, &limit);
  const rlim_t unlimited = limit.rlim_cur;
  limit.rlim_cur = AddressSpace() + room;
  setrlimit(RLIMIT_AS, &limit);
  try {
    RunPlaces(program, Place::kFileList);
  } catch (const ScriptEnd&) {
  }
  limit.rlim_cur = unlimited;
  setrlimit(RLIMIT_AS, &limit);
  const Screen& screen = console.screen();
  const int listed = std::atoi(screen.Slice(23, 1, 9).c_str());
  if (listed > 0 && listed < files && screen.Row(24).starts_with(kListingIncomplete) &&
      screen.Slice(25, 25, 29) == kPrompt) {
    std::exit(0);
  }
  std::fprintf(stderr, "the screen:\n%s\n", screen.Text().c_str());
  std::exit(1);
}

// Memory that gives out while the lines are made (the drive was read whole)
// ends the listing there just the same: the files listed before are counted
// and the line says that the drive holds more.
TEST(FileList, MemoryThatGivesOutWhileTheListIsWrittenEndsItWithTheSameLine) {
  const std::vector<FileEntry> files = {{"ADAMS.FED", 3, 2026, 1, 2, 3, 4},
                                        {"JONES.FED", 7, 2026, 1, 2, 3, 4},
                                        {"SMITH.FED", 9, 2026, 1, 2, 3, 4}};
  std::vector<std::string> lines;
  ClientFileListing('A', {files, /*complete=*/true}, [&lines](std::string_view line) {
    if (line.rfind("JONES", 0) == 0) throw std::bad_alloc();
    lines.emplace_back(line);
  });
  EXPECT_EQ(lines, (std::vector<std::string>{
                       " Directory of A:", "", "ADAMS    FED          3  01-02-2026  03:04",
                       "        1 File(s)          3 bytes", kListingIncomplete}));
}

// A drive of more client files than memory holds: the list shows those that
// fit and says so, and the command prompt follows (the program goes on).
TEST(FileList, ADriveTooLargeForMemoryListsWhatFitsAndGoesOn) {
  if (kAddressSanitizer) GTEST_SKIP() << "the address sanitizer's shadow memory cannot be limited";
  const std::filesystem::path dir = testing::MakeTempDirectory("many");
  ASSERT_FALSE(dir.empty());
  // Names of forty characters, each taking memory of its own.
  const int files = 6000;
  for (int i = 0; i < files; ++i) {
    char name[64];
    std::snprintf(name, sizeof name, "%036d.FED", i);
    std::ofstream(dir / name).put('x');
  }
  // In a fresh process (the death test's own), whose heap holds nothing yet.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(ListWithLittleMemory(dir.string(), 512 * 1024, files), ::testing::ExitedWithCode(0),
              "");
  std::filesystem::remove_all(dir);
}

TEST(FileList, AnEmptyDriveAndAMissingOneSayWhatTheyAre) {
  struct Case {
    const char* key;
    bool ready;
    const char* line;
  } cases[] = {{"C", true, "File not found"}, {"D", false, "Not ready reading drive D"}};
  for (const Case& c : cases) {
    Session s(KeyScript().Type(c.key));
    s.platform().drives.ready[3] = c.ready;
    s.Run(Place::kFileList);
    int row = c.ready ? 3 : 1;
    EXPECT_EQ(s.At(row, 1, static_cast<int>(std::strlen(c.line)) + 1), std::string(c.line) + " ");
    EXPECT_EQ(s.At(25, 25, 29), kPrompt) << c.key;
  }
}

TEST(FileList, AListingLongerThanTheScreenScrollsAndEndsAboveThePrompt) {
  Session s(KeyScript().Type("A"));
  for (int i = 0; i < 30; ++i) s.platform().drives.Put("C" + std::to_string(100 + i) + ".FED", "x");
  s.Run(Place::kFileList);
  EXPECT_EQ(s.At(23, 1, 8), "C129    ");
  EXPECT_EQ(s.At(24, 1, 34), "       30 File(s)         30 bytes");
  EXPECT_EQ(s.At(25, 25, 29), kPrompt);
}

TEST(FileList, EraseDeletesTheFileAndLeavesTheListingAsItWas) {
  // A name whose echo reaches column 80 goes from the row whole too.
  const std::string longName(30, 'L');
  Session s(KeyScript().Type("A").Type("E").Line("CLIENT1").Type("E").Line(longName));
  ClientsOnDriveA(s);
  s.platform().drives.Put(longName + ".FED", "");
  s.Run(Place::kFileList);
  EXPECT_EQ(s.platform().drives.files[0].count(longName + ".FED"), 0u);
  EXPECT_EQ(s.At(25, 55, 26), Blanks(26)) << "the long name's question is blanked";
  const auto& files = s.platform().drives.files[0];
  EXPECT_EQ(files.count("CLIENT1.FED"), 0u);
  EXPECT_EQ(files.count("ADAMS.FED"), 1u);
  EXPECT_EQ(s.work().files.EraseFileName, "A:" + longName + ".FED");
  EXPECT_EQ(ScreenRow(s.WaitScreen(9), 25).substr(54), "file? CLIENT1" + Blanks(13));
  EXPECT_EQ(s.At(25, 55, 26), Blanks(26)) << "the question is blanked";
  EXPECT_EQ(s.At(4, 1, 8), "CLIENT1 ") << "the listing is not refreshed";
  EXPECT_EQ(s.At(25, 25, 29), kPrompt);
  EXPECT_EQ(s.program().errors, ErrorHandler::kErase);
}

TEST(FileList, AMissingNameShowsFileNotFoundForAMoment) {
  // The last: a name whose echo reaches column 80.
  const std::string longName(26, 'N');
  for (const std::string& typed : {std::string("NOBODY"), std::string("CLIENT1.FED"), longName}) {
    Session s(KeyScript().Type("A").Type("E").Line(typed));
    ClientsOnDriveA(s);
    s.Run(Place::kFileList);
    ASSERT_EQ(s.terminal().pauses.size(), 1u) << typed;
    EXPECT_EQ(ScreenRow(s.terminal().pauses[0], 25).substr(54), "FILE NOT FOUND" + Blanks(12))
        << typed;
    EXPECT_DOUBLE_EQ(s.terminal().clock, kFileNotFoundPause);
    EXPECT_EQ(s.At(25, 55, 26), Blanks(26)) << typed;
    EXPECT_EQ(s.platform().drives.files[0].size(), 7u) << "nothing is deleted";
    EXPECT_EQ(s.At(5, 1, 8), "SMITH   ") << "the listing stays";
    EXPECT_EQ(s.At(25, 25, 29), kPrompt);
  }
}

TEST(FileList, AnyOtherEraseFailureLeavesTheAnswerStanding) {
  Session s(KeyScript().Type("A").Type("E").Line("SMITH"));
  ClientsOnDriveA(s);
  s.platform().drives.writeProtected[0] = true;
  s.Run(Place::kFileList);
  EXPECT_TRUE(s.terminal().pauses.empty());
  EXPECT_EQ(s.platform().drives.files[0].count("SMITH.FED"), 1u);
  EXPECT_EQ(s.At(25, 25, 29), kPrompt);
  EXPECT_EQ(s.At(25, 55, 11), "file? SMITH");
}

TEST(FileList, OtherKeysDoNothingAndMGoesBackToTheMainMenu) {
  Session s(KeyScript().Type("A").Type("x").Type("m").Key("\r").Type("M"));
  ClientsOnDriveA(s);
  s.Run(Place::kFileList);
  const auto& waits = s.terminal().waits;
  ASSERT_EQ(waits.size(), 6u);
  EXPECT_EQ(waits[2], waits[1]);
  EXPECT_EQ(waits[3], waits[1]);
  EXPECT_EQ(waits[4], waits[1]);
  EXPECT_EQ(s.At(7, 21, 30), "FEDERAL 1987 TAX ANALYSIS MENU");
}

}  // namespace
}  // namespace kesta
