// Everything the screens keep besides the client record: flags, previous
// texts, registers and computed results that do not travel in the shared
// block. Each part belongs to the screen that owns it; a few items are kept
// by several screens and stand in Working itself. The main menu's reset
// empties it all together with the record.
//
// Amounts are singles, as the record's are. Flags are bool, counts, indexes
// and positions int: none of them is ever set from a typed number (the
// sheet's column is named by one typed key, a digit), so none can hold a
// fraction. A count that is the value of a typed field stays a single.
#pragma once

#include <array>
#include <optional>
#include <string>

namespace kesta {

// Entry fields of the analysis sheet: eight income fields, four adjustment and
// deduction fields, business credits, self-employment tax, and the tax to
// prepay with its five paystub fields for the client and for the spouse.
inline constexpr int kSheetFieldCount = 26;

// The quick calculations of the quick-calc menu.
struct QuickState {
  bool operator==(const QuickState&) const = default;

  // From the first showing of the quick-calc menu until the main menu's
  // reset: screen 5, the paystub block and the calculator then work as the
  // quick withholding's.
  bool QuickCalcMode = false;
  std::string HardcopyDefault;
  // The last hardcopy answer.
  std::string HardcopyChoice;

  // Whether the quick calculations print their copy: in quick mode, unless
  // the last hardcopy answer was "N".
  bool PrintsCopy() const { return QuickCalcMode && HardcopyChoice != "N"; }
};

// The regular tax's inputs and results and the results of the return
// computation that do not travel in the block: the quick tax, screen 4, the
// AMT worksheet, the sheet's columns and the paystub block read and write
// them.
struct TaxResults {
  bool operator==(const TaxResults&) const = default;

  // 1 to 4 for I, H, J and E; any other status code keeps the index it finds.
  int FilingStatusIndex = 0;
  float TaxableIncome = 0;
  float RegularTax = 0;
  std::string RegularTaxText;
  float MarginalRate = 0;
  float AdjustedGrossIncome = 0;
  float StandardDeduction = 0;
  float ItemizedDeductionAllowed = 0;
  float AmtExemption = 0;
  float AmtRegularTaxAfterCredits = 0;
  float AlternativeMinimumTax = 0;
  // 1 when the AMT field's computed text begins with a blank: screen 4 then
  // offers it one column to the left of the entry point, else 0.
  int AmtTextShift = 0;
};

// The answer an allowance search goes by once it would need more than ten
// allowances: go on past ten ("N", the display pass's rule), or stop at ten
// ("Y").
enum class StopAtTen { kGoOn, kStop };

// The paystub block and its allowance search: what the callers set before a
// block runs and every result it leaves.
struct PaystubState {
  bool operator==(const PaystubState&) const = default;

  std::string PaystubTypedText;  // the income field as typed: "R" goes back to the annual amount
  std::array<std::string, 5> PaystubPreviousText{};
  float PrepaymentTarget = 0;
  int MaritalIndex = 0;  // 1 single table, 2 married table; 0 until the status is validated
  float AmountWithheld = 0;
  // A count of periods, but the value of a typed field: 2.5 stays 2.5.
  float PeriodsRemaining = 0;
  int AllowanceCount = 0;
  // The answer of the search at hand; none until it is asked, or the search
  // goes on past ten by itself.
  std::optional<StopAtTen> StopAtTenAnswer;
  // 1 / periods per year, as the search works it out: an annual amount times
  // it is the amount per period.
  float PeriodShare = 0;
  float AnnualizedNeed = 0;
  float AnnualWithholding = 0;
  float WithholdingGap = 0;
  float ExtraPerPeriod = 0;
};

// Whose paycheck a paystub block holds: the client's on rows 7 to 11 of
// screen 5, the spouse's seven rows lower.
enum class PaystubPerson { kClient, kSpouse };

// The four texts of a paystub block besides the marital status (which stands
// in the record's MaritalStatus), as the block's fields read and show them.
struct PaystubTexts {
  bool operator==(const PaystubTexts&) const = default;

  std::string PeriodIncomeText;
  std::string PeriodsPerYearText;
  std::string AmountWithheldText;
  std::string PeriodsRemainingText;
};

// Screen 5, in return mode and as the quick withholding.
struct ScreenFiveState {
  bool operator==(const ScreenFiveState&) const = default;

  PaystubPerson PaystubBlock = PaystubPerson::kClient;  // the block the screen is at
  // The texts of the block on the screen: the person's paystub, typed over
  // by the block and stored back into the person's items once it is done.
  PaystubTexts Stub;
  // The annual amounts' previous texts; the block's way back from its first
  // field renews its person's.
  std::string ClientPrepayPrevious;
  std::string SpousePrepayPrevious;
  float TaxPrepaidByWithholding = 0;
  float PrepaidPercent = 0;
  // The prepaid line printed after the client's result line, so that the
  // total line does not print it again.
  bool PrepaidLinePrinted = false;
};

// The answers of a column's last pass, one per person.
struct ColumnAnswers {
  bool operator==(const ColumnAnswers&) const = default;

