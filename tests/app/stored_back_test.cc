// A figure the program holds as a single and stores back into a text that is
// read again later (what Enter alone keeps, the paystub block's fields, the
// foreign tax credit cut to the tax, the computed AMT) keeps every digit: read
// again it is the very same single, and the screen shows it to the cent. Each
// figure below needs eight or nine digits; seven would move it.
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
using testing::SheetColumnTo;
using testing::ValueAt;

// What a run left of the figure.
struct Seen {
  float kept = 0;       // the single read back from where it was stored
  std::string shown;    // the screen's figure for it
  std::string offered;  // what its field offered when Enter alone kept it
};

struct StoredBackCase {
  const char* what;
  float value;  // the single that must come back
  std::function<Seen(float)> run;
  const char* shown;
  const char* offered;  // nullptr: the figure is not offered in a field
};

float ReadBack(const std::string& text) { return Single(ParseNumber(text)); }

// The paystub block's fields in order; the block keeps the text of each as it
// reads it, the previous text it would offer again.
enum BlockField { kPeriodIncome, kPeriodsPerYear, kMarital, kWithheld, kRemaining };
float ReadByTheBlock(Session& s, BlockField f) {
  return ReadBack(s.work().paystub.PaystubPreviousText[f]);
}

// Column 1 of the registered return in an entry pass holding `value` in
// `field`, every field kept with Enter: the amount as the column keeps it and
// shows it in `width` cells, and the field's sign position and ten cells as
// it was read.
Seen EnterAloneOnTheSheet(SheetField field, float value, int width = 10) {
  KeyScript keys = SheetColumnTo(field);
  const size_t at = Mark(keys);
  KeepEveryField(keys, kSheetFieldCount - field);
  Session s(keys);
  RegisterWholeReturn(s);
  Row& row = s.record().*kSheetFields[field].column;
  row.fill(value);
  s.Run(Place::kSpreadsheet);
  const int line = kSheetFields[field].row;
  return {row[1], ValueAt(s, line, 1, width),
          ScreenRow(s.WaitScreen(at), line).substr(ValueColumn(1) - 1, 11)};
}

// The sheet as it is first shown, a display pass over every column, with the
// spouse's paystub changed: the spouse's block runs last, so its texts are
// what the allowance search read.
Seen SheetShown(const std::function<void(Record&)>& store,
                const std::function<Seen(Session&)>& look) {
  Session s(KeyScript{});
  RegisterWholeReturn(s);
  Record& r = s.record();
  r.ColSpouseTaxToPrepay.fill(900000);
  r.ColSpousePeriodsPerYear.fill(26);
  store(r);
  s.Run(Place::kSpreadsheet);
  return look(s);
}

// Screen 4 of a joint return with two exemptions and no itemized deductions:
// an edit pass with every field kept but `typed` at field `at`, its page
// prompt, then a second edit pass up to the foreign tax credit, which is kept.
struct ScreenFourRun {
  Session& s;
  std::string prompt;  // the screen at the first pass's page prompt
  std::string offer;   // the screen when the second pass reads the foreign tax credit
};

Seen ScreenFourPasses(float totalIncome, const std::function<void(Record&)>& store, int at,
                      const std::string& typed, const std::function<Seen(ScreenFourRun)>& look) {
  KeyScript keys;
  for (int i = 0; i < 11; ++i) i == at ? keys.Line(typed) : keys.Enter();
  const size_t prompt = Mark(keys);
  keys.Type("E");
  for (int i = 0; i < 8; ++i) keys.Enter();
  const size_t offer = Mark(keys);
  keys.Enter();
  Session s(keys);
  s.record().FilingStatus = "J";
  s.record().TotalIncome = totalIncome;
  s.record().ExemptionCount = "2";
  store(s.record());
  s.work().PageCommand = "E";
  s.Run(Place::kScreenFour);
  return look({s, s.WaitScreen(prompt), s.WaitScreen(offer)});
}

