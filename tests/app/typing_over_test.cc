// Whatever stands in a field when it is read, an offered value or an answer
// refused before, goes with the first character typed: the field then shows
// only what is typed, and what is read is what was shown.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "numbers/formats.h"
#include "sheet/sheet_fixture.h"
#include "support/quick_keys.h"
#include "support/session.h"
#include "support/whole_return.h"

namespace kesta {
namespace {

using testing::Enters;
using testing::ScreenRow;
using testing::Session;
using testing::SheetColumnTo;

struct TypingOverCase {
  const char* what;
  Place start;
  std::function<void(Session&)> store;  // the data the run starts from
  KeyScript keys;                       // up to the field, its old value standing
  int row;
  int from;            // the field's first cell (before the entry point: a sign position)
  int to;              // its last cell
  std::string old;     // what the field shows then, from its first cell
  int col;             // the entry point
  std::string answer;  // typed there
  std::function<std::string(Session&)> read;  // what was read, once Enter is typed
  std::string reads;
};

// The field's cells with `text` from column `at`, blanks around it.
std::string FieldShowing(const TypingOverCase& c, int at, const std::string& text) {
  std::string cells(static_cast<size_t>(c.to - c.from + 1), ' ');
  cells.replace(static_cast<size_t>(at - c.from), text.size(), text);
  return cells;
}

std::string FieldCells(const TypingOverCase& c, const std::string& screen) {
  return ScreenRow(screen, c.row)
      .substr(static_cast<size_t>(c.from - 1), static_cast<size_t>(c.to - c.from + 1));
}

void WholeReturn(Session& s) { testing::RegisterWholeReturn(s); }

std::string Number(float value) { return std::string(WithoutBlanks(NumberText(value))); }

void FourNotes(Session& s) { testing::EnterFourNotes(s.record()); }

// The couple's paychecks on screen 5, a net tax of 4,000 to prepay.
void StoreCouple(Session& s) {
  testing::EnterCouplePaystubs(s.record());
  s.record().NetTax = 4000;
}

TEST(TypingOver, TheFirstKeyLeavesOnlyWhatIsTypedInEveryKindOfField) {
  const TypingOverCase cases[] = {
      // R offers the taxable income again; its sign position is the
      // prompt's last blank.
      {"the quick tax's taxable income offered again", Place::kQuickCalcMenu, nullptr,
       KeyScript().Type("1").Enter().Line("25000").Line("I").Type("R"), 18, 51, 71, "25000", 51,
       "9", [](Session& s) { return Number(s.work().tax.TaxableIncome); }, "9"},
      {"a refused filing status at the quick tax", Place::kQuickCalcMenu, nullptr,
       KeyScript().Type("1").Enter().Line("25000").Line("25000"), 19, 70, 80, "25000", 70, "I",
       [](Session& s) { return s.record().FilingStatus; }, "I"},
      {"a refused hardcopy answer, offered as the default", Place::kQuickCalcMenu, nullptr,
       KeyScript().Type("1").Line("25000"), 16, 48, 80, "25000", 48, "Y",
       [](Session& s) { return s.work().quick.HardcopyChoice; }, "Y"},
      {"a refused stop-at-ten answer in the quick withholding", Place::kQuickCalcMenu, nullptr,
       testing::QuickWithholdingToStopAtTen("N").Line("YES PLEASE"), 25, 55, 80, "YES PLEASE", 55,
       "N", [](Session& s) { return Number(s.record().ClientAllowances); }, "30"},
      {"screen 1's client name", Place::kScreenOne,
       [](Session& s) {
         s.record().ClientName = "ANY CLIENT";
         s.record().FilingStatus = "J";
         s.record().ExemptionCount = "2";
       },
       KeyScript().Type("E").Enter(), 9, 38, 80, "ANY CLIENT", 38, "BO",
       [](Session& s) { return s.record().ClientName; }, "BO"},
      {"screen 2's salary", Place::kScreenTwo,
       [](Session& s) { s.record().ClientSalary = "40000"; }, KeyScript().Type("E"), 5, 58, 69,
       " 40000", 59, "9", [](Session& s) { return s.record().ClientSalary; }, "9"},
      {"the worksheet's completed contract", Place::kAmtWorksheet,
       [](Session& s) { s.record().AmtCompletedContract = "100"; }, KeyScript().Type("E"), 8, 51,
       62, "100", 51, "7", [](Session& s) { return s.record().AmtCompletedContract; }, "7"},
      // The computed tax stands one column to the left, its leading blank in
      // the picture's first cell.
      {"screen 4's alternative minimum tax as computed", Place::kScreenFour,
       [](Session& s) {
         s.record().FilingStatus = "J";
         s.record().TotalIncome = 38760;
         s.record().ExemptionCount = "2";
         s.record().AmtIncentiveStockOptions = "101240";
         s.work().PageCommand = "E";
       },
       Enters(10), 21, 58, 69, " 16024", 59, "9",
       [](Session& s) { return s.record().AmtFieldText; }, "9"},
      {"screen 5's annual amount for the client", Place::kScreenFive, StoreCouple,
       KeyScript().Type("E"), 6, 58, 69, " 3000", 59, "9",
       [](Session& s) { return s.record().ClientPrepayText; }, "9"},
      {"screen 5's period income", Place::kScreenFive, StoreCouple, KeyScript().Type("E").Enter(),
       7, 59, 69, "2000", 59, "9",
       [](Session& s) { return s.work().screenFive.Stub.PeriodIncomeText; }, "9"},
      // Above the 3,000 to prepay: shown, then offered again.
      {"screen 5's refused amount withheld", Place::kScreenFive, StoreCouple,
       KeyScript().Type("E").Enter().Enter().Enter().Enter().Line("5000"), 10, 59, 69, "5000", 59,
       "9", [](Session& s) { return s.work().screenFive.Stub.AmountWithheldText; }, "9"},
      {"the sheet's FICA salary", Place::kSpreadsheet, WholeReturn, SheetColumnTo(kClientFica),
       kSheetFields[kClientFica].row, 23, 32, " 40000", 24, "61",
       [](Session& s) { return Number(s.record().ColClientFicaSalary[1]); }, "61"},
      {"a negative amount on the sheet, its minus sign before the entry point", Place::kSpreadsheet,
       [](Session& s) {
         WholeReturn(s);
         s.record().ColBusinessIncome[1] = -1500;
       },
       SheetColumnTo(kBusinessIncome), kSheetFields[kBusinessIncome].row, 23, 32, "-1500", 24, "9",
       [](Session& s) { return Number(s.record().ColBusinessIncome[1]); }, "9"},
      {"a refused marital status on the sheet", Place::kSpreadsheet, WholeReturn,
       SheetColumnTo(kClientMaritalStatus).Line("MARRIED"), kSheetFields[kClientMaritalStatus].row,
       23, 32, " MARRIED", 24, "S", [](Session& s) { return s.record().ColClientMaritalStatus[1]; },
       "S"},
      {"the print step's first note", Place::kPrintStep, FourNotes, KeyScript(), 12, 11, 80,
       "FIRST", 11, "OK", [](Session& s) { return s.record().NoteLine1; }, "OK"},
      // The count offered again is the one before the refused answer.
      {"a refused number of columns to print", Place::kPrintStep, FourNotes, Enters(4).Line("300"),
       17, 53, 80, "1", 53, "4", [](Session& s) { return s.record().PrintColumnsText; }, "4"},
      {"a refused paystub answer at the print step", Place::kPrintStep, FourNotes,
       Enters(5).Line("XYZ"), 18, 53, 80, "XYZ", 53, "N",
       [](Session& s) { return s.record().PrintPaystubAnswer; }, "N"},
      // The drive cannot be written: the name stays on the prompt row.
      {"a name left by a failed erase", Place::kFileList,
       [](Session& s) {
         s.platform().drives.Put("SMITH.FED", "x");
         s.platform().drives.writeProtected[0] = true;
       },
       KeyScript().Type("A").Type("E").Line("SMITH").Type("E"), 25, 61, 80, "SMITH", 61, "JO",
       [](Session& s) { return s.work().files.EraseFileName; }, "A:JO.FED"},
  };
  for (const TypingOverCase& c : cases) {
    SCOPED_TRACE(c.what);
    KeyScript keys = c.keys;
    const size_t standing = testing::Mark(keys);
    keys.Type(c.answer);
    const size_t typed = testing::Mark(keys);
    keys.Enter();
    Session s(keys);
    if (c.store) c.store(s);
    s.Run(c.start);
    if (s.terminal().waits.size() <= typed) {
      ADD_FAILURE() << "the run ended before the answer was typed";
      continue;
    }
    EXPECT_EQ(FieldCells(c, s.WaitScreen(standing)), FieldShowing(c, c.from, c.old))
        << "the old value alone";
    EXPECT_EQ(FieldCells(c, s.WaitScreen(standing + 1)),
              FieldShowing(c, c.col, c.answer.substr(0, 1)))
        << "after the first key";
    EXPECT_EQ(FieldCells(c, s.WaitScreen(typed)), FieldShowing(c, c.col, c.answer))
        << "the answer typed";
    EXPECT_EQ(c.read(s), c.reads) << "what was read";
  }
}

}  // namespace
}  // namespace kesta
