#include "sheet/column_pass.h"

#include <cmath>

#include "console/forms.h"
#include "sheet/column_rules.h"
#include "tax/law.h"

namespace kesta {

namespace {

constexpr char kNetTax[] = "######,";
constexpr char kBracket[] = "###.#_%";
constexpr char kStandard[] = "######,.##_S_T";

}  // namespace

ColumnPass::ColumnPass(Program& p)
    : p_(p),
      con_(p.console),
      r_(p.record()),
      w_(p.work()),
      c_(static_cast<int>(p.work().SheetColumn)),
      at_(ValueColumn(c_)) {}

float& ColumnPass::Cell(SheetField f) { return (r_.*FieldOf(f).column)[c_]; }

void ColumnPass::BlankValueArea(int row, int width) { con_.WriteAt(row, at_, Blanks(width)); }

void ColumnPass::WriteLabel(SheetField f) { con_.WriteAt(FieldOf(f).row, 1, FieldOf(f).label); }

void ColumnPass::WriteAmount(int row, const char* picture, float value) {
  con_.WriteAt(row, at_, Picture(picture, value));
}

std::string ColumnPass::ReadField(SheetField f, int trailingBlanks) {
  const int row = FieldOf(f).row;
  WriteLabel(f);
  // A non-negative amount has its sign position at 13c + 10, so its first digit
  // stands where the typing starts.
  con_.WriteAt(row, at_, PlainNumber(Previous(f)) + Blanks(trailingBlanks));
  con_.PlaceCursor(row, at_ + 1);
  std::string line = con_.ReadLine("", false);
  std::string text = line.empty() ? NumberText(Previous(f)) : line;
  return text;
}

ColumnPass::Entered ColumnPass::EnterAmount(SheetField f) {
  if (!EntryPass()) return Entered::kNotRead;
  const std::string text = ReadField(f);
  const int row = FieldOf(f).row;
  // The income rows and the business credits have no amount of their own
  // written after the field to cover the typing.
  if (row <= 4 || row == 10) BlankValueArea(row, ValueWidth(row));
  if (text == "R") {
    Cell(f) = Previous(f);
    return Entered::kRedo;
  }
  Cell(f) = Single(ParseNumber(text));
  return Entered::kRead;
}

void ColumnPass::Run() {
  // The column start: the additional salary always follows the 1040, and every
  // field offers what its column holds.
  w_.WithholdingRowOffset = 0;
  r_.ColAdditionalSalary[c_] = Single(ParseNumber(r_.AdditionalSalary));
  for (int f = 0; f < kSheetFieldCount; ++f) {
    if (kSheetFields[f].column != nullptr) w_.SheetPrevious[f] = Cell(static_cast<SheetField>(f));
  }
  for (SheetField f = kClientFica; f != kColumnDone;) f = Step(f);
}

SheetField ColumnPass::Step(SheetField f) {
  return f < kClientTaxToPrepay ? IncomeStep(f) : WithholdingStep(f);
}

SheetField ColumnPass::PlainField(SheetField f) {
  const bool redo = EnterAmount(f) == Entered::kRedo;
  Previous(f) = Cell(f);
  return redo ? FieldOf(f).redo : static_cast<SheetField>(f + 1);
}

SheetField ColumnPass::IncomeStep(SheetField f) {
  const SheetFieldEntry& field = FieldOf(f);
  const SheetField next = static_cast<SheetField>(f + 1);
  switch (f) {
    case kClientFica:
      BlankValueArea(2, 10);
      // Reaching this field forgets an F3 pressed before the sheet ran.
      w_.SheetSkipFlag = false;
      return PlainField(f);

    case kSpouseFica:
      BlankValueArea(3, 10);
      // The spouse's FICA salary next offers what the column held before this
      // entry, not what is typed now (renewed after the deferred retirement).
      w_.SpouseFicaBeforeEntry = Cell(f);
      return EnterAmount(f) == Entered::kRedo ? field.redo : next;

    case kClientDeferred:
    case kSpouseDeferred: {
      const bool redo = EnterAmount(f) == Entered::kRedo;
      Previous(f) = Cell(f);
      if (f == kSpouseDeferred) Previous(kSpouseFica) = w_.SpouseFicaBeforeEntry;
      if (redo) return field.redo;
      const SheetField fica = static_cast<SheetField>(f - 1);
      con_.WriteAt(field.row, 1,
                   f == kClientDeferred ? "CLIENT'S GROSS SALARY." : "SPOUSE'S GROSS SALARY.");
      WriteAmount(field.row, kAmount, Single(Cell(fica) - Cell(f)));
      return next;
    }

    case kInterest:
      // A display pass leaves the row's amount until the total covers it.
      if (EntryPass()) BlankValueArea(4, 10);
      return PlainField(f);

    case kBusinessIncome:
    case kRentsRoyalties:
      return PlainField(f);

    case kOtherIncome: {
      const SheetField after = PlainField(f);
      if (after != next) return after;
      ComputeColumnTotalIncome(r_, c_);
      con_.WriteAt(4, 1, "TOTAL OTHER INCOME....");
      WriteAmount(4, kAmount, r_.ColTotalOtherIncome[c_]);
      return next;
    }

    case kIraDeduction:
    case kClientTsa:
    case kSpouseTsa:
    case kItemizedDeductions: {
      BlankValueArea(field.row, 10);
      WriteLabel(f);
      const Entered entered = EnterAmount(f);
      if (f == kIraDeduction && entered == Entered::kRead && Cell(f) > kIraLimit) {
        // Refused: read again, offering the amount as typed.
        con_.Bell();
        Previous(f) = Cell(f);
        return f;
      }
      WriteAmount(field.row, field.picture, Cell(f));
      Previous(f) = Cell(f);
      if (entered == Entered::kRedo) return field.redo;
      return f == kItemizedDeductions ? AfterItemizedDeductions() : next;
    }

    case kBusinessCredits:
      BlankValueArea(10, 11);
      WriteLabel(f);
      return AfterBusinessCredits(EnterAmount(f) == Entered::kRedo);

    case kSelfEmploymentTax: {
      BlankValueArea(11, 11);
      WriteLabel(f);
      bool redo = false;
      if (EntryPass()) {
        const std::string text = ReadField(f);
        redo = text == "R";
        // "R" is shown as its value, 0, before the field goes back.
        Cell(f) = Single(ParseNumber(text));
      }
      WriteAmount(11, field.picture, Cell(f));
      if (redo) {
        Cell(f) = Previous(f);
        return field.redo;
      }
      Previous(f) = Cell(f);
      AddSelfEmploymentTax(p_.data, c_);
      con_.WriteAt(12, 1, "NET TAX AND BRACKET...");
      con_.WriteAt(12, at_,
                   Picture(kNetTax, w_.ColumnNetTax) + Picture(kBracket, r_.ColBracketPercent[c_]));
      return next;
    }

    default:
      return next;
  }
}

SheetField ColumnPass::AfterItemizedDeductions() {
  ComputeTaxableIncome(r_, c_);
  if (r_.ColStandardDeduction[c_] > 0) {
    // One dot shorter: the last dot of the label above stays.
    con_.WriteAt(8, 1, "ITEM/STND DEDUCTION..");
    WriteAmount(8, kStandard, r_.ColStandardDeduction[c_]);
  }
  con_.WriteAt(9, 1, "NET TAXABLE INCOME....");
  WriteAmount(9, kAmount, r_.ColTaxableIncome[c_]);

  ComputeColumnTax(p_.data, c_);
  Previous(kBusinessCredits) = std::fabs(r_.ColBusinessCredits[c_]);
  return kBusinessCredits;
}

SheetField ColumnPass::AfterBusinessCredits(bool redo) {
  LimitColumnCredits(r_, c_);
  WriteAmount(10, kAmount, r_.ColBusinessCredits[c_]);
  if (redo) return FieldOf(kBusinessCredits).redo;
  ComputeColumnAmt(p_.data, c_);
  Previous(kBusinessCredits) = r_.ColBusinessCredits[c_];
  return kSelfEmploymentTax;
}

}  // namespace kesta
