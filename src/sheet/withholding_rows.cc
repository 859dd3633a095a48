// Rows 13 to 24 of a sheet column: for the client and then the spouse, the tax
// to prepay through withholding and the paycheck, the allowances the column's
// computation finds (asking whether to stop at ten in an entry pass), and
// after each person the tax due or refund and the monthly income change
// against column 1.
#include "numbers/formats.h"
#include "paystub/stop_at_ten.h"
#include "sheet/column_pass.h"
#include "sheet/worked_columns.h"

namespace kesta {

namespace {

// A person's results, from the person's tax to prepay on.
constexpr int kAllowancesRow = kRowClientAllowances - kRowClientTaxToPrepay;
constexpr int kExtraRow = kRowClientExtraPerPeriod - kRowClientTaxToPrepay;
constexpr int kOverWithheldRow = kRowClientOverWithheld - kRowClientTaxToPrepay;
constexpr int kWithholdingRow = kRowClientWithholdingPerPeriod - kRowClientTaxToPrepay;

}  // namespace

const ColumnPass::Block ColumnPass::kClient = {kClientTaxToPrepay, kRowClientTaxToPrepay, 0,
                                               kPersons[0]};
const ColumnPass::Block ColumnPass::kSpouse = {kSpouseTaxToPrepay, kRowSpouseTaxToPrepay, 5,
                                               kPersons[1]};

const ColumnPass::Block& ColumnPass::BlockOf(SheetField f) const {
  return f < kSpouseTaxToPrepay ? kClient : kSpouse;
}

StepEnd ColumnPass::WithholdingStep(SheetField f, bool forced) {
  const Block& b = BlockOf(f);
  switch (f - b.first) {
    case 0:
      return TaxToPrepay(b);
    case 1:
      return PeriodSalary(b);
    case 2:
      return PeriodsPerYear(b, forced);
    case 3:
      return PeriodsRemaining(b, forced);
    case 4:
      return MaritalStatus(b);
    default:
      return PriorWithholding(b, forced);
  }
}

void ColumnPass::SkipBlock(const Block& b) {
  Work(b.offset == 0 ? ColumnStep::kClientBlock : ColumnStep::kSpouseBlock);
}

StepEnd ColumnPass::TaxToPrepay(const Block& b) {
  const SheetField f = b.first;
  const int row = FieldOf(f).row;
  BlankValueArea(row, kWithholdingValueWidth);
  WriteLabel(f);
  const bool redo = EnterAmount(f) == Entered::kRedo;
  w_.sheet.WithholdingRowOffset = b.offset;
  const bool client = b.offset == 0;
  // The spouse's amount is kept as it is, a negative one too, and lowers the
  // refund; the client's is cleared with the rest of the block.
  if (!client && Cell(f) <= 0) SkipBlock(b);
  WriteAmount(row, FieldOf(f).picture, Cell(f));
  if (redo) return StepEnd::Back();
  // The client's is cleared with the rest of the block.
  if (client && Cell(f) <= 0) SkipBlock(b);
  Previous(f) = Cell(f);
  // Rows of a skipped block keep what the screen showed.
  if (Cell(f) <= 0) return StepEnd::To(Totals());
  return StepEnd::On();
}

StepEnd ColumnPass::PeriodSalary(const Block& b) {
  const SheetField f = static_cast<SheetField>(b.first + 1);
  const int row = FieldOf(f).row;
  BlankValueArea(row, kWithholdingValueWidth);
  WriteLabel(f);
  const bool redo = EnterAmount(f) == Entered::kRedo;
  WriteAmount(row, FieldOf(f).picture, Cell(f));
  if (redo) return StepEnd::Back();
  Previous(f) = Cell(f);
  return StepEnd::On();
}

StepEnd ColumnPass::PeriodsPerYear(const Block& b, bool forced) {
  const SheetField f = static_cast<SheetField>(b.first + 2);
  const int row = FieldOf(f).row;
  BlankValueArea(row, kWithholdingValueWidth);
  std::string text = ExactNumberText(Previous(f));
  if (EntryPass() || forced) {
    const FieldLine l = ReadAmount(f);
    if (l.back) {
      // Going back from here makes the rest of the column an entry pass.
      w_.sheet.SheetEditMode = true;
      return StepEnd::Back();
    }
    text = l.text;
  }
  const double value = ParseNumber(text);
  if (value < 1) {
    // Read even in a display pass, until the value is usable.
    con_.Bell();
    return StepEnd::Again();
  }
  Cell(f) = Single(value);
  BlankValueArea(row, 12);
  Previous(f) = Cell(f);
  return StepEnd::On();
}

StepEnd ColumnPass::PeriodsRemaining(const Block& b, bool forced) {
  const SheetField f = static_cast<SheetField>(b.first + 3);
  const int row = FieldOf(f).row;
  BlankValueArea(row, kWithholdingValueWidth);
  WriteLabel(f);
  if (EntryPass() || forced || Cell(f) < 1) {
    const FieldLine l = ReadAmount(f);
    if (l.back) {
      w_.sheet.SheetEditMode = true;
      Cell(f) = Previous(f);
      return StepEnd::Back();
    }
    const double value = ParseNumber(l.text);
    if (value < 1 || value > (r_.*b.items.colPeriodsPerYear)[c_]) {
      con_.Bell();
      return StepEnd::Again();
    }
    Cell(f) = Single(value);
  }
  Previous(f) = Cell(f);
  return StepEnd::On();
}

StepEnd ColumnPass::MaritalStatus(const Block& b) {
  const SheetField f = static_cast<SheetField>(b.first + 4);
  const int row = FieldOf(f).row;
  r_.MaritalStatus = "";
  BlankValueArea(row, kWithholdingValueWidth);
  WriteLabel(f);
  std::string& stored = (r_.*b.items.colMaritalStatus)[c_];
  const std::string previous = stored;
  if (!EntryPass() && (previous == "M" || previous == "S" || previous.empty())) {
    // An empty status counts as married; the column keeps its empty text.
    r_.MaritalStatus = previous.empty() ? "M" : previous;
    return StepEnd::On();
  }
  // A text has no sign position: it stands where the typing starts.
  const FieldLine l = ReadField(
      con_, {.row = row, .col = at_ + 1, .offer = Offer::kPlain, .roomCol = at_, .room = Room(f)},
      previous);
  r_.MaritalStatus = l.text;
  stored = r_.MaritalStatus;
  con_.WriteAt(row, 1, Blanks(18));
  if (l.back) return StepEnd::Back();
  if (r_.MaritalStatus != "M" && r_.MaritalStatus != "S") return StepEnd::Again();
  return StepEnd::On();
}

StepEnd ColumnPass::PriorWithholding(const Block& b, bool forced) {
  const SheetField f = static_cast<SheetField>(b.first + 5);
  const int row = FieldOf(f).row;
  BlankValueArea(row, kWithholdingValueWidth);
  WriteLabel(f);
  bool redo = false;
  if (EntryPass() || forced) {
    const FieldLine l = ReadAmount(f, 5);
    redo = l.back;
    // "R" is shown as its value, 0, before the previous value comes back.
    Cell(f) = Single(ParseNumber(redo ? l.typed : l.text));
  }
  WriteAmount(row, FieldOf(f).picture, Cell(f));
  if (redo) {
    Cell(f) = Previous(f);
    return StepEnd::Back();
  }
  if (Cell(f) > (r_.*b.items.colTaxToPrepay)[c_]) {
    // Refused, in a display pass too: offered again as it stands.
    Previous(f) = Cell(f);
    con_.Bell();
    return StepEnd::Again();
  }
  Previous(f) = Cell(f);
  ComputeWithholding(b);
  return StepEnd::To(Totals());
}

void ColumnPass::ComputeWithholding(const Block& b) {
  // The stop-at-ten question comes up only in an entry pass started at the
  // option line, which leaves its key in PageCommand: an entry pass that an
  // "R" in a forced read began (or one F3 turned into a display) goes on past
  // ten without asking.
  ColumnRules rules;
  SearchRule& rule = b.items.person == PaystubPerson::kClient ? rules.client : rules.spouse;
  if (!EntryPass()) {
    // After screen 5's "N" PageCommand may still hold that page key here.
    w_.PageCommand = "";
    rule = SearchRule::kDisplayPass;
  } else {
    rule = w_.PageCommand.empty() ? SearchRule::kGoOnPastTen : SearchRule::kAskAtEleven;
  }
  const ColumnStep step = b.offset == 0 ? ColumnStep::kClientBlock : ColumnStep::kSpouseBlock;
  ColumnResult res = Work(step, step, rules);
  if (res.stop == ColumnStop::kAsks) {
    rule = AskStopAtTen(p_) ? SearchRule::kStopAtTen : SearchRule::kGoOnPastTen;
    res = Work(step, step, rules);
  }
  // Past ten without stopping, row 25 is as an "N" leaves it.
  if (res.passedTen) ClearStopAtTenRow(con_);
  (b.items.person == PaystubPerson::kClient ? answers_.client : answers_.spouse) =
      rule == SearchRule::kStopAtTen ? StopAtTen::kStop : StopAtTen::kGoOn;
  // The paystub block's fields as the search read them, the texts it offers
  // again: every digit of the column's figures.
  w_.paystub.PaystubPreviousText = {ExactNumberText((r_.*b.items.colPeriodSalary)[c_]),
                                    ExactNumberText((r_.*b.items.colPeriodsPerYear)[c_]),
                                    r_.MaritalStatus,
                                    ExactNumberText((r_.*b.items.colPriorWithholding)[c_]),
                                    ExactNumberText((r_.*b.items.colPeriodsRemaining)[c_])};

  const PaystubState& found = w_.paystub;
  WriteRow(b.Shown(kAllowancesRow), static_cast<float>(found.AllowanceCount));
  if (found.WithholdingGap != 0) {
    WriteRow(b.Shown(kOverWithheldRow), Single(found.WithholdingGap * found.PeriodShare));
  } else {
    WriteRow(b.Shown(kExtraRow), found.ExtraPerPeriod);
  }
  WriteRow(b.Shown(kWithholdingRow), (r_.*b.items.colWithholdingPerPeriod)[c_]);
}

SheetField ColumnPass::Totals() {
  const bool spouse = w_.sheet.WithholdingRowOffset == 5;
  Work(spouse ? ColumnStep::kSpouseTotals : ColumnStep::kClientTotals);
  WriteRow(kSheetRows[kRowTaxDueOrRefund], r_.ColTaxDueOrRefund[c_]);
  const SheetRow& change = kSheetRows[kRowMonthlyChange];
  WriteRowLabel(change);
  // Every column's, not only this one's.
  StoreEveryMonthlyTakeHome(r_);
  // Against column 1, which shows nothing here.
  for (int k = 2; k <= kSheetColumns; ++k) {
    WriteCell(change.screenRow, k, Picture(change.picture, *SheetAmount(change, r_, k, ret_)));
  }
  if (spouse) return kColumnDone;
  w_.sheet.WithholdingRowOffset = 5;
  return kSpouseTaxToPrepay;
}

}  // namespace kesta
