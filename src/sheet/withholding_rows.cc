// Rows 13 to 24 of a sheet column: for the client and then the spouse, the tax
// to prepay through withholding and the paycheck, the allowances the column's
// computation finds (asking whether to stop at ten in an entry pass), and
// after each person the tax due or refund and the monthly income change
// against column 1.
#include "numbers/forms.h"
#include "program/stop_at_ten.h"
#include "sheet/column_pass.h"
#include "sheet/worked_columns.h"

namespace kesta {

namespace {

constexpr char kAllowances[] = "#######   ";
constexpr char kOverWithheld[] = "######,.##_O_V";
constexpr char kAdditional[] = "######,.##_A_D";
constexpr char kTaxDue[] = "######,.##+";

}  // namespace

const ColumnPass::Block ColumnPass::kClient = {
    kClientTaxToPrepay,
    0,
    PaystubPerson::kClient,
    &Record::ColClientTaxToPrepay,
    &Record::ColClientPeriodSalary,
    &Record::ColClientPeriodsPerYear,
    &Record::ColClientPeriodsRemaining,
    &Record::ColClientMaritalStatus,
    &Record::ColClientPriorWithholding,
    &Record::ColClientAllowances,
    &Record::ColClientExtraPerPeriod,
    &Record::ColClientWithholdingPerPeriod,
    &Record::ColClientOverWithheld,
};

const ColumnPass::Block ColumnPass::kSpouse = {
    kSpouseTaxToPrepay,
    5,
    PaystubPerson::kSpouse,
    &Record::ColSpouseTaxToPrepay,
    &Record::ColSpousePeriodSalary,
    &Record::ColSpousePeriodsPerYear,
    &Record::ColSpousePeriodsRemaining,
    &Record::ColSpouseMaritalStatus,
    &Record::ColSpousePriorWithholding,
    &Record::ColSpouseAllowances,
    &Record::ColSpouseExtraPerPeriod,
    &Record::ColSpouseWithholdingPerPeriod,
    &Record::ColSpouseOverWithheld,
};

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
  WriteAmount(row, kAmount, Cell(f));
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
  WriteAmount(row, kAmount, Cell(f));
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
    if (value < 1 || value > (r_.*b.periodsPerYear)[c_]) {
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
  std::string& stored = (r_.*b.maritalStatus)[c_];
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
  WriteAmount(row, kAmount, Cell(f));
  if (redo) {
    Cell(f) = Previous(f);
    return StepEnd::Back();
  }
  if (Cell(f) > (r_.*b.taxToPrepay)[c_]) {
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
  SearchRule& rule = b.person == PaystubPerson::kClient ? rules.client : rules.spouse;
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
  HoldAnswer(p_.data, c_, b.person,
             rule == SearchRule::kStopAtTen ? StopAtTen::kStop : StopAtTen::kGoOn);
  // The paystub block's fields as the search read them, the texts it offers
  // again: every digit of the column's figures.
  w_.paystub.PaystubPreviousText = {ExactNumberText((r_.*b.periodSalary)[c_]),
                                    ExactNumberText((r_.*b.periodsPerYear)[c_]), r_.MaritalStatus,
                                    ExactNumberText((r_.*b.priorWithholding)[c_]),
                                    ExactNumberText((r_.*b.periodsRemaining)[c_])};

  const int o = b.offset;
  const PaystubState& found = w_.paystub;
  con_.WriteAt(o + 15, 1, "CLAIM ALLOWANCES......");
  WriteAmount(o + 15, kAllowances, static_cast<float>(found.AllowanceCount));
  con_.WriteAt(o + 16, 1, "ADD OR OVERWITHHELD...");
  if (found.WithholdingGap != 0) {
    WriteAmount(o + 16, kOverWithheld, Single(found.WithholdingGap * found.PeriodShare));
  } else {
    WriteAmount(o + 16, kAdditional, found.ExtraPerPeriod);
  }
  con_.WriteAt(o + 17, 1, "FOR TOTAL WITHHOLDING.");
  WriteAmount(o + 17, kAmount, (r_.*b.withholdingPerPeriod)[c_]);
}

SheetField ColumnPass::Totals() {
  const bool spouse = w_.sheet.WithholdingRowOffset == 5;
  Work(spouse ? ColumnStep::kSpouseTotals : ColumnStep::kClientTotals);
  con_.WriteAt(23, 1, "TAX DUE(-)/REFUND(+)..");
  WriteAmount(23, kTaxDue, r_.ColTaxDueOrRefund[c_]);
  con_.WriteAt(24, 1, "MONTHLY INCOME CHANGE.");
  // Every column's, not only this one's.
  for (int k = 1; k <= kSheetColumns; ++k) {
    if (k != c_) r_.ColMonthlyTakeHome[k] = MonthlyTakeHome(ColumnRowsOf(r_, k));
  }
  // Against column 1, which shows nothing here.
  for (int k = 2; k <= kSheetColumns; ++k) {
    WriteCell(24, k, Picture(kAmount, Single(r_.ColMonthlyTakeHome[k] - r_.ColMonthlyTakeHome[1])));
  }
  if (spouse) return kColumnDone;
  w_.sheet.WithholdingRowOffset = 5;
  return kSpouseTaxToPrepay;
}

}  // namespace kesta
