// The rows of the analysis sheet as one table, in the sheet's order: for each
// figure of a column, the record row it stands in (or how it is formed), its
// row and label on the screen, its label on the printed page, its header in
// the table for a spreadsheet program and its picture. The sheet's screen
// takes its labels and pictures from here, the page and the table walk it.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "record/persons.h"
#include "record/record.h"
#include "tax/column_rules.h"

namespace kesta {

// How a row's figure is had from the record.
enum class Figure {
  kRow,            // the record's row
  kClientGross,    // the client's FICA salary less the deferred retirement
  kSpouseGross,    // the spouse's
  kSubtracted,     // the record's row as a part of a sum that subtracts it: its negative
  kDeductionUsed,  // the standard deduction where the column uses it, else the itemized
  kDeductionMark,  // "ST" or "IT", as row 8 marks the deduction used
  kNetTax,         // the net tax of the column
  kMonthlyChange,  // the monthly take-home against column 1's (none in column 1)
  kMaritalStatus,  // the person's marital status, a text
};

// The parts of the printed page.
enum class PagePart {
  kIncomeAndTax,  // rows 2 to 12, always printed
  kClient,        // the paystub analysis, printed when it is asked for
  kSpouse,
  kTotals,
};

struct SheetRow {
  Figure figure = Figure::kRow;
  Row Record::*row = nullptr;  // the record's row, for Figure::kRow
  // A person's paystub figure: the sheet has one only where the person has a
  // tax to prepay (the block is skipped otherwise). Null for every other row.
  const PersonItems* paystub = nullptr;
  int screenRow = 0;                  // 0: not on a row of the screen of its own
  const char* screenLabel = nullptr;  // at column 1 of its screen row
  const char* screenMark = nullptr;   // after the amount where the row shares its cell
  const char* pageLabel = nullptr;    // null: not printed
  PagePart part = PagePart::kIncomeAndTax;
  const char* header = nullptr;   // null: not in the table for a spreadsheet program
  const char* picture = nullptr;  // null: a count as typed, or a text
};

// The picture of most amounts of the sheet.
inline constexpr char kAmountPicture[] = "######,.##";

// The rows, by name, in the sheet's order.
enum SheetRowId : int {
  kRowClientFica,
  kRowClientDeferred,
  kRowClientGross,
  kRowSpouseFica,
  kRowSpouseDeferred,
  kRowSpouseGross,
  kRowInterest,
  kRowBusinessIncome,
  kRowRentsRoyalties,
  kRowOtherIncome,
  // The further income the total other income adds, registered from the 1040
  // and not entered on the sheet.
  kRowAdditionalSalary,
  kRowDividends,
  kRowStateTaxRefunds,
  kRowAlimony,
  kRowCapitalGains,
  kRowPensionIncome,
  kRowFarmIncome,
  kRowExtraIncome,
  kRowIncomeSubtraction,
  kRowTotalOtherIncome,
  kRowTotalIncome,
  kRowIraDeduction,
  kRowClientTsa,
  kRowSpouseTsa,
  kRowAdjustedGrossIncome,
  kRowItemizedDeductions,
  kRowStandardDeduction,
  kRowDeductionUsed,
  kRowDeductionMark,
  kRowExemptionAmount,
  kRowTaxableIncome,
  kRowRegularTax,
  kRowBusinessCredits,
  kRowTotalCredits,
  kRowMinimumTax,
  kRowSelfEmploymentTax,
  kRowNetTax,
  kRowBracket,
  // A person's rows from the tax to prepay on; the spouse's follow in the same
  // order, kPersonRows further on.
  kRowClientTaxToPrepay,
  kRowClientPeriodSalary,
  kRowClientPeriodsPerYear,
  kRowClientPeriodsRemaining,
  kRowClientMaritalStatus,
  kRowClientPriorWithholding,
  kRowClientAllowances,
  kRowClientExtraPerPeriod,
  kRowClientOverWithheld,
  kRowClientWithholdingPerPeriod,
  kRowSpouseTaxToPrepay,
  kRowSpousePeriodSalary,
  kRowSpousePeriodsPerYear,
  kRowSpousePeriodsRemaining,
  kRowSpouseMaritalStatus,
  kRowSpousePriorWithholding,
  kRowSpouseAllowances,
  kRowSpouseExtraPerPeriod,
  kRowSpouseOverWithheld,
  kRowSpouseWithholdingPerPeriod,
  kRowTaxDueOrRefund,
  kRowMonthlyChange,
  kSheetRowCount,
};

inline constexpr int kPersonRows = kRowSpouseTaxToPrepay - kRowClientTaxToPrepay;

extern const std::array<SheetRow, kSheetRowCount> kSheetRows;

// A row's amount in column c of a record: nothing where the sheet shows none
// (a paystub figure without a tax to prepay, the monthly change of column 1).
// A figure formed too large to store raises failure 6.
std::optional<float> SheetAmount(const SheetRow& row, const Record& r, int c,
                                 const ReturnFigures& ret);
// A text row's text in column c (the deduction mark, a marital status):
// nothing where the sheet shows none.
std::optional<std::string> SheetText(const SheetRow& row, const Record& r, int c);
// Whether the row's figure is a text.
inline bool IsTextRow(const SheetRow& row) {
  return row.figure == Figure::kDeductionMark || row.figure == Figure::kMaritalStatus;
}

}  // namespace kesta
