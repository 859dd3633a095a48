// One pass over one column of the analysis sheet: rows 2 to 12 (the income,
// the deductions and the tax) and rows 13 to 24 (the withholding of the client
// and the spouse, the refund or balance due and the monthly income change).
// Every entry field goes through the shared field step; a field's step also
// does what follows it up to the next field, and "R" continues at the field
// the sheet's table names, so going back repeats every computation after it.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "framework/field_step.h"
#include "framework/program.h"
#include "record/persons.h"
#include "sheet/sheet_fields.h"
#include "tax/column_rules.h"

namespace kesta {

class ColumnPass {
 public:
  explicit ColumnPass(Program& p);
  // The column start, then every step up to the end of the column.
  void Run();

 private:
  // The persons of the withholding rows.
  struct Block {
    SheetField first;     // its tax to prepay
    SheetRowId firstRow;  // and that row of the sheet's row table
    int offset;           // WithholdingRowOffset: 0 client, 5 spouse
    const PersonItems& items;

    // The person's row of the sheet's row table, `i` rows from the first.
    const SheetRow& Shown(int i) const { return kSheetRows[firstRow + i]; }
  };
  static const Block kClient;
  static const Block kSpouse;
  const Block& BlockOf(SheetField f) const;

  // The computation's steps `from` to `through` on the column as it stands,
  // kept in the record and the shared items; an amount too large to store is
  // failure 6, once what was formed before it is kept.
  ColumnResult Work(ColumnStep from, ColumnStep through, const ColumnRules& rules = kDisplayRule);
  ColumnResult Work(ColumnStep step) { return Work(step, step); }

  // `forced`: the field was refused and is read even in a display pass.
  StepEnd Step(SheetField f, bool forced);
  StepEnd IncomeStep(SheetField f);
  StepEnd WithholdingStep(SheetField f, bool forced);

  // How each field of rows 2 to 12 is entered: one step reads every one of
  // them, and the table says what is particular to a field.
  struct IncomeRule {
    int blank = 0;  // the value area cleared before the field (width)
    bool blankInEntryOnly = false;
    int cover = 0;       // the value area cleared once a line is read (width)
    bool label = false;  // the label written even in a display pass
    bool refuseAboveIraLimit = false;
    bool showAmount = false;                     // the field's picture written after the entry
    bool redoShowsZero = false;                  // "R" is shown as its value, 0, before going back
    void (ColumnPass::*before)() = nullptr;      // before the field
    void (ColumnPass::*always)() = nullptr;      // after the entry, "R" or not
    SheetField (ColumnPass::*then)() = nullptr;  // what follows when not "R"
  };
  static const std::array<IncomeRule, kClientTaxToPrepay> kIncomeRules;
  // The value area of every withholding field.
  static constexpr int kWithholdingValueWidth = 10;

  // Rows 2 to 12.
  void ForgetSkip();
  void KeepSpouseFica();
  void RenewSpouseFica();
  void LimitCredits();
  SheetField ClientGrossSalary();
  SheetField SpouseGrossSalary();
  SheetField GrossSalary(SheetField deferred, const SheetRow& gross);
  SheetField TotalOtherIncome();
  SheetField AfterItemizedDeductions();
  SheetField AfterBusinessCredits();
  SheetField NetTaxAndBracket();
  // Rows 13 to 24.
  StepEnd TaxToPrepay(const Block& b);
  StepEnd PeriodSalary(const Block& b);
  StepEnd PeriodsPerYear(const Block& b, bool forced);
  StepEnd PeriodsRemaining(const Block& b, bool forced);
  StepEnd MaritalStatus(const Block& b);
  StepEnd PriorWithholding(const Block& b, bool forced);
  void ComputeWithholding(const Block& b);
  // The totals after each person; the next step.
  SheetField Totals();
  void SkipBlock(const Block& b);

  // The field entry.
  bool EntryPass() const { return p_.work().sheet.SheetEditMode; }
  float& Cell(SheetField f);
  float& Previous(SheetField f) { return p_.work().sheet.SheetPrevious[f]; }
  const SheetFieldEntry& FieldOf(SheetField f) const { return kSheetFields[f]; }
  // The width of the field's value area, its room on the row: a row 2 to 12
  // field's is the wider of what its rule clears before and after it.
  static int Room(SheetField f);
  // Writes the label and the previous value, reads a line at 13c + 11 (an
  // empty line gives the previous value as stored text).
  FieldLine ReadAmount(SheetField f, int trailingBlanks = 0);
  // The field in an entry pass: read, then "R" gives the previous value back
  // or the value of the text is stored. A display pass reads nothing.
  enum class Entered { kNotRead, kRead, kRedo };
  // `cover`: the width of the value area cleared once a line is read.
  Entered EnterAmount(SheetField f, int cover = 0);
  // Every text of a cell, blanks too, goes through WriteCell.
  void BlankValueArea(int row, int width);
  void WriteLabel(SheetField f);
  // An amount through a picture, the mark of the row's cell after it.
  void WriteAmount(int row, const char* picture, float value, const char* mark = nullptr);
  // A row of the sheet's row table: its label at column 1 of its screen row,
  // its amount in this column's cell.
  void WriteRowLabel(const SheetRow& row);
  void WriteRowAmount(const SheetRow& row, float value);
  void WriteRow(const SheetRow& row, float value) {
    WriteRowLabel(row);
    WriteRowAmount(row, value);
  }
  // Writes `text` in sheet column k's cell of `row`, cut at column 80. A cell
  // whose room may hold more than an ordinary text of its own has the room
  // cleared first: the blanks and amounts of ordinary width cover only an
  // ordinary text, and the rest of a wide one would stand on beside the new
  // text.
  void WriteCell(int row, int k, std::string_view text);
  bool HoldsWideText(int row, int k) const;

  Program& p_;
  Console& con_;
  Record& r_;
  Working& w_;
  int c_;
  int at_;  // the screen column of this column's amounts
  // The 1040's figures, which stay as they are while the column is processed.
  ReturnFigures ret_;
  // The answers the column's searches went by, the last of each person's.
  ColumnAnswers answers_;
};

}  // namespace kesta
