// The entry fields of the analysis sheet, in sheet order, as one table: the
// screen row, the label written before the field is read, the column array it
// edits and the picture its amount is written with after the field (each the
// field's row of the sheet's row table), and the field that "R" goes back to.
#pragma once

#include <array>

#include "record/record.h"
#include "record/working.h"
#include "tax/sheet_rows.h"

namespace kesta {

enum SheetField : int {
  kClientFica,
  kClientDeferred,
  kSpouseFica,
  kSpouseDeferred,
  kInterest,
  kBusinessIncome,
  kRentsRoyalties,
  kOtherIncome,
  kIraDeduction,
  kClientTsa,
  kSpouseTsa,
  kItemizedDeductions,
  kBusinessCredits,
  kSelfEmploymentTax,
  // The client's tax to prepay and paystub; the spouse's follow in the same
  // order, kPaystubFields further on.
  kClientTaxToPrepay,
  kClientPeriodSalary,
  kClientPeriodsPerYear,
  kClientPeriodsRemaining,
  kClientMaritalStatus,
  kClientPriorWithholding,
  kSpouseTaxToPrepay,
  kSpousePeriodSalary,
  kSpousePeriodsPerYear,
  kSpousePeriodsRemaining,
  kSpouseMaritalStatus,
  kSpousePriorWithholding,
  kColumnDone,  // not a field: the column's rows are all processed
};

inline constexpr int kPaystubFields = kSpouseTaxToPrepay - kClientTaxToPrepay;
static_assert(kColumnDone == kSheetFieldCount);

struct SheetFieldEntry {
  const SheetRow* shown;  // the field's row of the sheet's row table
  int row;
  const char* label;
  Row Record::*column;    // the amount the field edits (null for a marital status)
  TextRow Record::*text;  // the marital status text the field edits
  SheetField redo;        // where "R" goes back to
  const char* picture;    // the amount written after the field, or null for a count
  const char* mark;       // after the amount (row 8: "IT"), or null
};

extern const std::array<SheetFieldEntry, kSheetFieldCount> kSheetFields;

// The sheet's columns, 1 to kSheetColumns.
inline constexpr int kSheetColumns = 4;

// The screen column where the amount of sheet column c starts.
inline int ValueColumn(int c) { return 13 * c + 10; }

}  // namespace kesta