TEST(StoredBack, AFigureReadAgainIsTheSameSingleAndTheScreenShowsIt) {
  const StoredBackCase cases[] = {
      {"Enter alone over a sheet income amount", 123456.78f,
       [](float v) { return EnterAloneOnTheSheet(kInterest, v); }, "123,456.78", " 123456.78 "},
      // 100,000.01 to seven digits is 100,000: the cent goes.
      {"Enter alone over a sheet paystub amount", 100000.01f,
       [](float v) { return EnterAloneOnTheSheet(kClientPeriodSalary, v); }, "100,000.01",
       " 100000.01 "},
      {"Enter alone over eight whole digits to prepay", 1234567.5f,
       [](float v) { return EnterAloneOnTheSheet(kClientTaxToPrepay, v, 13); }, "%1,234,567.50",
       " 1234567.5 "},
      // A week's pay: 365 / 7 periods in a year, the column's own and the
      // text the search reads. The screen keeps none of the block's fields but
      // the period salary.
      {"the periods in a year of a display pass", 52.142857f,
       [](float v) {
         return SheetShown([v](Record& r) { r.ColSpousePeriodsPerYear.fill(v); },
                           [v](Session& s) {
                             EXPECT_EQ(s.record().ColSpousePeriodsPerYear[4], v);
                             return Seen{ReadByTheBlock(s, kPeriodsPerYear), "", ""};
                           });
       },
       "", nullptr},
      {"the period salary handed to the allowance search", 1234567.5f,
       [](float v) {
         return SheetShown(
             [v](Record& r) { r.ColSpousePeriodSalary.fill(v); },
             [](Session& s) {
               return Seen{ReadByTheBlock(s, kPeriodIncome), ValueAt(s, 19, 4, 13), ""};
             });
       },
       "%1,234,567.50", nullptr},
      {"the prior withholding handed to the allowance search", 123456.78f,
       [](float v) {
         return SheetShown(
             [v](Record& r) {
               r.ColSpousePeriodSalary.fill(500000);
               r.ColSpousePriorWithholding.fill(v);
             },
             [](Session& s) {
               return Seen{ReadByTheBlock(s, kWithheld), "", ""};
             });
       },
       "", nullptr},
      {"the periods remaining handed to the allowance search", 26.071428f,
       [](float v) {
         return SheetShown(
             [v](Record& r) {
               r.ColSpousePeriodsPerYear.fill(52.142857f);
               r.ColSpousePeriodsRemaining.fill(v);
             },
             [](Session& s) {
               return Seen{ReadByTheBlock(s, kRemaining), "", ""};
             });
       },
       "", nullptr},
      // R offers the income again; Enter alone keeps it.
      {"Enter alone over the quick tax's taxable income", 123456.78f,
       [](float) {
         KeyScript keys = KeyScript().Type("1").Line("N").Line("123456.78").Line("I").Type("R");
         const size_t at = Mark(keys);
         Session s(keys.Enter().Enter());
         s.Run(Place::kQuickCalcMenu);
         return Seen{s.work().tax.TaxableIncome, s.At(18, 50, 13),
                     ScreenRow(s.WaitScreen(at), 18).substr(49, 11)};
       },
       "  $123,456.78", " 123456.78 "},
      // Joint 400,000.37: taxable 392,440.37, tax 24,590 + 38.5 % of 302,440.37
      // formed in single and cut to the cent, 141,029.53 (141,029.53125). The
      // credit of 9,999,999 is cut to it and offered so on the next pass.
      {"the foreign tax credit cut to the regular tax", 141029.53f,
       [](float) {
         return ScreenFourPasses(
             400000.37f, [](Record&) {}, 8, "9999999",
             [](ScreenFourRun run) {
               return Seen{ReadBack(run.s.record().ForeignTaxCredit), run.s.At(16, 58, 12),
                           ScreenRow(run.offer, 16).substr(58, 11)};
             });
       },
       " 141,029.53 ", " 141029.53 "},
      // Preferences of 3,000,000: AMT income 3,038,760, no exemption left; at
      // the single nearest 21 % a tentative tax of 638,139.58, 638,139.5625 in
      // single; less the gross tax of 4,976 and cut to the cent, 633,163.56.
      // The net tax adds it to the gross tax.
      {"the computed AMT read again for the net tax", 633163.56f,
       [](float) {
         return ScreenFourPasses(
             38760, [](Record& r) { r.AmtIncentiveStockOptions = "3000000"; }, -1, "",
             [](ScreenFourRun run) {
               EXPECT_EQ(ScreenRow(run.prompt, 23).substr(12, 21), "NET TAX IS 638,139.56");
               return Seen{ReadBack(run.s.record().AmtFieldText),
                           ScreenRow(run.prompt, 21).substr(57, 12), ""};
             });
       },
       " 633,163.56 ", nullptr},
  };
  for (const StoredBackCase& c : cases) {
    SCOPED_TRACE(c.what);
    const Seen seen = c.run(c.value);
    EXPECT_EQ(seen.kept, c.value) << ExactNumberText(seen.kept);
    EXPECT_EQ(seen.shown, c.shown);
    if (c.offered != nullptr) {
      EXPECT_EQ(seen.offered, c.offered);
    }
  }
}

}  // namespace
}  // namespace kesta
