#include "record/shared_block.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

#include "support/distinct_record.h"

namespace kesta {
namespace {

using testing::DistinctRecord;
using testing::ValueText;

TEST(SharedBlock, HoldsEveryItemOnceInItsOrder) {
  std::set<std::string> names;
  for (const auto& i : kBlockHead) names.insert(i.name);
  for (const auto& i : kBlockRowItems) names.insert(i.name);
  for (const auto& i : kBlockTail) names.insert(i.name);
  EXPECT_EQ(names.size(), 7u + 80u + 107u);
  EXPECT_STREQ(kBlockHead[0].name, "FederalMenuMark");
  EXPECT_STREQ(kBlockHead[6].name, "ReportReturnFlag");
  EXPECT_STREQ(kBlockRowItems[57].name, "ColClientMaritalStatus");
  EXPECT_STREQ(kBlockRowItems[79].name, "ColStandardDeduction");
  EXPECT_STREQ(kBlockTail[0].name, "LastSaveDate");
  EXPECT_STREQ(kBlockTail[106].name, "AmtIncome");
}

TEST(SharedBlock, RoundTripsEveryItemExactly) {
  Record r = DistinctRecord();
  r.ColInterest[3] = 0.1f;
  r.NetTax = 16777215.0f;
  r.TotalIncome = -1.17549435e-38f;
  std::string text = WriteBlock(r);
  BlockRead back = ReadBlock(text);
  ASSERT_TRUE(back.record) << back.error;
  // The file-only items do not travel in the block.
  r.FileReservedNumber1 = r.FileReservedNumber2 = 0;
  EXPECT_TRUE(*back.record == r);
  EXPECT_EQ(WriteBlock(*back.record), text);
}

// Every item of the record travels in the block but those only the client
// file keeps, which are named here: an item added to the record that the block
// leaves out, or one that goes among the file's own, fails.
TEST(SharedBlock, CarriesEveryItemOfTheRecordButTheFileOnlyOnes) {
  const std::set<std::string> fileOnly = {"FileReservedNumber1", "FileReservedNumber2"};
  const Record sent = DistinctRecord(kRecordItems);
  BlockRead back = ReadBlock(WriteBlock(sent));
  ASSERT_TRUE(back.record) << back.error;
  std::set<std::string> lost;
  ForEachValue(sent, kRecordItems, [&](const RecordItem& item, int column, const auto&) {
    if (ValueText(*back.record, item, column) != ValueText(sent, item, column)) {
      lost.insert(item.name);
    }
  });
  EXPECT_EQ(lost, fileOnly);
}

TEST(SharedBlock, LaysOutLinesAsTheSiblingsReadThem) {
  Record r;
  r.SuiteEntryFlag = 1;
  r.PrintColumnsText = "4";
  r.ColClientFicaSalary = {0, 40000, 40000.5f, 3, 4};
  std::string text = WriteBlock(r);
  EXPECT_EQ(text.substr(0, text.find("\r\n")), "0,1,0,0,\"4\",\"\",0");
  size_t second = text.find("\r\n") + 2;
  EXPECT_EQ(text.substr(second, text.find("\r\n", second) - second), "0,40000,40000.5,3,4");
  size_t lines = 0;
  for (size_t at = 0; (at = text.find("\r\n", at)) != std::string::npos; at += 2) ++lines;
  EXPECT_EQ(lines, 82u);
}

TEST(SharedBlock, RefusesDamageWithoutPartlyLoadedData) {
  std::string good = WriteBlock(DistinctRecord());
  struct Case {
    const char* name;
    std::string text;
  } cases[] = {
      {"empty", ""},
      {"last line missing", good.substr(0, good.rfind("\r\n", good.size() - 3) + 2)},
      {"a number damaged",
       [&] {
         std::string t = good;
         t.replace(t.find("\r\n") + 2, 1, "x");
         return t;
       }()},
      {"a text unterminated",
       [&] {
         std::string t = good;
         t.erase(t.rfind('"'));
         return t;
       }()},
      {"an item too many",
       [&] {
         std::string t = good;
         t.insert(t.find("\r\n"), ",0");
         return t;
       }()},
      {"a number out of range",
       [&] {
         std::string t = good;
         t.replace(0, t.find(','), "1e40");
         return t;
       }()},
  };
  for (const Case& c : cases) {
    BlockRead r = ReadBlock(c.text);
    EXPECT_FALSE(r.record) << c.name;
    EXPECT_FALSE(r.error.empty()) << c.name;
  }
}

// Whole numbers are read by a short way of their own, everything else by
// strtod: both must give what strtod gives, to the sign of a zero, and refuse
// what it refuses.
TEST(SharedBlock, ANumberComesInAsTheLibraryReadsIt) {
  const std::string good = WriteBlock(DistinctRecord());
  const struct {
    const char* text;
    bool read;
  } cases[] = {
      {"0", true},          {"-0", true},          {"7", true},        {"0007", true},
      {"1234567", true},    {"-1234567", true},    {"16777217", true}, {"-16777217", true},
      {"2147483648", true}, {"99999999999", true}, {"1.5", true},      {"+5", true},
      {"1e3", true},        {"-", false},          {"5-", false},      {"--1", false},
  };
  for (const auto& c : cases) {
    std::string t = good;
    t.replace(0, t.find(','), c.text);
    BlockRead back = ReadBlock(t);
    ASSERT_EQ(back.record.has_value(), c.read) << c.text << ": " << back.error;
    if (!c.read) continue;
    const float want = static_cast<float>(std::strtod(c.text, nullptr));
    const float got = back.record->FederalMenuMark;
    EXPECT_EQ(std::memcmp(&got, &want, sizeof got), 0) << c.text << ": " << got;
  }
}

TEST(SharedBlock, ForgedTextsComeInAsAClientFilesDo) {
  // A block from anywhere: an escape sequence, a bell, a NUL and bytes past
  // ASCII in texts of every part of the block, and a name of a megabyte.
  Record forged;
  forged.PrintColumnsText = std::string("\x1b[2J\a", 5);
  forged.ColClientMaritalStatus[1] = std::string("M\0", 2);
  forged.NoteLine1 = std::string("\x9b") + "31mRED \xc3\xa9";
  forged.ClientName = std::string(1 << 20, 'A');
  forged.AgentName = std::string(300, '"');
  BlockRead r = ReadBlock(WriteBlock(forged));
  ASSERT_TRUE(r.record) << r.error;
  EXPECT_EQ(r.record->PrintColumnsText, "?[2J?");
  EXPECT_EQ(r.record->ColClientMaritalStatus[1], "M?");
  EXPECT_EQ(r.record->NoteLine1, "?31mRED ??");
  EXPECT_EQ(r.record->ClientName, std::string(255, 'A'));
  // A quotation mark, doubled in the file, counts once.
  EXPECT_EQ(r.record->AgentName, std::string(255, '"'));
}

}  // namespace
}  // namespace kesta