  StopAtTen client = StopAtTen::kGoOn;
  StopAtTen spouse = StopAtTen::kGoOn;
};

// The analysis sheet: the column being processed, its pass, the block of rows
// 13 to 24 being processed, the net tax of the column, and per entry field of
// the sheet (in sheet order) its previous value. The two marital status
// fields take their previous texts from their columns.
struct SheetState {
  bool operator==(const SheetState&) const = default;

  int SheetColumn = 0;
  // An entry pass over the sheet's columns (after F2 or an edit option); a
  // display pass otherwise.
  bool SheetEditMode = false;
  // F3 during the sheet: the rest of the column only displayed.
  bool SheetSkipFlag = false;
  int WithholdingRowOffset = 0;  // 0 the client's rows, 5 the spouse's
  float ColumnNetTax = 0;
  std::array<float, kSheetFieldCount> SheetPrevious{};
  float SpouseFicaBeforeEntry = 0;  // the column before the spouse's FICA salary was typed
  // Each column's answers from its last pass (element 0 unused): the rows the
  // sheet holds were worked out by them. None while the column's rows are not
  // worked out since a retrieve, a registration or the main menu's reset.
  std::array<std::optional<ColumnAnswers>, 5> HeldAnswers{};
};

// The print step: the previous texts of the four notes, of the number of
// columns and of the paystub answer, each field's typed-R mark (notes 1 to 4,
// columns, answer), and the key of its continue prompt.
struct PrintStepState {
  bool operator==(const PrintStepState&) const = default;

  std::array<std::string, 4> NotePrevious{};
  std::string PrintColumnsPrevious;
  std::string PrintAnswerPrevious;
  std::array<std::string, 6> PrintTypedMark{};
  std::string PrintPromptKey;
};

// Client files: the names of the last save and retrieve, and the file list.
struct FileState {
  bool operator==(const FileState&) const = default;

  std::string SaveFileName;
  std::string RetrieveFileName;
  std::string ListDrive;
  std::string ListPromptKey;
  std::string EraseFileName;
};

// The calculator: where its box opens, set by every screen through
// PlaceCalculator, and its registers, kept from one opening to the next.
struct CalculatorState {
  bool operator==(const CalculatorState&) const = default;

  int CalculatorRow = 0;
  int CalculatorColumn = 0;  // the box's left column less kCalculatorBoxShift
  float CalcX = 0;
  float CalcY = 0;
  float CalcW = 0;
  float CalcT = 0;
  float CalcLastX = 0;
  float CalcBuffer = 0;
};

// The spreadsheet menu's choices, numbered as the menu numbers them; none
// while the menu waits, and before its first choice since the main menu's
// reset.
enum class SpreadsheetChoice {
  kNone = 0,
  kEnter = 1,
  kEdit = 2,
  kPrint = 3,
  kSave = 4,
  kRetrieve = 5,
  kClear = 6,
};

struct Working {
  bool operator==(const Working&) const = default;

  // The page key of the entry screens, the AMT worksheet, screen 5 and the
  // sheet's option line; F3 empties it.
  std::string PageCommand;
  // The spreadsheet menu's choice: the file operation saves or retrieves by
  // it, its error handler names its row, and the handlers resume at the
  // spreadsheet menu once there is one.
  SpreadsheetChoice MenuChoice = SpreadsheetChoice::kNone;
  // The filing status answer offered again, by the quick tax and screen 1.
  std::string FilingStatusPrevious;
  // Set by the AMT worksheet: screen 4 is then shown again without reading.
  bool AmtReturnFlag = false;

  TaxResults tax;
  QuickState quick;
  PaystubState paystub;
  ScreenFiveState screenFive;
  SheetState sheet;
  PrintStepState printStep;
  FileState files;
  CalculatorState calc;
};

// The screens name the box's left column; CalculatorColumn keeps it four less
// (61 for a box at column 65, -3 for screen 1's at column 1). These two are
// the only places that know the shift.
inline constexpr int kCalculatorBoxShift = 4;
inline void PlaceCalculator(Working& w, int row, int boxColumn) {
  w.calc.CalculatorRow = row;
  w.calc.CalculatorColumn = boxColumn - kCalculatorBoxShift;
}
inline int CalculatorBoxColumn(const Working& w) {
  return w.calc.CalculatorColumn + kCalculatorBoxShift;
}

}  // namespace kesta
