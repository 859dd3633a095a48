// An amount too wide for its picture is written whole behind a "%" and may
// fill its cell's room on the row, up to where the next column's amount
// starts. When the cell is written again, with blanks before its field, an
// offered value or a narrower amount, nothing of the wide text stays behind,
// and the other columns keep what they show.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "numbers/formats.h"
#include "sheet/sheet_fixture.h"

namespace kesta {
namespace {

using testing::KeepEveryField;
using testing::Mark;
using testing::RegisterWholeReturn;
using testing::ScreenRow;
using testing::Session;

// Sheet column k's room on a row of `screen`: from its amount's first
// position up to the next column's (the last column's up to column 80).
std::string Room(const std::string& screen, int row, int k) {
  const int first = ValueColumn(k);
  const int last = k < kSheetColumns ? ValueColumn(k + 1) - 1 : Screen::kCols;
  return ScreenRow(screen, row)
      .substr(static_cast<size_t>(first - 1), static_cast<size_t>(last - first + 1));
}

// `text` filled out with blanks to the width of column k's room.
std::string Filling(int k, std::string text) {
  text.resize(k < kSheetColumns ? 13 : 19, ' ');
  return text;
}

struct WideCase {
  const char* what;
  int row;
  std::function<void(Record&)> store;  // what the registered return holds instead
  int column;                          // the column of the entry pass
  SheetField field;                    // where it types the narrow amount, every other field kept
  const char* answer;                  // nullptr: the display pass alone, over every column
  const char* offered;  // the room as the field is read (nullptr: not the row's field)
  const char* now;      // the column's room at the end
  int kept = 0;         // a column run first as an entry pass with every field kept
  bool wide = true;     // the display pass shows the column's amount too wide
};

const WideCase kWideCases[] = {
    // 1,300,000 less 3,000 deferred, then 40,000 less 3,000.
    {"the client's gross salary", 2, [](Record& r) { r.ColClientFicaSalary.fill(1300000); }, 1,
     kClientFica, "40000", " 1300000", " 37,000.00"},
    {"the total other income", 4, [](Record& r) { r.ColInterest.fill(1234567.5f); }, 1, kInterest,
     "1200", " 1234567.5", "  1,200.00"},
    {"an adjustment", 5, [](Record& r) { r.ColIraDeduction.fill(1234567.5f); }, 1, kIraDeduction,
     "2000", " 1234567.5", "  2,000.00"},
    // The wide text runs two places on into column 2, which is drawn after it.
    {"the itemized deductions", 8, [](Record& r) { r.ColItemizedDeductions.fill(1234567.5f); }, 1,
     kItemizedDeductions, "6000", " 1234567.5", "  6,000.00IT"},
    // The last column's room runs to the end of the row.
    {"the itemized deductions of the last column", 8,
     [](Record& r) { r.ColItemizedDeductions[4] = 12345678; }, 4, kItemizedDeductions, "6000",
     " 12345678", "  6,000.00IT"},
    // The 1,300,000 of FICA salary left at 53,400 taxable.
    {"the taxable income", 9, [](Record& r) { r.ColClientFicaSalary.fill(1300000); }, 1,
     kClientFica, "40000", nullptr, " 53,400.00"},
    {"the business credits", 10, [](Record& r) { r.ColBusinessCredits.fill(1234567.5f); }, 1,
     kBusinessCredits, "0", " 1234567.5", "      0.00"},
    {"the self-employment tax", 11, [](Record& r) { r.ColSelfEmploymentTax.fill(1234567.5f); }, 1,
     kSelfEmploymentTax, "0", " 1234567.5", "      0.00"},
    {"the client's tax to prepay", 13, [](Record& r) { r.ColClientTaxToPrepay.fill(1234567.5f); },
     1, kClientTaxToPrepay, "3000", " 1234567.5", "  3,000.00"},
    {"the period salary", 14, [](Record& r) { r.ColClientPeriodSalary.fill(5000000); }, 1,
     kClientPeriodSalary, "2000", " 5000000", "  2,000.00"},
    // The prior withholding is written, then the allowances over it.
    {"the allowances over the prior withholding", 15,
     [](Record& r) {
       r.ColClientTaxToPrepay.fill(2000000);
       r.ColClientPriorWithholding.fill(1234567.5f);
     },
     1, kClientFica, nullptr, nullptr, "      0   "},
    {"the total withholding", 17, [](Record& r) { r.ColClientPeriodSalary.fill(5000000); }, 1,
     kClientPeriodSalary, "2000", nullptr, "    333.33"},
    {"the spouse's period salary", 19, [](Record& r) { r.ColSpousePeriodSalary.fill(1234567.5f); },
     2, kSpousePeriodSalary, "1500", " 1234567.5", "  1,500.00"},
    // 1,234,567.50 + 2,000 - 11,780 to the refund, then 3,000 + 2,000 - 11,780.
    {"the tax due or refund", 23, [](Record& r) { r.ColClientTaxToPrepay.fill(1234567.5f); }, 1,
     kClientTaxToPrepay, "3000", nullptr, "  6,780.00-"},
    // Column 1 written again runs its "+" on over column 2's "%".
    {"the tax due or refund after the column before it", 23,
     [](Record& r) { r.ColClientTaxToPrepay.fill(1234567.5f); }, 2, kClientTaxToPrepay, "3000",
     nullptr, "  6,780.00-", 1},
    // Column 2's client paid 5,000,000 a month, then 2,000 as in column 1.
    {"the monthly income change", 24, [](Record& r) { r.ColClientPeriodSalary[2] = 5000000; }, 2,
     kClientPeriodSalary, "2000", nullptr, "      0.00"},
    // Ordinary amounts are drawn as they always were: the deduction's "IT"
    // stands beside its field while it is read.
    {"an ordinary amount", 8, [](Record&) {}, 1, kItemizedDeductions, "6500", " 6000     IT",
     "  6,500.00IT", 0, false},
};

TEST(SheetWideAmounts, ACellWrittenAgainShowsOnlyItsNewTextAndTheOtherColumnsStay) {
  for (const WideCase& c : kWideCases) {
    SCOPED_TRACE(c.what);
    KeyScript keys;
    if (c.kept > 0) KeepEveryField(keys.Type(std::to_string(c.kept)));
    size_t offer = 0;
    if (c.answer != nullptr) {
      keys.Type(std::to_string(c.column));
      for (int f = kClientFica; f < c.field; ++f) keys.Enter();
      offer = Mark(keys);
      keys.Line(c.answer);
      KeepEveryField(keys, kSheetFieldCount - c.field - 1);
    }
    Session s(keys);
    RegisterWholeReturn(s);
    c.store(s.record());
    s.Run(Place::kSpreadsheet);
    // Every run ends at the option line.
    ASSERT_EQ(s.At(25, 18, 16), "(P)RINT ANALYSIS");
    const std::string now = s.Screen();
    if (c.answer == nullptr) {
      for (int k = 1; k <= kSheetColumns; ++k) {
        EXPECT_EQ(Room(now, c.row, k), Filling(k, c.now)) << "column " << k;
      }
      continue;
    }
    EXPECT_EQ(Room(now, c.row, c.column), Filling(c.column, c.now));
    const std::string shown = s.WaitScreen(0);
    EXPECT_EQ(Room(shown, c.row, c.column)[0] == kTooWide, c.wide);
    if (c.offered != nullptr) {
      EXPECT_EQ(Room(s.WaitScreen(offer), c.row, c.column), Filling(c.column, c.offered));
    }
    for (int k = 1; k <= kSheetColumns; ++k) {
      if (k != c.column) {
        EXPECT_EQ(Room(now, c.row, k), Room(shown, c.row, k)) << "column " << k;
      }
    }
  }
}

}  // namespace
}  // namespace kesta
