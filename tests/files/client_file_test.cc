#include "files/client_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <type_traits>
#include <variant>

#include "app/error_handlers.h"
#include "app/run.h"
#include "files/layout/client_file_layout.h"
#include "files/layout/file_items.h"
#include "files/layout/record_file.h"
#include "numbers/formats.h"
#include "record/shared_block.h"
#include "support/bit_pattern.h"
#include "support/distinct_record.h"
#include "support/session.h"

namespace kesta {
namespace {

using testing::BitsOf;

using testing::ScreenRow;
using testing::Session;

// A file of the data beside this test, or any file by its path.
std::string DataFile(const std::filesystem::path& name) {
  std::ifstream in(std::filesystem::path(__FILE__).parent_path() / "data" / name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// One item of the layout at its place: a spreadsheet row item stands for the
// element of its line's column.
struct Slot {
  ItemId id;
  int column;
  const RecordItem& item() const { return ItemOf(id); }
  const char* name() const { return item().name; }
  bool operator==(const Slot& o) const { return id == o.id && column == o.column; }
};

Slot SlotOf(ItemId id, const FileLine& line) {
  return {id, IsRow(ItemOf(id).ref) ? line.column : 0};
}

// Every distinct item of the file once, in the order of its first copy.
std::vector<Slot> DistinctSlots() {
  std::vector<Slot> out;
  for (const FileLine& line : kClientFileLayout) {
    for (ItemId id : line.items) {
      Slot s = SlotOf(id, line);
      if (std::find(out.begin(), out.end(), s) == out.end()) out.push_back(s);
    }
  }
  return out;
}

// The value of a slot as text, for comparisons and messages.
std::string ValueAt(const Record& r, const Slot& s) {
  return testing::ValueText(r, s.item(), s.column);
}

// A number of each item of its own, taken from the order of the shared block
// (not from the file's layout, so an item out of its place in the layout
// changes the file): row n of the block at column c is 10n + c, single item n
// of the block's tail 1000 + n, the two reserved numbers 1201 and 1202.
int Identity(const Slot& s) {
  const ItemRef& ref = s.item().ref;
  for (size_t n = 0; n < kBlockRowItems.size(); ++n) {
    if (kBlockRowItems[n].ref == ref) return static_cast<int>(10 * (n + 1)) + s.column;
  }
  for (size_t n = 0; n < kBlockTail.size(); ++n) {
    if (kBlockTail[n].ref == ref) return static_cast<int>(1000 + n + 1);
  }
  if (ref == ItemRef{&Record::FileReservedNumber1}) return 1201;
  if (ref == ItemRef{&Record::FileReservedNumber2}) return 1202;
  ADD_FAILURE() << s.name() << " is neither in the block nor reserved";
  return 0;
}

// Gives an item a value of its own (its identity plus `offset`): numbers of
// at most seven digits, negative ones and fractions among them; texts with a
// comma, whose number (as an entry reads it) is that value.
void Assign(Record& r, const Slot& s, int offset) {
  int k = Identity(s) + offset;
  float number = (k % 3 == 0 ? -1.0f : 1.0f) * (static_cast<float>(k) * 10.0f + 0.25f);
  std::string text = std::to_string(k) + ", ITEM " + s.name();
  VisitValue(r, s.item().ref, s.column, [&](auto& v) {
    if constexpr (std::is_same_v<std::remove_cvref_t<decltype(v)>, float>) {
      v = number;
    } else {
      v = text;
    }
  });
}

// A session at the spreadsheet menu's file choice, with its handler in force.
void AtFileChoice(Session& s, SpreadsheetChoice choice) {
  s.program().errors = ErrorHandler::kFile;
  s.work().MenuChoice = choice;
}

std::string Saved(Record r, const std::string& today = "12-22-2026") {
  Session s(KeyScript().Line("SAVED"));
  AtFileChoice(s, SpreadsheetChoice::kSave);
  s.platform().today = today;
  s.record() = std::move(r);
  s.Run(Place::kClientFile);
  return s.platform().drives.Text("SAVED.FED").value_or("(not saved)");
}

// The kinds of every line of the file, written out apart from the table (T text, N
// number).
TEST(ClientFileLayout, ThirtyFourLinesOf410ItemsInTheirKinds) {
  const std::string columnLine(30, 'N');
  const std::vector<std::string> kinds = {
      columnLine,   columnLine,   columnLine,   columnLine,    columnLine, columnLine,
      columnLine,   columnLine,   "TTTNTNT",    "TTTNNTNN",    "NNNTT",    "TTTTTTTT",
      "TTTTTTTT",   "TTTTTTTTT",  "TTTTTTTTT",  "TTTTTTTTT",   "TTTTTTT",  "NN",
      "NN",         "NN",         "NN",         "NNNNN",       "NNNNN",    "NNNNN",
      "NNNNN",      "TTTTT",      "TTTTT",      "TTTTT",       "TTTTT",    "NNNNNNNNNN",
      "TTTTTTTTTT", "TTTTTTTTTT", "TNNNNNNNNN", "TNNTTTTNNNNN"};
  ASSERT_EQ(kClientFileLayout.size(), 34u);
  size_t items = 0;
  for (size_t i = 0; i < kClientFileLayout.size(); ++i) {
    std::string got;
    for (ItemId id : kClientFileLayout[i].items) {
      bool text = std::holds_alternative<std::string Record::*>(ItemOf(id).ref) ||
                  std::holds_alternative<TextRow Record::*>(ItemOf(id).ref);
      got += text ? 'T' : 'N';
    }
    EXPECT_EQ(got, kinds[i]) << "line " << i + 1;
    items += kClientFileLayout[i].items.size();
  }
  EXPECT_EQ(items, 410u);
  // Lines 1 to 8 alternate A and B for columns 1, 1, 2, 2, ...; the three
  // small loops run 1 to 4.
  const int columns[34] = {1, 1, 2, 2, 3, 3, 4, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                           1, 2, 3, 4, 1, 2, 3, 4, 1, 2, 3, 4, 0, 0, 0, 0, 0};
  for (size_t i = 0; i < kClientFileLayout.size(); ++i) {
    EXPECT_EQ(kClientFileLayout[i].column, columns[i]) << "line " << i + 1;
  }
}

// Every item of the record stands in the file once, a row once in each of the
// four columns. The items the file leaves out and the copies it writes again
// are named here, so an item the layout forgets, one written in another's
// place, a row on a line of no column or a column loop short of a column fails.
TEST(ClientFileLayout, HoldsEveryItemOnceButTheNamedExceptions) {
  // The hand-over's own items at the head of the block; the rows a retrieve
  // fills from the single items (dividends, the income subtraction, the second
  // unasked credit and deduction), those the registration and the sheet work
  // out, and the unused ones.
  const std::set<std::string> notInFile = {"FederalMenuMark",
                                           "SuiteEntryFlag",
                                           "SharedUnusedItem",
                                           "PrintColumns",
                                           "PrintColumnsText",
                                           "PrintPaystubAnswer",
                                           "ReportReturnFlag",
                                           "ColDividends",
                                           "ColIncomeSubtraction",
                                           "ColUnaskedCreditB",
                                           "ColUnaskedDeductionB",
                                           "ColUnaskedCreditA",
                                           "ColUnaskedDeductionA",
                                           "ColZeroAdjustment",
                                           "ColZeroItem",
                                           "ColTotalOtherIncome",
                                           "ColNetTax",
                                           "ColUnusedRow62",
                                           "ColUnusedRow63",
                                           "ColUnusedRow64",
                                           "ColUnusedRow66",
                                           "ColUnusedRow69"};
  // How often the items written again stand in the file (a row in each column).
  const std::map<std::string, int> copies = {{"ColMinimumTax", 2},
                                             {"ColRecaptureTax", 2},
                                             {"ColMiscTaxes", 2},
                                             {"ColSpouseMaritalStatus", 4},
                                             {"OtherTaxesTotalCopy", 5},
                                             {"MaritalStatus", 2},
                                             {"SpouseAllowances", 2},
                                             {"ClientExtraPerPeriod", 2},
                                             {"SpouseExtraPerPeriod", 2},
                                             {"ClientWithholdingPerPeriod", 2},
                                             {"SpouseWithholdingPerPeriod", 2},
                                             {"ClientOverWithheldPerPeriod", 2},
                                             {"SpouseOverWithheldPerPeriod", 2},
                                             {"ClientPeriodsLeft", 2},
                                             {"SpousePeriodsLeft", 2},
                                             {"FileReservedNumber2", 4}};

  std::map<std::pair<std::string, int>, int> found;  // by item and column
  for (const FileLine& line : kClientFileLayout) {
    for (ItemId id : line.items) {
      const RecordItem& item = ItemOf(id);
      ++found[{item.name, IsRow(item.ref) ? line.column : 0}];
    }
  }
  auto times = [&](const std::string& name, int column) { return found[{name, column}]; };
  std::set<std::string> names;
  for (const RecordItem& item : kRecordItems) {
    names.insert(item.name);
    const int want = notInFile.count(item.name) ? 0
                     : copies.count(item.name)  ? copies.at(item.name)
                                                : 1;
    if (!IsRow(item.ref)) {
      EXPECT_EQ(times(item.name, 0), want) << item.name;
      continue;
    }
    EXPECT_EQ(times(item.name, 0), 0) << item.name << " on a line of no column";
    for (int c = 1; c <= 4; ++c)
      EXPECT_EQ(times(item.name, c), want) << item.name << " column " << c;
  }
  // Each exception names an item.
  for (const std::string& name : notInFile) EXPECT_EQ(names.count(name), 1u) << name;
  for (const auto& [name, count] : copies) EXPECT_EQ(names.count(name), 1u) << name;
}

TEST(ClientFile, EveryItemComesBackFromASaveAndARetrieve) {
  const std::vector<Slot> slots = DistinctSlots();
  Record saved;
  for (const Slot& slot : slots) Assign(saved, slot, 0);
  std::string file = Saved(saved);
  // Every item at its place: the texts name their items, the numbers are
  // their identities.
  EXPECT_EQ(file, DataFile("EVERY.FED"));

  Session s(KeyScript().Line("SAVED"));
  AtFileChoice(s, SpreadsheetChoice::kRetrieve);
  s.platform().drives.Put("SAVED.FED", file);
  // Every item holds another value before the retrieve; items outside the
  // file must keep theirs.
  for (const Slot& slot : slots) Assign(s.record(), slot, 5000);
  s.work().sheet.SheetColumn = 3;
  s.record().PrintColumns = 3;
  s.record().ColNetTax[2] = 41;
  s.record().ColClientFicaSalary[0] = 9;
  s.Run(Place::kClientFile);

  for (const Slot& slot : slots) {
    std::string want = slot.id == ItemId::kLastSaveDate ? "\"12-22-2026\"" : ValueAt(saved, slot);
    EXPECT_EQ(ValueAt(s.record(), slot), want) << slot.name() << " column " << slot.column;
  }
  EXPECT_EQ(slots.size(), 369u);  // 410 items less the copies written again
  EXPECT_EQ(s.record().PrintColumns, 3);
  EXPECT_EQ(s.record().ColNetTax[2], 41);
  EXPECT_EQ(s.record().ColClientFicaSalary[0], 9);
  // The four values the file holds once stand in every column.
  for (int c = 1; c <= 4; ++c) {
    EXPECT_EQ(s.record().ColDividends[c], ParseNumber(saved.DividendIncome));
    EXPECT_EQ(s.record().ColIncomeSubtraction[c], ParseNumber(saved.UnaskedIncomeSubtraction));
    EXPECT_EQ(s.record().ColUnaskedCreditB[c], saved.UnaskedCreditAmount);
    EXPECT_EQ(s.record().ColUnaskedDeductionB[c], saved.UnaskedDeduction);
  }
  EXPECT_EQ(s.work().sheet.SheetColumn, 3) << "a retrieve leaves the sheet's column alone";
  EXPECT_EQ(s.work().files.RetrieveFileName, "SAVED.FED");
}

// A client as the screens leave one: two columns filled, the others zero.
Record KnownClient() {
  Record r;
  r.ClientName = "DOE, JOHN Q.";
  r.AgentName = "ANY GOOD AGENT";
  r.FilingStatus = "J";
  r.ExemptionCount = "4";
  r.MaritalStatus = "M";
  r.ClientMaritalStatus = "M";
  r.SpouseMaritalStatus = "M";
  r.NoteLine1 = "CALL \"BACK\" IN MAY";  // comes back with apostrophes
  r.NoteLine3 = "BONUS IN JUNE";
  r.LastSaveDate = "01-02-1988";
  r.ClientSalary = "42000";
  r.SpouseSalary = "18500.50";
  r.InterestIncome = "1234.56";
  r.DividendIncome = "800";
  r.UnaskedIncomeSubtraction = "100";
  r.ItemizedDeductions = "9875.40";
  r.ClientStubIncome = "1615.38";
  r.ClientStubPeriods = "26";
  r.StubReservedText = "R";
  r.AmtIncentiveStockOptions = "25000";
  r.UnaskedDeduction = 100;
  r.UnaskedCreditAmount = 25;
  r.TotalIncome = 61734.06f;
  r.TotalCredits = 312.5f;
  r.NegatedCreditsTotal = -312.5f;
  r.OtherTaxesTotal = 120;
  r.OtherTaxesTotalCopy = 120;
  r.NetTax = 6904.25f;
  r.TotalTaxBeforeCredits = 7096.75f;
  r.ClientAllowances = 3;
  r.SpouseAllowances = 1;
  r.ClientExtraPerPeriod = 12.5f;
  r.ClientWithholdingPerPeriod = 201.75f;
  r.SpouseOverWithheldPerPeriod = -4.25f;
  r.ClientPeriodsLeft = 13;
  r.TentativeMinimumTax = 1.5e8f;
  r.AmtIncome = .25f;
  r.FileReservedNumber1 = 7;
  for (int c = 1; c <= 2; ++c) {
    r.ColClientFicaSalary[c] = 42000;
    r.ColSpouseFicaSalary[c] = 18500.5f;
    r.ColInterest[c] = 1234.56f;
    r.ColTotalIncome[c] = 61734.06f + static_cast<float>(c - 1) * 1000;
    r.ColAdjustedGrossIncome[c] = 61734.06f;
    r.ColTaxableIncome[c] = 44058.66f;
    r.ColRegularTax[c] = 7096.75f;
    r.ColBracketPercent[c] = 28;
    r.ColMiscTaxes[c] = 120;
    r.ColChildCareCredit[c] = 312.5f;
    r.ColClientPeriodsPerYear[c] = 26;
    r.ColClientAllowances[c] = 3;
    r.ColClientOverWithheld[c] = -110.5f;
    r.ColTaxDueOrRefund[c] = -1437.25f;
    r.ColStandardDeduction[c] = 3760;
    r.ColClientMaritalStatus[c] = "M";
    r.ColSpouseMaritalStatus[c] = "M";
  }
  return r;
}

TEST(ClientFile, AKnownClientIsWrittenByteForByteAsTheGoldenFile) {
  std::string golden = DataFile("CLIENT1.FED");
  ASSERT_FALSE(golden.empty());
  EXPECT_EQ(Saved(KnownClient()), golden);
}

TEST(ClientFile, TheGoldenFileReadsBackAsTheKnownClient) {
  Record want = KnownClient();
  want.LastSaveDate = "12-22-2026";
  want.NoteLine1 = "CALL 'BACK' IN MAY";
  for (int c = 1; c <= 4; ++c) {
    want.ColDividends[c] = 800;
    want.ColIncomeSubtraction[c] = 100;
    want.ColUnaskedCreditB[c] = 25;
    want.ColUnaskedDeductionB[c] = 100;
  }
  std::string golden = DataFile("CLIENT1.FED");
  std::string lineFeeds;
  for (char c : golden) {
    if (c != '\r') lineFeeds += c;
  }
  for (const std::string& file : {golden, lineFeeds}) {
    Session s(KeyScript().Line("CLIENT1"));
    AtFileChoice(s, SpreadsheetChoice::kRetrieve);
    s.platform().drives.Put("CLIENT1.FED", file);
    s.Run(Place::kClientFile);
    EXPECT_TRUE(s.record() == want) << (file == golden ? "CR LF" : "LF only");
  }
}

TEST(ClientFile, TheLineOfAColumnWithoutValuesIsThirtyZeros) {
  std::string file = Saved(Record{});
  std::string zeros = "0";
  for (int i = 1; i < 30; ++i) zeros += ",0";
  EXPECT_EQ(file.substr(0, file.find("\r\n")), zeros);
  EXPECT_EQ(std::count(file.begin(), file.end(), '\n'), 34);
}

// From the spreadsheet menu: the name is asked over the menu picture, and
// afterwards the menu is redrawn from the line of the item chosen.
TEST(ClientFile, SavePromptsOnRow13AndWritesTheNamedDrive) {
  struct Case {
    const char* typed;
    int drive;
    const char* file;
  } cases[] = {{"CLIENT1", 0, "CLIENT1.FED"},
               {"B:CLIENT1", 1, "CLIENT1.FED"},
               {"d:Smith Jr", 3, "Smith Jr.FED"}};
  for (const Case& c : cases) {
    Session s(KeyScript().Type("4").Line(c.typed));
    s.Run(Place::kSpreadsheetMenu);
    const std::string typed = c.typed;
    const size_t atEnter = 1 + typed.size();  // the wait for the Enter key
    EXPECT_EQ(ScreenRow(s.WaitScreen(1), 13).substr(24), "FILE NAME TO BE SAVED:  " + Blanks(32))
        << "the name line is blanked from column 26";
    EXPECT_EQ(ScreenRow(s.WaitScreen(atEnter), 13).substr(24, 24 + typed.size()),
              "FILE NAME TO BE SAVED:  " + typed);
    EXPECT_EQ(ScreenRow(s.WaitScreen(atEnter), 4).substr(24, 31), "TAX ANALYSIS & SPREADSHEET MENU")
        << "the menu stays under the prompt";
    EXPECT_EQ(s.At(13, 25, 47), "(4)  SAVE spreadsheet" + Blanks(26)) << "redrawn";
    EXPECT_EQ(s.work().files.SaveFileName, typed + ".FED");
    EXPECT_EQ(s.platform().drives.files[c.drive].count(c.file), 1u) << c.typed;
    EXPECT_EQ(s.record().LastSaveDate, "12-22-2026");
    EXPECT_EQ(s.work().sheet.SheetColumn, 1) << "the sheet's column as the menu left it";
  }
}

// A name longer than the room after the prompt scrolls within its row up to
// column 80; the menu line drawn over it afterwards leaves nothing of it.
TEST(ClientFile, ALongNameLeavesNothingOfItsEchoBehindTheMenuLine) {
  const std::string name(60, 'L');
  struct Case {
    const char* choice;
    int row;
    const char* line;
  } cases[] = {{"4", 13, "(4)  SAVE spreadsheet"}, {"5", 15, "(5)  RETRIEVE spreadsheet"}};
  for (const Case& c : cases) {
    Session s(KeyScript().Type(c.choice).Line(name));
    s.platform().drives.Put(name + ".FED", DataFile("CLIENT1.FED"));
    s.Run(Place::kSpreadsheetMenu);
    EXPECT_EQ(ScreenRow(s.WaitScreen(1 + name.size()), c.row).substr(72), std::string(8, 'L'))
        << "the echo reaches column 80";
    const std::string line = c.line;
    EXPECT_EQ(s.Row(c.row), Blanks(24) + line + Blanks(56 - line.size())) << c.choice;
  }
}

TEST(ClientFile, RetrievePromptsOnRow15AndReadsTheNamedDrive) {
  Session s(KeyScript().Type("5").Line("c:CLIENT1"));
  s.platform().drives.Put("C:CLIENT1.FED", DataFile("CLIENT1.FED"));
  s.Run(Place::kSpreadsheetMenu);
  EXPECT_EQ(ScreenRow(s.WaitScreen(1), 15).substr(24), "FILE NAME TO BE RETRIEVED:  " + Blanks(28));
  EXPECT_EQ(ScreenRow(s.WaitScreen(10), 15).substr(24, 37),
            "FILE NAME TO BE RETRIEVED:  c:CLIENT1");
  EXPECT_EQ(s.At(15, 25, 51), "(5)  RETRIEVE spreadsheet" + Blanks(26)) << "redrawn";
  EXPECT_EQ(s.record().ClientName, "DOE, JOHN Q.");
  EXPECT_EQ(s.record().LastSaveDate, "12-22-2026") << "the date the file was saved";
  EXPECT_EQ(s.work().files.RetrieveFileName, "c:CLIENT1.FED");
}

// A file of the default record with some of its items replaced: `edits`
// maps (line, item) to the text that stands there instead.
std::string EditedFile(const std::map<std::pair<int, int>, std::string>& edits) {
  std::string file = Saved(Record{});
  std::istringstream in(file);
  std::string out;
  int lineNo = 0;
  for (std::string line; std::getline(in, line);) {
    ++lineNo;
    line.pop_back();  // the carriage return
    std::vector<std::string> items;
    std::istringstream parts(line);
    for (std::string item; std::getline(parts, item, ',');) items.push_back(item);
    for (const auto& [at, text] : edits) {
      if (at.first == lineNo) items.at(at.second - 1) = text;
    }
    for (size_t i = 0; i < items.size(); ++i) out += (i ? "," : "") + items[i];
    out += "\r\n";
  }
  return out;
}

Record Retrieved(const std::string& file, Record before = Record{}) {
  Session s(KeyScript().Line("EDITED"));
  AtFileChoice(s, SpreadsheetChoice::kRetrieve);
  s.platform().drives.Put("EDITED.FED", file);
  s.record() = std::move(before);
  s.Run(Place::kClientFile);
  return s.record();
}

// The number items of the file, each at its place.
std::vector<float*> NumberSlots(Record& r) {
  std::vector<float*> out;
  for (const Slot& slot : DistinctSlots()) {
    VisitValue(r, slot.item().ref, slot.column, [&](auto& v) {
      if constexpr (std::is_same_v<std::remove_cvref_t<decltype(v)>, float>) out.push_back(&v);
    });
  }
  return out;
}

// Every amount a save writes comes back from a retrieve as the very same
// single: the figure on the screen is the figure the file keeps.
TEST(ClientFile, EveryAmountComesBackBitForBit) {
  // Cents above 100,000, digits past seven, the largest and the smallest
  // singles, thirds, and +-7.0385307E-26, whose shortest digits (7.038531E-26)
  // read through a double give the single next to it.
  const float tiny = std::numeric_limits<float>::denorm_min();
  const float third = 1 / 3.0f;
  const float awkward[] = {123456.78f,
                           12345679.0f,
                           100000.01f,
                           -100000.01f,
                           838860.81f,
                           999999.99f,
                           16777215.0f,
                           33554430.0f,
                           third,
                           -2 * third,
                           .1f,
                           -5,
                           1.5e8f,
                           123456780.0f,
                           1.2345678e9f,
                           1e-5f,
                           .000123456789f,
                           FLT_MAX,
                           -FLT_MAX,
                           FLT_MIN,
                           tiny,
                           -tiny,
                           7.0385307e-26f,
                           -7.0385307e-26f};
  std::vector<float> values(std::begin(awkward), std::end(awkward));
  std::mt19937 random(1987);
  for (int i = 0; i < 3000; ++i) {
    // Singles of every size, and amounts in cents.
    float any;
    do {
      const std::uint32_t bits = random();
      std::memcpy(&any, &bits, sizeof any);
    } while (!std::isfinite(any));
    values.push_back(any);
    values.push_back(
        static_cast<float>(static_cast<std::int64_t>(random() % 2000000000u) - 1000000000) /
        100.0f);
  }

  Record r;
  const size_t perFile = NumberSlots(r).size();
  for (size_t from = 0; from < values.size(); from += perFile) {
    Record saved;
    std::vector<float*> slots = NumberSlots(saved);
    for (size_t k = 0; k < slots.size(); ++k) *slots[k] = values[(from + k) % values.size()];
    Record back = Retrieved(Saved(saved));
    std::vector<float*> got = NumberSlots(back);
    for (size_t k = 0; k < slots.size(); ++k) {
      // A zero of either sign is written "0".
      if (*slots[k] == 0) {
        EXPECT_EQ(*got[k], 0);
      } else {
        EXPECT_EQ(BitsOf(*got[k]), BitsOf(*slots[k]))
            << std::hexfloat << *slots[k] << " came back as " << *got[k];
      }
    }
  }

  // Files written before are read as they always were, and saved again they
  // are the same bytes.
  const std::filesystem::path batchData =
      std::filesystem::path(__FILE__).parent_path().parent_path() / "batch" / "data";
  const std::string fixtures[] = {DataFile("CLIENT1.FED"), DataFile("EVERY.FED"),
                                  DataFile(batchData / "EQUAL.FED"),
                                  DataFile(batchData / "DIFFERENT.FED")};
  for (const std::string& file : fixtures) {
    ASSERT_FALSE(file.empty());
    const Record read = Retrieved(file);
    EXPECT_EQ(Saved(read, read.LastSaveDate), file) << read.ClientName;
  }
}

TEST(ClientFile, OfCopiesThatDifferTheOneReadLastStays) {
  Record r = Retrieved(EditedFile({
      {{2, 8}, "11"},
      {{2, 10}, "12"},  // ColMinimumTax, then again
      {{2, 9}, "21"},
      {{2, 11}, "22"},  // ColRecaptureTax, then again
      {{2, 30}, "31"},
      {{8, 30}, "32"},
      {{10, 5}, "33"},  // OtherTaxesTotalCopy
      {{10, 1}, "\"S\""},
      {{16, 9}, "\"M\""},  // MaritalStatus
      {{1, 30}, "41"},
      {{22, 1}, "42"},  // ColMiscTaxes of column 1
      {{26, 2}, "\"A\""},
      {{26, 5}, "\"B\""},  // ColSpouseMaritalStatus
      {{30, 2}, "51"},
      {{33, 2}, "52"},  // SpouseAllowances
      {{34, 9}, "61"},
      {{34, 12}, "62"},  // FileReservedNumber2
  }));
  EXPECT_EQ(r.ColMinimumTax[1], 12);
  EXPECT_EQ(r.ColRecaptureTax[1], 22);
  EXPECT_EQ(r.OtherTaxesTotalCopy, 33);
  EXPECT_EQ(r.MaritalStatus, "M");
  EXPECT_EQ(r.ColMiscTaxes[1], 42);
  EXPECT_EQ(r.ColSpouseMaritalStatus[1], "B");
  EXPECT_EQ(r.SpouseAllowances, 52);
  EXPECT_EQ(r.FileReservedNumber2, 62);
  // The reserved numbers are written as last read.
  EXPECT_NE(Saved(r).find(",0,62,62,62,62\r\n"), std::string::npos);
}

TEST(ClientFile, ANumberBeyondSinglePrecisionLeavesTheItemAsItWas) {
  Record before;
  before.ColClientFicaSalary[1] = 5;
  before.TotalIncome = 6;
  before.DividendIncome = "1E39";
  before.ColDividends[1] = 7;
  Record r = Retrieved(
      EditedFile({{{1, 1}, "1E39"}, {{11, 1}, "-1E400"}, {{12, 4}, "\"1E39\""}, {{1, 2}, "3"}}),
      before);
  EXPECT_EQ(r.ColClientFicaSalary[1], 5);
  EXPECT_EQ(r.TotalIncome, 6);
  EXPECT_EQ(r.ColSpouseFicaSalary[1], 3);
  EXPECT_EQ(r.DividendIncome, "1E39");
  EXPECT_EQ(r.ColDividends[1], 7) << "the column copy of a dividend text beyond range";
}

// The record every reading-failure case starts from: every item of the file
// holds a value of its own, so the items a file did not reach are told apart.
Record Before() {
  Record r;
  const std::vector<Slot> slots = DistinctSlots();
  for (const Slot& slot : slots) Assign(r, slot, 9000);
  return r;
}

TEST(ClientFile, AFileThatEndsEarlyKeepsWhatWasReadAndTheRestAsItWas) {
  std::string golden = DataFile("CLIENT1.FED");
  // Cut in the middle of line 10, inside the client's name.
  size_t cut = golden.find("DOE, J") + 4;
  Session s(KeyScript().Line("CLIENT1"));
  AtFileChoice(s, SpreadsheetChoice::kRetrieve);
  s.platform().drives.Put("CLIENT1.FED", golden.substr(0, cut));
  Record before = Before();
  s.record() = before;
  s.Run(Place::kClientFile);
  const Record& r = s.record();
  EXPECT_EQ(r.ColClientFicaSalary[2], 42000) << "line 3";
  EXPECT_EQ(r.AgentName, "ANY GOOD AGENT") << "line 9";
  EXPECT_EQ(r.MaritalStatus, "M") << "line 10, item 1";
  EXPECT_EQ(r.ClientName, "DOE,") << "the item the file ends in";
  EXPECT_EQ(r.FilingStatus, before.FilingStatus) << "not reached";
  EXPECT_EQ(r.FileReservedNumber1, before.FileReservedNumber1);
  EXPECT_EQ(r.ColDividends, before.ColDividends) << "line 34 was not reached";
  EXPECT_TRUE(s.terminal().tones.empty()) << "no message and no tune";
  EXPECT_EQ(s.At(15, 25, 25), "(5)  RETRIEVE spreadsheet") << "the menu from its retrieve line";
  EXPECT_FALSE(s.unhandled);
  // The end of the file is failure 62; its handler resumes at the retrieve's
  // last step, which redraws the menu from its retrieve line.
  EXPECT_EQ(HandleFailure(s.program(), Failure{FailureCode::kInputPastEnd}),
            Place::kRetrieveFinish);
  EXPECT_EQ(RunPlace(Place::kRetrieveFinish, s.program()), Place::kResumeMenuAtRetrieve);
}

TEST(ClientFile, AFileLargerThanAnyClientFileIsReadNoFurtherThanOneReaches) {
  // A huge or sparse file of zero bytes: one endless item. Reading it through
  // would hold the program for as long as the file is large.
  class Zeros : public InFile {
   public:
    // Ends after 8 MB, so that a reader without a bound ends too.
    size_t Read(char* buffer, size_t size) override {
      size = std::min<std::uint64_t>(size, (8u << 20) - served);
      std::memset(buffer, 0, size);
      served += size;
      return size;
    }
    std::uint64_t served = 0;
  } zeros;
  Data d;
  try {
    ReadClientFile(d.record, zeros);
    ADD_FAILURE() << "the file ended in its first item";
  } catch (const Failure& f) {
    EXPECT_EQ(f.code, FailureCode::kInputPastEnd);
  }
  EXPECT_LE(zeros.served, kLargestClientFile);
}

TEST(ClientFile, AForeignFileIsReadAsFarAsItGoes) {
  Record before = Before();
  Session s(KeyScript().Line("LETTER"));
  AtFileChoice(s, SpreadsheetChoice::kRetrieve);
  s.platform().drives.Put("LETTER.FED", "Dear client, this is\r\na letter.\r\n");
  s.record() = before;
  s.Run(Place::kClientFile);
  // Numbers: "Dear", "client", "this", "is", "a", "letter." all read as 0.
  const Record& r = s.record();
  EXPECT_EQ(r.ColClientFicaSalary[1], 0);
  EXPECT_EQ(r.ColSpouseTsa[1], 0);
  EXPECT_EQ(r.ColInterest[1], before.ColInterest[1]);
  Record rest = r;
  rest.ColClientFicaSalary = before.ColClientFicaSalary;
  rest.ColSpouseFicaSalary = before.ColSpouseFicaSalary;
  rest.ColClientDeferred = before.ColClientDeferred;
  rest.ColSpouseDeferred = before.ColSpouseDeferred;
  rest.ColClientTsa = before.ColClientTsa;
  rest.ColSpouseTsa = before.ColSpouseTsa;
  EXPECT_TRUE(rest == before) << "nothing past the sixth item changed";
}

// Bytes of every value, lines of any length: the program goes on, and nothing
// it keeps is infinite, not a number, unprintable or longer than an item.
TEST(ClientFile, ABinaryFileLeavesOnlySaneData) {
  std::string junk;
  unsigned state = 12345;
  for (int i = 0; i < 200000; ++i) {
    state = state * 1103515245 + 12345;
    junk += static_cast<char>(state >> 16);
  }
  Session s(KeyScript().Line("JUNK"));
  AtFileChoice(s, SpreadsheetChoice::kRetrieve);
  s.platform().drives.Put("JUNK.FED", junk);
  s.Run(Place::kClientFile);
  EXPECT_FALSE(s.unhandled);
  const Record& r = s.record();
  for (const Slot& slot : DistinctSlots()) {
    VisitValue(r, slot.item().ref, slot.column, [&](const auto& v) {
      if constexpr (std::is_same_v<std::remove_cvref_t<decltype(v)>, float>) {
        EXPECT_TRUE(std::isfinite(v)) << slot.name();
      } else {
        EXPECT_LE(v.size(), 255u) << slot.name();
        for (char c : v) EXPECT_TRUE(c >= 32 && c <= 126) << slot.name();
      }
    });
  }
}

// Each failure reaches its message on the row of the menu item, with the tune;
// a name that is no file name takes the error-code path.
TEST(ClientFile, DiskFailuresShowTheirMessages) {
  using DrivesFault = void (*)(testing::MemoryDrives&);
  struct Case {
    const char* name;
    SpreadsheetChoice choice;
    const char* typed;
    DrivesFault setup;
    int row;
    const char* message;
  } cases[] = {
      {"full disk", SpreadsheetChoice::kSave, "CLIENT1",
       [](testing::MemoryDrives& d) { d.room[0] = 200; }, 13,
       "FULL - USE B:NAME OR OTHER DISKETTE"},
      {"write protected", SpreadsheetChoice::kSave, "CLIENT1",
       [](testing::MemoryDrives& d) { d.writeProtected[0] = true; }, 13,
       "DISKETTE IS WRITE PROTECTED"},
      {"no drive for a save", SpreadsheetChoice::kSave, "B:CLIENT1",
       [](testing::MemoryDrives& d) { d.ready[1] = false; }, 13, "DRIVE EMPTY OR DOOR OPEN"},
      {"no drive for a retrieve", SpreadsheetChoice::kRetrieve, "B:CLIENT1",
       [](testing::MemoryDrives& d) { d.ready[1] = false; }, 15, "DRIVE EMPTY OR DOOR OPEN"},
      {"missing file", SpreadsheetChoice::kRetrieve, "NOBODY", [](testing::MemoryDrives&) {}, 15,
       "FILE NOT ON DISKETTE - TRY ANOTHER"},
  };
  for (const Case& c : cases) {
    Session s(KeyScript().Line(c.typed));
    AtFileChoice(s, c.choice);
    s.platform().drives.Put("CLIENT1.FED", "OLD");
    c.setup(s.platform().drives);
    s.record().LastSaveDate = "01-02-1988";
    s.Run(Place::kClientFile);
    ASSERT_FALSE(s.terminal().pauses.empty()) << c.name;
    std::string shown = ScreenRow(s.terminal().pauses.front(), c.row).substr(24);
    EXPECT_EQ(shown.substr(0, std::strlen(c.message) + 18), c.message + Blanks(18)) << c.name;
    EXPECT_EQ(s.terminal().tones.size(), 8u) << c.name << ": the eight notes of the alert tune";
    // A save that fails leaves the file it would have replaced as it was, and
    // these fail before the date is taken.
    EXPECT_EQ(s.platform().drives.Text("CLIENT1.FED"), "OLD") << c.name;
    EXPECT_EQ(s.record().LastSaveDate, "01-02-1988") << c.name;
    // Then the menu is redrawn from its save line and takes keys again.
    EXPECT_EQ(s.At(13, 25, 21), "(4)  SAVE spreadsheet") << c.name;
    EXPECT_EQ(s.At(15, 25, 25), "(5)  RETRIEVE spreadsheet") << c.name;
  }
}

TEST(ClientFile, ANameThatIsNoFileNameIsRefused) {
  for (const char* typed : {"../CLIENT1", "SUB/CLIENT1", "A\\B", "E:CLIENT1", "A:B:C", ""}) {
    Session s(KeyScript().Line(typed));
    AtFileChoice(s, SpreadsheetChoice::kSave);
    s.Run(Place::kClientFile);
    EXPECT_EQ(s.At(10, 30, 19), "CHECK ERROR CODE 64") << typed;
    for (const auto& drive : s.platform().drives.files) EXPECT_TRUE(drive.empty()) << typed;
  }
}

// What a name typed at the save stands for is what the same name stands for
// at the retrieve and at the file list's erase (where the drive is the one
// listed): the blanks around it are dropped, and a name of blanks alone is
// refused at all three.
TEST(ClientFile, ANameIsTakenAlikeBySaveRetrieveAndErase) {
  const std::string longest(kLongestClientName, 'N');
  struct Case {
    std::string typed;
    std::string file;  // empty: refused as a bad file name
  } cases[] = {
      {"", ""},
      {"  ", ""},
      {"b:   ", ""},
      {"  SMITH  ", "SMITH.FED"},
      {"B:  SMITH ", "B:SMITH.FED"},
      {" Smith Jr", "Smith Jr.FED"},
      {longest + "  ", longest + ".FED"},
  };
  const std::string golden = DataFile("CLIENT1.FED");
  auto refused = [](Session& s) { return s.At(10, 30, 19) == "CHECK ERROR CODE 64"; };
  auto stored = [](Session& s) {
    size_t n = 0;
    for (const auto& drive : s.platform().drives.files) n += drive.size();
    return n;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("typed \"" + c.typed + "\"");
    Session save(KeyScript().Line(c.typed));
    AtFileChoice(save, SpreadsheetChoice::kSave);
    save.Run(Place::kClientFile);
    if (!c.file.empty()) {
      EXPECT_TRUE(save.platform().drives.Text(c.file).has_value());
      EXPECT_EQ(save.work().files.SaveFileName, c.file);
    } else {
      EXPECT_TRUE(refused(save));
    }
    EXPECT_EQ(stored(save), c.file.empty() ? 0u : 1u);

    Session retrieve(KeyScript().Line(c.typed));
    AtFileChoice(retrieve, SpreadsheetChoice::kRetrieve);
    if (!c.file.empty()) retrieve.platform().drives.Put(c.file, golden);
    retrieve.Run(Place::kClientFile);
    if (!c.file.empty()) {
      EXPECT_EQ(retrieve.record().ClientName, "DOE, JOHN Q.");
    } else {
      EXPECT_TRUE(refused(retrieve));
    }

    // At the erase the drive is chosen first and the name typed alone.
    std::string drive = "A", answer = c.typed;
    if (answer.find(':') != std::string::npos) {
      drive = std::string(1, static_cast<char>(std::toupper(answer[0])));
      answer.erase(0, 2);
    }
    Session erase(KeyScript().Type(drive).Type("E").Line(answer));
    erase.platform().drives.Put("KEEP.FED", "x");
    if (!c.file.empty()) erase.platform().drives.Put(c.file, golden);
    erase.Run(Place::kFileList);
    EXPECT_EQ(stored(erase), 1u) << "only the file named is erased";
    EXPECT_TRUE(erase.terminal().pauses.empty()) << "no FILE NOT FOUND";
  }
}

// A name longer than a drive's file name can hold with ".FED" is not saved; a
// file of such a name from an earlier run is still read.
TEST(ClientFile, ANameTooLongForTheDriveIsNotSaved) {
  const std::string name(kLongestClientName + 1, 'N');
  Session save(KeyScript().Line(name));
  AtFileChoice(save, SpreadsheetChoice::kSave);
  save.Run(Place::kClientFile);
  EXPECT_EQ(save.At(10, 30, 19), "CHECK ERROR CODE 64");
  EXPECT_TRUE(save.platform().drives.files[0].empty());

  Session retrieve(KeyScript().Line(name));
  AtFileChoice(retrieve, SpreadsheetChoice::kRetrieve);
  retrieve.platform().drives.Put(name + ".FED", DataFile("CLIENT1.FED"));
  retrieve.Run(Place::kClientFile);
  EXPECT_EQ(retrieve.record().ClientName, "DOE, JOHN Q.");
}

}  // namespace
}  // namespace kesta
