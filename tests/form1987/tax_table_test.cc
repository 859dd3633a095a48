#include "form1987/tax_table.h"

#include <gtest/gtest.h>

#include <optional>

namespace kesta {
namespace {

// Each figure is the 1987 schedule's tax on the midpoint of the Table's line,
// rounded to the dollar. The schedules (single / head of household / joint /
// separate): 11 % to 1,800 / 2,500 / 3,000 / 1,500, 15 % to 16,800 / 23,000 /
// 28,000 / 14,000, 28 % to 27,000 / 38,000 / 45,000 / 22,500, 35 % to
// 54,000 / 80,000 / 90,000 / 45,000, then 38.5 %.
struct TableCase {
  int status;  // 1 single, 2 head of household, 3 joint, 4 separate
  float income;
  std::optional<float> tax;
};
const TableCase kTableCases[] = {
    // The lines at the very bottom: 0-5 (2.5 x .11 = .275), 5-15 (10 x .11 =
    // 1.10), 15-25 (20 x .11 = 2.20), then 25 wide: 25-50 (37.5 x .11 = 4.125).
    {1, 0, 0},
    {1, 4.99f, 0},
    {1, 5, 1},
    {1, 14.99f, 1},
    {1, 15, 2},
    {1, 25, 4},
    {1, 49.99f, 4},
    {1, 50, 7},  // 62.5 x .11 = 6.875
    // The last line of 25 and the first of 50: 2,975-3,000 at 2,987.5 is 198 +
    // .15 x 1,187.5 = 376.125; 3,000-3,050 at 3,025 is 198 + .15 x 1,225 = 381.75.
    {1, 2999.99f, 376},
    {1, 3000, 382},
    // A threshold of the schedule on a line's edge: 1,775-1,800 at 1,787.5 is
    // 196.625; 1,800-1,825 at 1,812.5 is 198 + 1.875 = 199.875.
    {1, 1799.99f, 197},
    {1, 1800, 200},
    // 25,000-25,050 at 25,025: 198 + 2,250 + .28 x 8,225 = 4,751, the same at
    // the line's midpoint and just below its end.
    {1, 25000, 4751},
    {1, 25025, 4751},
    {1, 25049.99f, 4751},
    {1, 25050, 4765},  // 4,751 + .28 x 50
    // The last line, 49,950-50,000 at 49,975: 5,304 + .35 x 22,975 = 13,345.25;
    // from 50,000 the return has no Table.
    {1, 49999.99f, 13345},
    {1, 50000, std::nullopt},
    // Head of household. 2,500-2,525 at 2,512.5: 275 + 1.875; 23,000-23,050
    // at 23,025: 275 + 3,075 + 7; 38,000-38,050 at 38,025: 3,350 + 4,200 + 8.75.
    {2, 2500, 277},
    {2, 23025, 3357},
    {2, 23000, 3357},
    {2, 38000, 7559},
    {2, 37999.99f, 7543},  // 37,975: 3,350 + .28 x 14,975 = 7,543
    // Joint. 2,975-3,000 at 2,987.5: .11 x 2,987.5 = 328.625; 3,000-3,050 at
    // 3,025: 330 + 3.75; 27,950-28,000 at 27,975: 330 + .15 x 24,975 =
    // 4,076.25; 28,000-28,050 at 28,025: 4,080 + 7; 45,000-45,050: 8,840 + 8.75.
    {3, 2999, 329},
    {3, 3000, 334},
    {3, 27999, 4076},
    {3, 28000, 4087},
    {3, 28025, 4087},
    {3, 28049.99f, 4087},
    {3, 45000, 8849},
    // Separate. 1,500-1,525 at 1,512.5: 165 + 1.875; 14,000-14,050 at
    // 14,025: 2,040 + 7; 22,500-22,550 at 22,525: 4,420 + 8.75; 49,975, past
    // the 38.5 % from 45,000: 4,420 + 7,875 + .385 x 4,975 = 14,210.375. A
    // line's midpoint and the last cent before its end stay on the line.
    {4, 1500, 167},
    {4, 14000, 2047},
    {4, 14025, 2047},
    {4, 22500, 4429},
    {4, 49999, 14210},
    {4, 50000, std::nullopt},
    // No status, no Table; nor below 0.
    {0, 25000, std::nullopt},
    {5, 25000, std::nullopt},
    {1, -1, std::nullopt},
};

TEST(TaxTable, IsTheScheduleAtEachLinesMidpointRoundedToTheDollar) {
  for (const TableCase& c : kTableCases) {
    EXPECT_EQ(TaxTableTax(c.status, c.income), c.tax)
        << "status " << c.status << ", taxable income " << c.income;
  }
}

}  // namespace
}  // namespace kesta
