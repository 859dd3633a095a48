// Everything the screens keep besides the client record: flags, previous
// texts, registers and computed results that do not travel in the shared
// block. The main menu's reset empties it together with the record.
#pragma once

#include <array>
#include <string>

namespace kesta {

// Entry fields of the analysis sheet: eight income fields, four adjustment and
// deduction fields, business credits, self-employment tax, and the tax to
// prepay with its five paystub fields for the client and for the spouse.
inline constexpr int kSheetFieldCount = 26;

struct Working {
  bool operator==(const Working&) const = default;

  // Spreadsheet menu and function keys.
  std::string MenuChoice;
  std::string PageCommand;
  float SheetColumn = 0;
  // An entry pass over the sheet's columns (after F2 or an edit option); a
  // display pass otherwise.
  bool SheetEditMode = false;
  // F3 during the sheet: the rest of the column only displayed.
  bool SheetSkipFlag = false;
  std::string PrintPromptKey;
  // Where the calculator box opens: set through PlaceCalculator.
  float CalculatorRow = 0;
  float CalculatorColumn = 0;

  // The analysis sheet: the block being processed in rows 13 to 24, the net
  // tax of the column, and per entry field of the sheet (in sheet order) its
  // previous value. The two marital status fields take their previous texts
  // from their columns.
  float WithholdingRowOffset = 0;
  float ColumnNetTax = 0;
  std::array<float, kSheetFieldCount> SheetPrevious{};
  float SpouseFicaBeforeEntry = 0;  // the column before the spouse's FICA salary was typed

  // The print step: the previous texts of the four notes, of the number of
  // columns and of the paystub answer, and each field's typed-R mark (notes 1
  // to 4, columns, answer).
  std::array<std::string, 4> NotePrevious{};
  std::string PrintColumnsPrevious;
  std::string PrintAnswerPrevious;
  std::array<std::string, 6> PrintTypedMark{};

  // Quick calculations.
  float QuickCalcMode = 0;
  std::string HardcopyDefault;
  std::string HardcopyChoice;
  std::string FilingStatusPrevious;

  // Regular tax engine inputs and results.
  float FilingStatusIndex = 0;
  float TaxableIncome = 0;
  float RegularTax = 0;
  std::string RegularTaxText;
  float MarginalRate = 0;

  // Return computation results that do not travel in the block.
  float AdjustedGrossIncome = 0;
  float StandardDeduction = 0;
  float ItemizedDeductionAllowed = 0;
  float AmtExemption = 0;
  float AmtRegularTaxAfterCredits = 0;
  float AlternativeMinimumTax = 0;
  float AmtReturnFlag = 0;
  float AmtTextShift = 0;

  // Paystub block entry and the allowance search.
  float PaystubBlock = 0;
  bool PaystubSilent = false;  // the sheet runs the block without showing or reading
  std::string PaystubTypedText;
  std::string PeriodIncomeText;
  std::string PeriodsPerYearText;
  std::string AmountWithheldText;
  std::string PeriodsRemainingText;
  std::array<std::string, 5> PaystubPreviousText{};
  float PrepaymentTarget = 0;
  float MaritalIndex = 0;
  float AmountWithheld = 0;
  float PeriodsRemaining = 0;
  float AllowanceCount = 0;
  std::string StopAtTenAnswer;
  float PeriodShare = 0;
  float AnnualizedNeed = 0;
  float AnnualWithholding = 0;
  float WithholdingGap = 0;
  float ExtraPerPeriod = 0;

  // Screen 5.
  std::string ClientPrepayPrevious;
  std::string SpousePrepayPrevious;
  float TaxPrepaidByWithholding = 0;
  float PrepaidPercent = 0;
  float PrepaidLinePrinted = 0;

  // Client files: the names of the last save and retrieve, and the file list.
  std::string SaveFileName;
  std::string RetrieveFileName;
  std::string ListDrive;
  std::string ListPromptKey;
  std::string EraseFileName;

  // Calculator registers.
  float CalcX = 0;
  float CalcY = 0;
  float CalcW = 0;
  float CalcT = 0;
  float CalcLastX = 0;
  float CalcBuffer = 0;
};

// CalculatorColumn holds the box's left column less four, as the system has
// always kept it; these two are the only places that know the shift.
inline constexpr int kCalculatorBoxShift = 4;
inline void PlaceCalculator(Working& w, int row, int boxColumn) {
  w.CalculatorRow = static_cast<float>(row);
  w.CalculatorColumn = static_cast<float>(boxColumn - kCalculatorBoxShift);
}
inline int CalculatorBoxColumn(const Working& w) {
  return static_cast<int>(w.CalculatorColumn) + kCalculatorBoxShift;
}

}  // namespace kesta
