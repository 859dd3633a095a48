#include "sheet/column_pass.h"

#include <algorithm>
#include <cmath>

#include "numbers/failure.h"
#include "numbers/formats.h"
#include "sheet/worked_columns.h"
#include "tax/law.h"

namespace kesta {

namespace {

// Row 12 holds the net tax in whole dollars and the bracket right after it.
constexpr char kNetTaxInDollars[] = "######,";

}  // namespace

ColumnPass::ColumnPass(Program& p)
    : p_(p),
      con_(p.console),
      r_(p.record()),
      w_(p.work()),
      c_(p.work().sheet.SheetColumn),
      at_(ValueColumn(c_)),
      ret_(ReturnFiguresOf(p.record())) {}

ColumnResult ColumnPass::Work(ColumnStep from, ColumnStep through, const ColumnRules& rules) {
  ColumnResult res =
      WorkOutColumn(ColumnRowsOf(r_, c_), ColumnSharedOf(p_.data), ret_, rules, from, through);
  StoreColumnRows(r_, c_, res.rows);
  StoreColumnShared(p_.data, res.shared);
  if (res.stop == ColumnStop::kTooLarge) throw Failure{FailureCode::kOverflow};
  return res;
}

float& ColumnPass::Cell(SheetField f) { return (r_.*FieldOf(f).column)[c_]; }

void ColumnPass::BlankValueArea(int row, int width) { WriteCell(row, c_, Blanks(width)); }

void ColumnPass::WriteLabel(SheetField f) { con_.WriteAt(FieldOf(f).row, 1, FieldOf(f).label); }

void ColumnPass::WriteAmount(int row, const char* picture, float value, const char* mark) {
  WriteCell(row, c_, Picture(picture, value) + (mark != nullptr ? mark : ""));
}

void ColumnPass::WriteRowLabel(const SheetRow& row) {
  con_.WriteAt(row.screenRow, 1, row.screenLabel);
}

void ColumnPass::WriteRowAmount(const SheetRow& row, float value) {
  WriteAmount(row.screenRow, row.picture, value, row.screenMark);
}

void ColumnPass::WriteCell(int row, int k, std::string_view text) {
  // A cell's room runs up to where the next column's amount starts (the last
  // column's to the end of the row). What a wide text wrote past the room is
  // the next column's to cover: the display pass draws that column after this
  // one, and an entry pass leaves it as the picture rule wrote it.
  const int first = ValueColumn(k);
  if (HoldsWideText(row, k)) {
    const int last = k < kSheetColumns ? ValueColumn(k + 1) - 1 : Screen::kCols;
    con_.WriteAt(row, first, Blanks(last - first + 1));
  }
  con_.WriteWithinRow(row, first, text);
}

// An amount too wide for its picture is written whole behind the picture's
// mark, so a wide text of the cell's own starts with the mark in its first
// position. The wide text of the column before may since have run on over
// that position: its mark then stands in that column's first position, with
// no blank from there into this room. An ordinary text never holds the mark
// in its first position and never reaches past its own room. (A wide text
// ending just short of this room, beside a ten-place amount of this cell,
// counts too; such a row has no letters after its amounts, so the room holds
// nothing that amount does not cover.)
bool ColumnPass::HoldsWideText(int row, int k) const {
  const Screen& screen = con_.screen();
  const int first = ValueColumn(k);
  if (screen.At(row, first) == kTooWide) return true;
  if (k == 1) return false;
  const int before = ValueColumn(k - 1);
  return screen.At(row, before) == kTooWide &&
         screen.Slice(row, before, first - before + 1).find(' ') == std::string::npos;
}

int ColumnPass::Room(SheetField f) {
  if (f >= kClientTaxToPrepay) return kWithholdingValueWidth;
  const IncomeRule& rule = kIncomeRules[f];
  return std::max(rule.blank, rule.cover);
}

FieldLine ColumnPass::ReadAmount(SheetField f, int trailingBlanks) {
  WriteLabel(f);
  // The column's amount is offered, and kept by an empty line, with every
  // digit its single holds: 123456.78 offered as 123456.8 would show one
  // figure and keep another. A non-negative amount has its sign position at
  // 13c + 10, so its first digit stands where the typing starts.
  const std::string kept = ExactNumberText(Previous(f));
  return ReadField(con_,
                   {.row = FieldOf(f).row,
                    .col = at_ + 1,
                    .blanks = trailingBlanks,
                    .offerCol = at_,
                    .offer = Offer::kPlain,
                    .room = Room(f)},
                   kept + " ", kept);
}

ColumnPass::Entered ColumnPass::EnterAmount(SheetField f, int cover) {
  if (!EntryPass()) return Entered::kNotRead;
  const FieldLine l = ReadAmount(f);
  if (cover > 0) BlankValueArea(FieldOf(f).row, cover);
  if (l.back) {
    Cell(f) = Previous(f);
    return Entered::kRedo;
  }
  Cell(f) = Single(ParseNumber(l.text));
  return Entered::kRead;
}

void ColumnPass::Run() {
  // The column start: the additional salary always follows the 1040, and every
  // field offers what its column holds.
  w_.sheet.WithholdingRowOffset = 0;
  Work(ColumnStep::kStart);
  for (int f = 0; f < kSheetFieldCount; ++f) {
    if (kSheetFields[f].column != nullptr)
      w_.sheet.SheetPrevious[f] = Cell(static_cast<SheetField>(f));
  }
  const FieldWalk walk{.backTo = [](int f) { return static_cast<int>(kSheetFields[f].redo); }};
  WalkFields(kClientFica, kColumnDone, walk,
             [this](int f, bool forced) { return Step(static_cast<SheetField>(f), forced); });
  HoldColumn(p_.data, c_, answers_);
}

StepEnd ColumnPass::Step(SheetField f, bool forced) {
  return f < kClientTaxToPrepay ? IncomeStep(f) : WithholdingStep(f, forced);
}

// Rows 2 to 12 in sheet order. The income rows and the business credits have
// no amount of their own written after the field to cover the typing: their
// value area is cleared once a line is read. The refused IRA deduction is
// read again, offering the amount as typed.
const std::array<ColumnPass::IncomeRule, kClientTaxToPrepay> ColumnPass::kIncomeRules = {{
    /* kClientFica */ {.blank = 10, .cover = 10, .before = &ColumnPass::ForgetSkip},
    /* kClientDeferred */ {.cover = 10, .then = &ColumnPass::ClientGrossSalary},
    // The spouse's FICA salary next offers what the column held before this
    // entry, not what is typed now (renewed after the deferred retirement).
    /* kSpouseFica */ {.blank = 10, .cover = 10, .before = &ColumnPass::KeepSpouseFica},
    /* kSpouseDeferred */
    {.cover = 10, .always = &ColumnPass::RenewSpouseFica, .then = &ColumnPass::SpouseGrossSalary},
    // A display pass leaves the row's amount until the total covers it.
    /* kInterest */ {.blank = 10, .blankInEntryOnly = true, .cover = 10},
    /* kBusinessIncome */ {.cover = 10},
    /* kRentsRoyalties */ {.cover = 10},
    /* kOtherIncome */ {.cover = 10, .then = &ColumnPass::TotalOtherIncome},
    /* kIraDeduction */
    {.blank = 10, .label = true, .refuseAboveIraLimit = true, .showAmount = true},
    /* kClientTsa */ {.blank = 10, .label = true, .showAmount = true},
    /* kSpouseTsa */ {.blank = 10, .label = true, .showAmount = true},
    /* kItemizedDeductions */
    {.blank = 10, .label = true, .showAmount = true, .then = &ColumnPass::AfterItemizedDeductions},
    /* kBusinessCredits */
    {.blank = 11,
     .cover = 11,
     .label = true,
     .always = &ColumnPass::LimitCredits,
     .then = &ColumnPass::AfterBusinessCredits},
    /* kSelfEmploymentTax */
    {.blank = 11,
     .label = true,
     .showAmount = true,
     .redoShowsZero = true,
     .then = &ColumnPass::NetTaxAndBracket},
}};

StepEnd ColumnPass::IncomeStep(SheetField f) {
  const SheetFieldEntry& field = FieldOf(f);
  const IncomeRule& rule = kIncomeRules[f];
  if (rule.blank > 0 && (!rule.blankInEntryOnly || EntryPass())) {
    BlankValueArea(field.row, rule.blank);
  }
  if (rule.before) (this->*rule.before)();
  if (rule.label) WriteLabel(f);
  const Entered entered = EnterAmount(f, rule.cover);
  if (rule.refuseAboveIraLimit && entered == Entered::kRead && Cell(f) > kIraLimit) {
    con_.Bell();
    Previous(f) = Cell(f);
    return StepEnd::Again();
  }
  const bool redo = entered == Entered::kRedo;
  if (rule.showAmount) {
    WriteAmount(field.row, field.picture, redo && rule.redoShowsZero ? 0.0f : Cell(f), field.mark);
  }
  if (rule.always) (this->*rule.always)();
  Previous(f) = Cell(f);
  if (redo) return StepEnd::Back();
  return rule.then ? StepEnd::To((this->*rule.then)()) : StepEnd::On();
}

void ColumnPass::ForgetSkip() {
  // Reaching the first field forgets an F3 pressed before the sheet ran.
  w_.sheet.SheetSkipFlag = false;
}

void ColumnPass::KeepSpouseFica() { w_.sheet.SpouseFicaBeforeEntry = Cell(kSpouseFica); }

void ColumnPass::RenewSpouseFica() { Previous(kSpouseFica) = w_.sheet.SpouseFicaBeforeEntry; }

SheetField ColumnPass::ClientGrossSalary() {
  return GrossSalary(kClientDeferred, kSheetRows[kRowClientGross]);
}

SheetField ColumnPass::SpouseGrossSalary() {
  return GrossSalary(kSpouseDeferred, kSheetRows[kRowSpouseGross]);
}

// The FICA salary less the deferred retirement, over the two fields' row.
SheetField ColumnPass::GrossSalary(SheetField deferred, const SheetRow& gross) {
  const SheetField fica = static_cast<SheetField>(deferred - 1);
  WriteRow(gross, kesta::GrossSalary(Cell(fica), Cell(deferred)));
  return static_cast<SheetField>(deferred + 1);
}

SheetField ColumnPass::TotalOtherIncome() {
  Work(ColumnStep::kTotalIncome);
  WriteRow(kSheetRows[kRowTotalOtherIncome], r_.ColTotalOtherIncome[c_]);
  return kIraDeduction;
}

SheetField ColumnPass::AfterItemizedDeductions() {
  Work(ColumnStep::kTaxableIncome);
  if (r_.ColStandardDeduction[c_] > 0) {
    WriteRow(kSheetRows[kRowStandardDeduction], r_.ColStandardDeduction[c_]);
  }
  WriteRow(kSheetRows[kRowTaxableIncome], r_.ColTaxableIncome[c_]);

  Work(ColumnStep::kColumnTax);
  Previous(kBusinessCredits) = std::fabs(r_.ColBusinessCredits[c_]);
  return kBusinessCredits;
}

void ColumnPass::LimitCredits() {
  Work(ColumnStep::kCreditLimits);
  WriteRowAmount(kSheetRows[kRowBusinessCredits], r_.ColBusinessCredits[c_]);
}

SheetField ColumnPass::AfterBusinessCredits() {
  Work(ColumnStep::kColumnAmt);
  return kSelfEmploymentTax;
}

SheetField ColumnPass::NetTaxAndBracket() {
  Work(ColumnStep::kNetTax);
  WriteRowLabel(kSheetRows[kRowNetTax]);
  WriteCell(12, c_,
            Picture(kNetTaxInDollars, w_.sheet.ColumnNetTax) +
                Picture(kSheetRows[kRowBracket].picture, r_.ColBracketPercent[c_]));
  return kClientTaxToPrepay;
}

}  // namespace kesta
